// The goal feedback of the exercise result page: grading, status and
// comments, the three tips with their show / hold back memory, and the
// placing of the tip rows. Texts are the installation's English ones.
#include "support/test_workspace.h"

#include "drill_run/event_runner.h"
#include "drill_run/goal_feedback.h"
#include "settings/dynamic_settings.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using drill_run::FeedbackFacts;
using drill_run::FeedbackMemory;
using drill_run::FeedbackOutcome;
using drill_run::TGoalFeedback;

// Accuracy goal 92 (upper mark 95); speeds 100, 200, 240, 300.
drill_run::ResultPageGoals goals(bool dynamic = false, int minDuration = 0)
{
    // Both show and GoalSystem are on, so every test gets a page with goals. The four speeds are
    // the marks between the five speed levels, with Med2 (240) coming before Max (300). dynamic
    // and minDuration matter only to the too-short rule.
    drill_run::ResultPageGoals g;
    g.show = g.GoalSystem = true;
    g.GoalAccu = 92;
    g.GoalAccuMax = 95;
    g.GoalSpeedMin = 100;
    g.GoalSpeedMed = 200;
    g.GoalSpeedMed2 = 240;
    g.GoalSpeedMax = 300;
    g.dynamicduration = dynamic;
    g.MinDuration = minDuration;
    return g;
}

// An accuracy and a speed inside each level of the goals above.
double accuracyOf(int level) { return QList<double>{80, 90, 93, 96}.at(level - 1); }
// The level must be 1 to 5 here (1 to 4 for accuracyOf). Each value lies strictly inside its band;
// for example, speed level 3 is 210, between 200 and 240.
int speedOf(int level) { return QList<int>{50, 150, 210, 250, 310}.at(level - 1); }

class GoalFeedbackTest : public ::testing::Test {
protected:
    // Each test starts from the English texts and an empty settings file. The feedback memory (tip
    // ids and counts under "demo.Feedback.") is therefore blank unless a test writes it.
    GoalFeedbackTest()
    {
        iso.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        EXPECT_EQ(iso.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        EXPECT_EQ(user.SetFileSettings(iso.root.write(QStringLiteral("ann.usr"), "[General]\r\n"), 2), 1);
    }

    // A completed two-minute drill of grade "a.s" with no difficult keys.
    FeedbackFacts facts(int a, int s) const
    {
        FeedbackFacts f;
        // "demo" is the prefix under which Run keeps its memory and from which stored() reads it
        // back. A typing time equal to the full 120 s means no time was saved.
        f.courseId = QStringLiteral("demo");
        f.accuracy = accuracyOf(a);
        f.grossSpeed = speedOf(s);
        f.completed = true;
        f.typingTime = 120;
        f.fullTime = 120;
        // Keys missing from index read as difficulty 0, so only keys a test puts into the map can
        // become difficult.
        f.keyIndex = [this](char32_t c) { return index.value(c); };
        return f;
    }
    FeedbackOutcome run(const FeedbackFacts& f, const drill_run::ResultPageGoals& g = goals())
    {
        // A new TGoalFeedback is built on each call, so anything remembered between results must
        // go through the user's settings.
        return TGoalFeedback(g, iso.texts).Run(f, user);
    }
    void setLevel(int level) { user.SetSetting(QStringLiteral("demo.GoalLevel"), level); }
    // An absent setting reads back as an empty string. This lets tests tell a count that was never
    // written from a stored "0".
    QString stored(const char* name) { return user.GetSettingUnicode(QStringLiteral("demo") + QLatin1String(name)); }

    testsupport::TestWorkspace iso;
    settings::TDynamicSettings user;
    QMap<char32_t, double> index;   // difficulty index by key
};

// Each level begins exactly at its mark, and any value below the mark stays one level lower.
// Accuracy has four levels and speed has five.
TEST_F(GoalFeedbackTest, LevelsChangeExactlyAtTheGoalMarks)
{
    const TGoalFeedback g(goals(), iso.texts);
    EXPECT_EQ(g.accuracyLevel(88.99), 1);
    EXPECT_EQ(g.accuracyLevel(89), 2);
    EXPECT_EQ(g.accuracyLevel(92), 3);
    EXPECT_EQ(g.accuracyLevel(95), 4);
    EXPECT_EQ(g.speedLevel(99), 1);
    EXPECT_EQ(g.speedLevel(100), 2);
    EXPECT_EQ(g.speedLevel(200), 3);
    EXPECT_EQ(g.speedLevel(240), 4);
    EXPECT_EQ(g.speedLevel(300), 5);
}

TEST_F(GoalFeedbackTest, CompletedDrillStatusByGrade)
{
    struct Case {
        int a, s;
        const char* title;
        const char* text;
        int mark;
        bool reached;
    };
    // Per the rows, an accuracy level of 3 or more earns the reached mark, but GoalReached also
    // needs a speed level of 2 or more: 3.1 gets the mark yet not the goal. 2.2 reads "almost
    // reached" while still carrying the failed mark.
    const Case cases[] = {
        {4, 5, "Goal reached", "Excellent accuracy, excellent speed.", drill_run::kMarkReached, true},
        {1, 1, "Goal not reached", "Accuracy far below the goal, speed below the goal.", drill_run::kMarkFailed, false},
        {2, 2, "Goal almost reached", "Accuracy below the goal, speed goal reached.", drill_run::kMarkFailed, false},
        {2, 1, "Goal not reached", "Accuracy below the goal, speed below the goal.", drill_run::kMarkFailed, false},
        {3, 4, "Goal reached", "Accuracy goal reached, very good speed.", drill_run::kMarkReached, true},
        {3, 1, "Goal reached", "Accuracy goal reached, speed below the goal.", drill_run::kMarkReached, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << "." << c.s);
        const FeedbackOutcome out = run(facts(c.a, c.s));
        EXPECT_EQ(out.gradeKey, QStringLiteral("%1.%2").arg(c.a).arg(c.s));
        EXPECT_EQ(out.statusTitle, QString::fromUtf8(c.title));
        EXPECT_EQ(out.status.text, QString::fromUtf8(c.text));
        EXPECT_EQ(out.status.mark, c.mark);
        EXPECT_EQ(out.GoalReached, c.reached);
        EXPECT_EQ(out.netSpeedComment.mark, c.reached ? drill_run::kMarkReached : drill_run::kMarkNone);
        EXPECT_EQ(out.accuracyComment.text, QStringLiteral("Accuracy goal: 92%"));
        // Accuracy fails below level 3, and speed fails only at level 1, whatever the other grade
        // is.
        EXPECT_EQ(out.accuracyComment.mark, c.a < 3 ? drill_run::kMarkFailed : drill_run::kMarkReached);
        EXPECT_EQ(out.speedComment.mark, c.s == 1 ? drill_run::kMarkFailed : drill_run::kMarkReached);
        EXPECT_FALSE(out.tooShort);
    }
}

TEST_F(GoalFeedbackTest, SpeedCommentsByLevel)
{
    const char* texts[] = {"Speed below the goal", "Speed goal reached", "Good speed", "Very good speed",
                           "Excellent speed"};
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(run(facts(3, s)).speedComment.text, QString::fromUtf8(texts[s - 1]));
}

TEST_F(GoalFeedbackTest, ReachedGoalAheadOfTimeSaysByHowMuch)
{
    // The drill is planned at 120 s, so typing for 111 s finished 9 s early.
    FeedbackFacts f = facts(3, 3);
    f.typingTime = 111;   // 9 seconds ahead: nothing to say
    EXPECT_TRUE(run(f).hasDurationComment);
    EXPECT_EQ(run(f).durationComment, (drill_run::MarkedText{QString(), drill_run::kMarkReached}));
    f.typingTime = 45;    // 75 seconds ahead
    EXPECT_EQ(run(f).durationComment.text, QStringLiteral("1:15 min ahead of time"));
    // Accuracy level 2 means the goal was not reached.
    f.accuracy = accuracyOf(2);   // not reached: no duration comment at all
    EXPECT_FALSE(run(f).hasDurationComment);
}

TEST_F(GoalFeedbackTest, StoppedDrillStatusAndTooShortRule)
{
    struct Case {
        bool dynamic;
        int minDuration, typingTime, a;
        bool tooShort;
        const char* text;
    };
    // Fixed drills count as too short below half the planned 120 s, so 59 is short and 60 is not.
    // Flexible drills use MinDuration instead, which is 30 here.
    const Case cases[] = {
        {false, 0, 59, 3, true, "The drill was too short to be rated."},   // half of 120 is 60
        {false, 0, 60, 3, false, "The drill was stopped before its end."},
        {false, 0, 60, 2, false, "The drill was stopped before its end, and the accuracy goal was not reached."},
        {true, 30, 29, 3, true, "The drill was too short to be rated."},
        {true, 30, 30, 3, false, "The drill was stopped before its end."},   // half the time does not count
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typingTime);
        FeedbackFacts f = facts(c.a, 3);
        f.completed = false;
        f.typingTime = c.typingTime;
        const FeedbackOutcome out = run(f, goals(c.dynamic, c.minDuration));
        EXPECT_EQ(out.tooShort, c.tooShort);
        EXPECT_EQ(out.statusTitle, QStringLiteral("Drill not completed"));
        // A stopped drill with accuracy level 2 adds the missed accuracy goal to its status text.
        EXPECT_EQ(out.status, (drill_run::MarkedText{QString::fromUtf8(c.text), drill_run::kMarkFailed}));
        EXPECT_EQ(out.durationComment,
                  (drill_run::MarkedText{QStringLiteral("The drill was shorter than planned."), drill_run::kMarkFailed}));
    }
}

TEST_F(GoalFeedbackTest, TooShortDrillLeavesTheGeneralAndGoalMemoryAlone)
{
    // The stored memory is set up so that a rated result would change it. The too-short result
    // must write none of it, not even the counts that were absent.
    setLevel(3);
    user.SetSetting(QStringLiteral("demo.Feedback.GeneralTipID"), QStringLiteral("5"));
    user.SetSetting(QStringLiteral("demo.Feedback.GeneralTipCount"), 1);
    user.SetSetting(QStringLiteral("demo.Feedback.GoalTipID"), QStringLiteral("3"));
    user.SetSetting(QStringLiteral("demo.Feedback.GoalFailCount"), 2);
    // GoalTipCount and GoalExceedCount stay absent: they must not appear.
    FeedbackFacts f = facts(2, 2);   // would give general tip 5 and, at fail count 3, goal tip 3
    f.completed = false;
    f.typingTime = 10;
    const FeedbackOutcome out = run(f);
    ASSERT_TRUE(out.tooShort);
    EXPECT_EQ(stored(".Feedback.GeneralTipID"), "5");
    EXPECT_EQ(stored(".Feedback.GeneralTipCount"), "1");
    EXPECT_EQ(stored(".Feedback.GoalTipID"), "3");
    EXPECT_EQ(stored(".Feedback.GoalFailCount"), "2");
    EXPECT_EQ(stored(".Feedback.GoalTipCount"), "");
    EXPECT_EQ(stored(".Feedback.GoalExceedCount"), "");
    // No general and no goal-level line: only the held-back fallback.
    EXPECT_EQ(out.lines, QStringList{"2;4;-;Keep up the good work!"});
    EXPECT_FALSE(out.commentAreaVisible);
}

TEST_F(GoalFeedbackTest, SameGeneralTipIsShownHeldBackTwiceThenShownAgain)
{
    const QString tip = QStringLiteral("You type fast but make too many errors. Slow down a little.");
    // The expected count after each result: 0 when the tip is shown, then 1 and 2 while it is held
    // back, and 0 again when it is shown on the fourth result.
    const QList<int> counts{0, 1, 2, 0};
    const QList<bool> shown{true, false, false, true};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const FeedbackOutcome out = run(facts(2, 3));   // grade 2.3: general tip "1"
        EXPECT_EQ(stored(".Feedback.GeneralTipID"), "1");
        EXPECT_EQ(stored(".Feedback.GeneralTipCount"), QString::number(counts[i]));
        // A shown line starts with priority 1, a held-back one with 2.
        EXPECT_TRUE(out.lines.contains((shown[i] ? QStringLiteral("1;1;G;") : QStringLiteral("2;1;G;")) + tip));
    }
    // Another code is shown at once, whatever the count.
    const FeedbackOutcome other = run(facts(1, 1));
    EXPECT_TRUE(other.lines.contains(QStringLiteral(
        "1;1;G;Take your time and type every key carefully. Speed will come later.")));
    EXPECT_EQ(stored(".Feedback.GeneralTipID"), "6");
}

TEST_F(GoalFeedbackTest, GradeWithoutGeneralTipClearsItsMemory)
{
    user.SetSetting(QStringLiteral("demo.Feedback.GeneralTipID"), QStringLiteral("4"));
    user.SetSetting(QStringLiteral("demo.Feedback.GeneralTipCount"), 2);
    run(facts(3, 3));   // 3.3 is in no row of the general table
    // The id is cleared and the count is written as "0", not left absent.
    EXPECT_EQ(stored(".Feedback.GeneralTipID"), "");
    EXPECT_EQ(stored(".Feedback.GeneralTipCount"), "0");
}

// A run of grades with one goal level; the goal-level line expected after each.
TEST_F(GoalFeedbackTest, GoalLevelTipsOverSuccessiveResults)
{
    struct Case {
        int level;
        QStringList grades;
        QStringList tips;   // goal-level text after each result; "" none
    };
    const QString higher = QStringLiteral("You have passed your goal clearly. Try a higher goal.");
    const QString several = QStringLiteral("You have reached your goal several times in a row. Try a higher goal.");
    const QString demanding = QStringLiteral("The goal seems too demanding at the moment. Choose a lower goal.");
    const QString second = QStringLiteral("Your accuracy stays below the goal. Slow down, or choose a lower goal.");
    const QString third = QStringLiteral("Typing without errors is hard at this goal. Choose a lower goal.");
    const QString keep = QStringLiteral("Keep practising at this goal before you raise it.");
    // Level 3 has no higher goal and level 1 has no lower one. So at level 3 the exceeding grades
    // give nothing, and at level 1 the hard case gives the keep-practising text. A result at
    // accuracy level 3 resets the fail count, and a failure resets the exceed count.
    const Case cases[] = {
        {2, {"4.4", "4.4"}, {"", higher}},
        {3, {"4.4", "4.4", "4.5"}, {"", "", ""}},
        {1, {"4.2", "4.3", "4.2"}, {"", "", several}},
        {3, {"2.2", "2.2", "2.2"}, {"", "", demanding}},
        {3, {"2.2", "3.3", "2.2", "2.2"}, {"", "", "", ""}},   // 3.3 resets the fail count
        {2, {"4.4", "2.2", "4.4"}, {"", "", ""}},              // a failure resets the exceed count
        {2, {"2.4", "1.5", "2.5"}, {"", "", second}},
        {2, {"1.1", "1.3"}, {"", third}},
        {1, {"1.1", "1.2"}, {"", keep}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grades.join(' ').toStdString());
        // Each case starts with zeroed fail and exceed counts and no goal tip id, so earlier cases
        // do not leak in.
        user.SetSetting(QStringLiteral("demo.Feedback.GoalFailCount"), 0);
        user.SetSetting(QStringLiteral("demo.Feedback.GoalExceedCount"), 0);
        user.SetSetting(QStringLiteral("demo.Feedback.GoalTipID"), QString());
        setLevel(c.level);
        for (int i = 0; i < c.grades.size(); ++i) {
            const QStringList g = c.grades[i].split('.');
            const FeedbackOutcome out = run(facts(g[0].toInt(), g[1].toInt()));
            QString tip;
            // Only a shown goal-level line ("1;3;L;") counts; a held-back one leaves tip empty.
            for (const QString& line : out.lines)
                if (line.startsWith(QLatin1String("1;3;L;")))
                    tip = line.mid(6);
            EXPECT_EQ(tip, c.tips[i]) << "result " << i;
        }
    }
}

TEST_F(GoalFeedbackTest, DifficultKeysTipTakesTheFirstNonEmptyGroup)
{
    struct Case {
        QString keys;
        QString newKeys;
        QList<double> indexes;
        QString line;        // "" no line
        QString review;
        QString code;
    };
    // The groups, as the rows show: high keys that are not new (code 1); failing that, high new
    // keys (code 2); failing that, moderate keys such as 40 and 50 (code 3, stored without keys).
    // The text holds at most four keys, cut by leftWhole, while the stored code keeps the whole
    // group, e.g. "1.cdefgh" against the text "cdef".
    const Case cases[] = {
        {"abcdef", "ab", {70, 70, 70, 70, 70, 70}, "1;2;D;Practise your difficult keys cdef.", "cdef", "1.cdef"},
        {"ab", "ab", {70, 80}, "1;2;D;Your new keys ab still need practice.", "ab", "2.ab"},
        {"a", "a", {70}, "1;2;D;Your new key a still needs practice.", "a", "2.a"},
        {"abx", "ab", {70, 40, 90}, "1;2;D;Practise your difficult key x.", "x", "1.x"},
        {"mn", "", {40, 50}, "1;2;D;Try to type the keys mn more surely.", "mn", "3"},
        // Indexes are rounded with ties to even: 65.5 is high, 32.5 is nothing.
        {"pq", "", {65.5, 32.5}, "1;2;D;Practise your difficult key p.", "p", "1.p"},
        {"q", "", {32.5}, "", "", ""},
        {"cdefgh", "", {70, 70, 70, 70, 70, 70}, "1;2;D;Practise your difficult keys cdef.", "cdef", "1.cdefgh"},
        // Four units, but the fourth would split a surrogate pair.
        {QStringLiteral("abc\U0001F600"), "", {70, 70, 70, 70}, QStringLiteral("1;2;D;Practise your difficult keys abc."),
         "abc", QStringLiteral("1.abc\U0001F600")},
        // Separators among the keys stay in the text.
        {"=;", "", {70, 70}, "1;2;D;Practise your difficult keys %=%;.", "=;", "1.=;"},
        {"", "", {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.toStdString());
        // Clearing the stored id in each case keeps the tip from being held back as a repeat of
        // the previous case.
        user.SetSetting(QStringLiteral("demo.Feedback.DiffKeysTipID"), QString());
        index.clear();
        // Indexes are set by code point, so the emoji counts as one key with one index.
        const QList<uint> points = c.keys.toUcs4();
        for (int i = 0; i < points.size(); ++i)
            index[points[i]] = c.indexes[i];
        FeedbackFacts f = facts(3, 3);
        f.diffKeysList = c.keys;
        f.newKeys = c.newKeys;
        const FeedbackOutcome out = run(f);
        QString line;
        for (const QString& l : out.lines)
            if (l.mid(2, 4) == QLatin1String("2;D;"))
                line = l;
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(out.KeysToReview, c.review);
        EXPECT_EQ(stored(".Feedback.DiffKeysTipID"), c.code);
        if (!c.line.isEmpty()) {
            ASSERT_TRUE(out.rows[0].present);
            // The row holds the parsed text, with "%=" and "%;" turned back into "=" and ";".
            EXPECT_EQ(out.rows[0].text, drill_run::TipLine::parse(c.line).text);
            EXPECT_EQ(out.rows[0].buttonTag, 1);
            EXPECT_EQ(out.rows[0].buttonCaption, 1499);
            EXPECT_TRUE(out.rows[0].buttonVisible);
        }
    }
}

TEST_F(GoalFeedbackTest, TranslatedTipsWithSeparatorsOrNoTextStayWhole)
{
    // The translation's %s takes the keys, its ";" and "=" stay part of the text rather than
    // acting as field separators, and %d stays as written.
    iso.texts.SetString(1490, QStringLiteral("Keys = %s; practise them %d times"));
    iso.texts.SetString(1550, QString());
    index = {{U'c', 70}, {U'd', 70}};
    FeedbackFacts f = facts(2, 3);   // general tip 1550, now empty
    f.diffKeysList = QStringLiteral("cd");
    const FeedbackOutcome out = run(f);
    // Two lines: the empty general tip still makes one, and the keys tip makes the other.
    ASSERT_EQ(out.lines.size(), 2);
    EXPECT_EQ(out.rows[0].text, QString());   // the general tip's missing text is an empty field
    EXPECT_TRUE(out.rows[0].present);
    EXPECT_EQ(out.rows[1].text, QStringLiteral("Keys = cd; practise them %d times"));
    EXPECT_EQ(out.rows[1].buttonTag, 1);
}

TEST_F(GoalFeedbackTest, LinesAreSortedSoThatHeldBackTipsComeLast)
{
    // At level 3, grade 2.3 counts a failure on each run, so the third run reaches the fail count
    // that brings the goal-level tip.
    setLevel(3);
    index = {{U'x', 70}};
    FeedbackFacts f = facts(2, 3);
    f.diffKeysList = QStringLiteral("x");
    run(f);
    const FeedbackOutcome second = run(f);   // general and keys tips both held back now
    // Clearing the keys id makes its next tip new again, while the general tip goes on being held
    // back.
    user.SetSetting(QStringLiteral("demo.Feedback.DiffKeysTipID"), QString());
    const FeedbackOutcome third = run(f);    // keys tip shown again, general held back, goal tip new
    EXPECT_EQ(second.lines.size(), 2);
    EXPECT_FALSE(second.commentAreaVisible);
    ASSERT_EQ(third.lines.size(), 3);
    // Lines are sorted by priority first (shown before held back), then by slot.
    EXPECT_TRUE(third.lines[0].startsWith(QLatin1String("1;2;D;")));
    EXPECT_TRUE(third.lines[1].startsWith(QLatin1String("1;3;L;")));
    EXPECT_TRUE(third.lines[2].startsWith(QLatin1String("2;1;G;")));
    EXPECT_TRUE(third.rows[0].shown && third.rows[1].shown);
    EXPECT_FALSE(third.rows[2].shown);
    EXPECT_FALSE(third.rows[2].buttonVisible);
    EXPECT_EQ(third.rows[1].buttonTag, 2);          // learn more: tagged, but its button stays hidden
    EXPECT_EQ(third.rows[1].buttonCaption, 1588);
    EXPECT_FALSE(third.rows[1].buttonVisible);
    // One shown line is enough to show the comment area.
    EXPECT_TRUE(third.commentAreaVisible);
}

TEST_F(GoalFeedbackTest, NothingToSayGivesTheHeldBackFallbackLine)
{
    // Grade 3.3 has no general tip and there are no difficult keys, so only the fallback is left,
    // and it is held back.
    const FeedbackOutcome out = run(facts(3, 3));
    EXPECT_EQ(out.lines, QStringList{"2;4;-;Keep up the good work!"});
    // The fallback fills row 0 as present but not shown, and the comment area stays hidden.
    EXPECT_TRUE(out.rows[0].present);
    EXPECT_FALSE(out.rows[0].shown);
    EXPECT_FALSE(out.rows[1].present);
    EXPECT_FALSE(out.commentAreaVisible);
}

TEST(TipLineTest, MissingFieldsReadAsEmptyAndEscapedSeparatorsStay)
{
    // A line that stops after the type still parses, with an empty text.
    const drill_run::TipLine a = drill_run::TipLine::parse(QStringLiteral("1;2;D;"));
    EXPECT_EQ(a.type, "D");
    EXPECT_EQ(a.text, "");
    // "%=" and "%;" are escaped separators and come back as "=" and ";" inside the text.
    const drill_run::TipLine b = drill_run::TipLine::parse(QStringLiteral("2;3;L;a %= b %; c"));
    EXPECT_EQ(b.priority, "2");
    EXPECT_EQ(b.text, "a = b ; c");
}

TEST(TipRowPlacingTest, EachRowGoesTwentyPixelsBelowThePreviousButtonOrLabel)
{
    // Each entry is a label height, a button height and whether a button shows. Each place is the
    // row top, a value 3 below it, and the button top just under the label (label bottom + 1),
    // computed even for the row without a button. The next row starts 20 below the button's
    // bottom, or below the label's bottom when there is no button.
    const QList<drill_run::TipRowPlace> places =
        drill_run::placeTipRows(30, {{30, 20, true}, {15, 20, false}, {45, 20, true}});
    // Row 1: label 30..60, button 61..81. Row 2 at 101, label to 116. Row 3 at 136.
    EXPECT_EQ(places, (QList<drill_run::TipRowPlace>{{30, 33, 61}, {101, 104, 117}, {136, 139, 182}}));
}

TEST(LeftWholeTest, NeverSplitsASurrogatePair)
{
    // Length counts UTF-16 units. A cut that would fall between the two halves of a surrogate pair
    // drops the lead half too, and a pair that ends exactly at the limit stays.
    EXPECT_EQ(drill_run::leftWhole(QStringLiteral("abcdef"), 4), "abcd");
    EXPECT_EQ(drill_run::leftWhole(QStringLiteral("abc\U0001F600"), 4), "abc");
    EXPECT_EQ(drill_run::leftWhole(QStringLiteral("ab\U0001F600"), 4), QStringLiteral("ab\U0001F600"));
    EXPECT_EQ(drill_run::leftWhole(QStringLiteral("ab"), 4), "ab");
    EXPECT_EQ(drill_run::leftWhole(QStringLiteral("ab"), 0), "");
}

} // namespace
