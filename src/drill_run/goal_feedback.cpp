/*
 * Grades a finished or stopped goal drill and builds what the result page shows. Run reads the
 * course's feedback memory from the user settings, grades accuracy (1–4) and gross speed (1–5)
 * into a key such as "3.2", and from it picks the status, the figure comments and up to three tip
 * lines of the form "priority;order;type;text". Each tip passes through showAgain, which updates
 * the memory, and the memory is written back before the lines are sorted. tipRowsOf turns the
 * first three sorted lines into page rows, and placeTipRows stacks those rows vertically.
 */
#include "drill_run/goal_feedback.h"

#include "drill_run/goal_levels.h"
#include "drill_run/result_texts.h"
#include "fileio/line_fields.h"
#include "settings/dynamic_settings.h"
#include "settings/localize.h"
#include "toolbox/format.h"
#include "typing_data/difficult_keys.h"

#include <algorithm>
#include <cmath>

namespace drill_run {

namespace {

// Setting names start with a dot, so course "C1" and ".Feedback.GoalTipID" give
// "C1.Feedback.GoalTipID".
QString key(const QString& courseId, const char* name) { return courseId + QLatin1String(name); }

bool gradeIn(const QString& gradeKey, const char* list) { return QLatin1String(list).contains(gradeKey); }

// A language template with its "%s" put in by plain replacement: a
// translated text holding "%d" or a second "%s" must not read arguments
// that are not there.
QString fillIn(const QString& templ, const QString& value)
{
    QString text = templ;
    // replace works in place and changes every "%s", not only the first, so it runs on a copy of
    // the const template.
    return text.replace(QStringLiteral("%s"), value);
}

// A tip line of four fields. The whole text is escaped: a translated tip
// holding ";" or "=" would otherwise be cut at that character when the line
// is split again.
QString tipLine(bool show, char order, char type, const QString& text)
{
    // The priority is the first character, so sorting the lines puts shown tips ('1') before
    // held-back ones ('2'). For example, "1;3;L;…" sorts before "2;1;G;…".
    return QString(show ? QLatin1Char('1') : QLatin1Char('2')) + QLatin1Char(';') + QLatin1Char(order)
           + QLatin1Char(';') + QLatin1Char(type) + QLatin1Char(';') + fileio::EscapeFields(text);
}

// The show / hold back rule shared by the three tips: a new code is shown, the
// same code is held back twice and then shown again.
bool showAgain(const QString& code, QString& storedId, int& storedCount)
{
    // Trace for one code: the first call shows it and sets the count to 0, the next two calls
    // raise the count to 1 and 2 and hold it back, and the fourth finds count 2 > 1 and shows it
    // again with a reset. A different code always shows at once.
    if (code != storedId || storedCount > 1) {
        storedId = code;
        storedCount = 0;
        return true;
    }
    ++storedCount;
    return false;
}

// nearbyint uses the current rounding mode, which by default rounds halves to even: 2.5 gives 2
// and 3.5 gives 4.
int roundEven(double value) { return int(std::nearbyint(value)); }

QList<char32_t> codePoints(const QString& text)
{
    QList<char32_t> points;
    // toUcs4 joins a surrogate pair into one code point, so a key outside the BMP is classified
    // once, not as two halves.
    for (char32_t c : text.toUcs4())
        points << c;
    return points;
}

} // namespace

// --- memory -------------------------------------------------------------------

// The tip ids hold the difficult keys, which may lie outside the 8-bit code
// page: they are stored as UTF-8, which leaves the usual ASCII ids unchanged.
FeedbackMemory FeedbackMemory::read(settings::TDynamicSettings& user, const QString& courseId)
{
    FeedbackMemory m;
    m.GeneralTipID = user.GetSettingUnicode(key(courseId, ".Feedback.GeneralTipID"));
    m.GeneralTipCount = user.GetSettingIn(key(courseId, ".Feedback.GeneralTipCount"));
    m.DiffKeysTipID = user.GetSettingUnicode(key(courseId, ".Feedback.DiffKeysTipID"));
    m.DiffKeysTipCount = user.GetSettingIn(key(courseId, ".Feedback.DiffKeysTipCount"));
    m.GoalTipID = user.GetSettingUnicode(key(courseId, ".Feedback.GoalTipID"));
    m.GoalTipCount = user.GetSettingIn(key(courseId, ".Feedback.GoalTipCount"));
    m.GoalFailCount = user.GetSettingIn(key(courseId, ".Feedback.GoalFailCount"));
    m.GoalExceedCount = user.GetSettingIn(key(courseId, ".Feedback.GoalExceedCount"));
    return m;
}

// Difficult-keys entries are written first and always, because that tip is also chosen for a
// too-short drill.
void FeedbackMemory::write(settings::TDynamicSettings& user, const QString& courseId, bool tooShort) const
{
    user.SetSettingUnicode(key(courseId, ".Feedback.DiffKeysTipID"), DiffKeysTipID);
    user.SetSetting(key(courseId, ".Feedback.DiffKeysTipCount"), DiffKeysTipCount);
    if (tooShort)
        return;
    user.SetSettingUnicode(key(courseId, ".Feedback.GeneralTipID"), GeneralTipID);
    user.SetSetting(key(courseId, ".Feedback.GeneralTipCount"), GeneralTipCount);
    user.SetSettingUnicode(key(courseId, ".Feedback.GoalTipID"), GoalTipID);
    user.SetSetting(key(courseId, ".Feedback.GoalTipCount"), GoalTipCount);
    user.SetSetting(key(courseId, ".Feedback.GoalFailCount"), GoalFailCount);
    user.SetSetting(key(courseId, ".Feedback.GoalExceedCount"), GoalExceedCount);
}

// --- lines and rows -------------------------------------------------------------

TipLine TipLine::parse(const QString& line)
{
    const QStringList fields = fileio::SplitText(line, QStringLiteral(";="));
    TipLine tip;
    // QStringList::value returns an empty string for an index past the end, so a line with fewer
    // fields still parses.
    tip.priority = fields.value(0);
    tip.order = fields.value(1);
    tip.type = fields.value(2);
    tip.text = fields.value(3);
    return tip;
}

QList<TipRow> tipRowsOf(const QStringList& sortedLines)
{
    // Three default rows are created up front, so with fewer than three lines the remaining rows
    // stay present == false.
    QList<TipRow> rows(3);
    for (int j = 0; j < 3 && j < sortedLines.size(); ++j) {
        const TipLine tip = TipLine::parse(sortedLines[j]);
        TipRow& row = rows[j];
        row.present = true;
        row.shown = tip.priority == QLatin1String("1");
        row.text = tip.text;
        if (tip.type == QLatin1String("D")) {
            row.buttonCaption = kTextTipReviewButton;
            row.buttonTag = 1;
            row.buttonVisible = true;
        } else if (tip.type == QLatin1String("L")) {
            row.buttonCaption = kTextTipLearnMoreButton;
            row.buttonTag = 2;
        }
        // A held-back row never shows a button, whatever its type.
        if (!row.shown)
            row.buttonVisible = false;
    }
    return rows;
}

QList<TipRowPlace> placeTipRows(int firstLabelTop, const QList<TipRowGeometry>& rows)
{
    QList<TipRowPlace> places;
    int top = firstLabelTop;
    for (const TipRowGeometry& row : rows) {
        TipRowPlace place;
        place.labelTop = top;
        place.bulletTop = top + 3;
        place.buttonTop = top + row.labelHeight + 1;
        places << place;
        // Example: top 10, label 30, visible button 25. Then buttonTop is 41, the bottom is 66 and
        // the next row starts at 86. Without the button the bottom is 40 and the next row starts
        // at 60.
        const int bottom = row.buttonVisible ? place.buttonTop + row.buttonHeight : top + row.labelHeight;
        top = bottom + 20;
    }
    return places;
}

QString leftWhole(const QString& text, int units)
{
    if (units <= 0)
        return QString();
    if (text.size() <= units)
        return text;
    // Example: units 4 on "abc" followed by a surrogate pair (size 5). Index 3 is the high
    // surrogate, so the cut is 3 and the result is "abc".
    const int cut = text.at(units - 1).isHighSurrogate() ? units - 1 : units;
    return text.left(cut);
}

// --- grading -----------------------------------------------------------------------

int TGoalFeedback::accuracyLevel(double accuracy) const
{
    // With GoalAccu 90 and GoalAccuMax 95: 86.9 gives 1, 87 to below 90 gives 2, 90 to below 95
    // gives 3, and 95 or more gives 4.
    if (accuracy < goals_.GoalAccu - 3)
        return 1;
    if (accuracy < goals_.GoalAccu)
        return 2;
    if (accuracy < goals_.GoalAccuMax)
        return 3;
    return 4;
}

// Each threshold is exclusive: a speed equal to GoalSpeedMed already reaches level 3.
int TGoalFeedback::speedLevel(int grossSpeed) const
{
    if (grossSpeed < goals_.GoalSpeedMin)
        return 1;
    if (grossSpeed < goals_.GoalSpeedMed)
        return 2;
    if (grossSpeed < goals_.GoalSpeedMed2)
        return 3;
    if (grossSpeed < goals_.GoalSpeedMax)
        return 4;
    return 5;
}

FeedbackOutcome TGoalFeedback::Run(const FeedbackFacts& facts, settings::TDynamicSettings& user) const
{
    const auto T = [this](int id) { return texts_.T(id); };
    FeedbackOutcome out;
    out.GoalLevel = user.GetSettingIn(goalLevelKey(facts.courseId));
    out.AccuracyLevel = accuracyLevel(facts.accuracy);
    out.SpeedLevel = speedLevel(facts.grossSpeed);
    // Speed level 1 alone misses the goal even at full accuracy; accuracy must be at least level
    // 3.
    out.GoalReached = out.AccuracyLevel > 2 && out.SpeedLevel > 1;
    const QString K = QString::number(out.AccuracyLevel) + QLatin1Char('.') + QString::number(out.SpeedLevel);
    out.gradeKey = K;
    FeedbackMemory m = FeedbackMemory::read(user, facts.courseId);
    QStringList lines;

    // Status and duration.
    if (facts.completed) {
        // 5·A+S is distinct for A in 1..4 and S in 1..5 (6 to 25), so each grade has its own text.
        // For example, "3.2" gives kTextGradeBase + 17.
        out.status.text = T(kTextGradeBase + 5 * out.AccuracyLevel + out.SpeedLevel);
        if (out.AccuracyLevel < 3) {
            // With accuracy below the goal, listed grades such as "2.3" read as almost reached.
            out.statusTitle = T(gradeIn(K, "2.2 2.3 2.4 2.5 3.1 4.1") ? kTextGoalAlmostReached : kTextGoalNotReached);
            out.status.mark = kMarkFailed;
        } else {
            out.statusTitle = T(kTextGoalReached);
            out.status.mark = kMarkReached;
            out.hasDurationComment = true;
            out.durationComment.mark = kMarkReached;
            const int ahead = facts.fullTime - facts.typingTime;
            // Example: planned 300 s, typed 280 s gives 20 s ahead, so the text is shown. Under 10
            // s, hasDurationComment is still true but the text stays empty.
            if (ahead >= 10)
                out.durationComment.text =
                    toolbox::FormatMinSecText(ahead, texts_) + QLatin1Char(' ') + T(kTextAheadOfTime);
        }
    } else {
        // With a fixed duration, integer division applies: fullTime 301 makes anything under 150 s
        // too short.
        out.tooShort = goals_.dynamicduration ? facts.typingTime < goals_.MinDuration
                                              : facts.typingTime < facts.fullTime / 2;
        out.statusTitle = T(kTextDrillNotCompletedTitle);
        out.status.mark = kMarkFailed;
        out.status.text = T(out.tooShort                ? kTextTooShort
                            : out.AccuracyLevel < 3     ? kTextStoppedEarlyInaccurate
                                                        : kTextStoppedEarly);
        out.hasDurationComment = true;
        out.durationComment = {T(kTextShorterThanPlanned), kMarkFailed};
    }

    // Figure comments.
    out.accuracyComment = {T(kTextAccuracyGoal) + QLatin1Char(' ') + QString::number(goals_.GoalAccu)
                               + QLatin1Char('%'),
                           out.AccuracyLevel < 3 ? kMarkFailed : kMarkReached};
    out.speedComment = {T(kTextSpeedLevel1 + out.SpeedLevel - 1), out.SpeedLevel == 1 ? kMarkFailed : kMarkReached};
    // The net-speed comment carries only a mark, no text.
    out.netSpeedComment = {QString(), out.GoalReached ? kMarkReached : kMarkNone};

    // General tip.
    if (!out.tooShort) {
        struct Row {
            const char* grades;
            const char* code;
            int text;
        };
        static const Row table[] = {{"2.3 2.4 2.5", "1", 1550}, {"1.3 1.4 1.5", "2", 1551},
                                    {"3.1 4.1", "3", 1552},     {"3.5 4.5", "4", 1553},
                                    {"2.1 2.2", "5", 1554},     {"1.1 1.2", "6", 1555}};
        // The rows' grade lists do not overlap, so at most one row matches.
        const auto hit = std::find_if(std::begin(table), std::end(table),
                                      [&](const Row& r) { return gradeIn(K, r.grades); });
        if (hit != std::end(table)) {
            const bool show = showAgain(QLatin1String(hit->code), m.GeneralTipID, m.GeneralTipCount);
            lines << tipLine(show, '1', 'G', T(hit->text));
        } else {
            // An unlisted grade such as "3.3" clears the id, so the next listed grade is new and
            // shown at once.
            m.GeneralTipID.clear();
            m.GeneralTipCount = 0;
        }
    }

    // Difficult-keys tip.
    {
        QString oldHigh, newHigh, medium;
        for (char32_t c : codePoints(facts.diffKeysList)) {
            // The index is rounded before the range test, so 2.5 counts as 2.
            const int index = facts.keyIndex ? roundEven(facts.keyIndex(c)) : 0;
            const QString ch = QString::fromUcs4(&c, 1);
            if (index >= typing_data::TDifficultKeys::HighRangeLimit)
                (facts.newKeys.contains(ch) ? newHigh : oldHigh) += ch;
            else if (index >= typing_data::TDifficultKeys::MedRangeLimit)
                medium += ch;
        }
        QString code, keys;
        int templ = 0;
        auto pick = [&](const QString& group, int one, int more, const QString& prefix, bool withKeys) {
            keys = group;
            // The singular template is chosen by code points, not UTF-16 units, so one key outside
            // the BMP still reads as one key.
            templ = group.toUcs4().size() == 1 ? one : more;
            // High-key codes include the keys, so another set of keys counts as a new tip and
            // shows at once. The medium code "3" omits them, so a changed medium set keeps the
            // show/hold-back cycle going.
            code = withKeys ? prefix + group : prefix;
        };
        // Old high keys win over new high keys, and those over medium ones; only one group is
        // named.
        if (!oldHigh.isEmpty())
            pick(oldHigh, kTextOldHighKey, kTextOldHighKeys, QStringLiteral("1."), true);
        else if (!newHigh.isEmpty())
            pick(newHigh, kTextNewHighKey, kTextNewHighKeys, QStringLiteral("2."), true);
        else if (!medium.isEmpty())
            pick(medium, kTextMediumKey, kTextMediumKeys, QStringLiteral("3"), false);
        out.KeysToReview = leftWhole(keys, 4);
        if (!code.isEmpty()) {
            const bool show = showAgain(code, m.DiffKeysTipID, m.DiffKeysTipCount);
            lines << tipLine(show, '2', 'D', fillIn(T(templ), out.KeysToReview));
        } else {
            m.DiffKeysTipCount = 0;
        }
        // This runs in both branches, so with no difficult keys the id is emptied and the next
        // such tip starts fresh.
        m.DiffKeysTipID = code;
    }

    // Goal-level tip.
    if (!out.tooShort) {
        QString code;
        int text = 0;
        // Level 0 also counts as low here.
        const bool lowLevel = out.GoalLevel <= 2;
        if (gradeIn(K, "4.4 4.5")) {
            // Both exceeding lists share this counter. Example: "4.2" makes it 1, then "4.4" makes
            // it 2, which shows code "1" at level 1 or 2.
            ++m.GoalExceedCount;
            if (m.GoalExceedCount >= 2 && lowLevel) {
                code = QStringLiteral("1");
                text = kTextGoalTipClearlyPassed;
            }
            m.GoalFailCount = 0;
        } else if (gradeIn(K, "4.2 4.3")) {
            ++m.GoalExceedCount;
            if (m.GoalExceedCount >= 3 && lowLevel) {
                code = QStringLiteral("0");
                text = kTextGoalTipExceeded;
            }
            m.GoalFailCount = 0;
        } else {
            ++m.GoalFailCount;
            m.GoalExceedCount = 0;
            const bool first = gradeIn(K, "2.1 2.2 2.3");
            const bool second = gradeIn(K, "2.4 2.5 1.4 1.5");
            const bool third = gradeIn(K, "1.1 1.2 1.3");
            // Example at level 3: "1.2" twice in a row raises the fail count to 2, giving code
            // "3". A "2.x" list needs three in a row.
            if ((first && m.GoalFailCount >= 3) || (second && m.GoalFailCount >= 3)
                || (third && m.GoalFailCount >= 2)) {
                if (out.GoalLevel == 3) {
                    code = QStringLiteral("3");
                    text = kTextGoalTipTooDemanding;
                } else if (out.GoalLevel == 2) {
                    code = first ? QStringLiteral("2") : second ? QStringLiteral("4") : QStringLiteral("5");
                    text = first    ? kTextGoalTipLowerFirstList
                           : second ? kTextGoalTipLowerSecondList
                                    : kTextGoalTipLowerThirdList;
                } else {
                    code = QStringLiteral("6");
                    text = kTextGoalTipKeepPractising;
                }
            }
            // A grade in none of the lists, such as "3.3", breaks a run of failures.
            if (!first && !second && !third)
                m.GoalFailCount = 0;
        }
        if (!code.isEmpty()) {
            const bool show = showAgain(code, m.GoalTipID, m.GoalTipCount);
            lines << tipLine(show, '3', 'L', T(text));
        } else {
            m.GoalTipCount = 0;
        }
        // An empty code also empties the stored id, so a later goal tip is shown at once.
        m.GoalTipID = code;
    }

    m.write(user, facts.courseId, out.tooShort);
    // When too short, only part of m was written, so the memory is re-read to report what the
    // settings now hold.
    out.memory = out.tooShort ? FeedbackMemory::read(user, facts.courseId) : m;

    if (lines.isEmpty())
        lines << tipLine(false, '4', '-', T(kTextNothingToSay));
    // Lexical sorting orders by priority and then by the order field, so shown tips come first, in
    // the order general, keys, goal.
    lines.sort();
    out.lines = lines;
    out.rows = tipRowsOf(lines);
    out.commentAreaVisible = std::any_of(out.rows.begin(), out.rows.end(), [](const TipRow& r) { return r.shown; });
    return out;
}

} // namespace drill_run
