/*
 * Runs a review drill. Execute settles the key level and studied keys, then shows the choice page
 * and hands the answer to StartBuilder. When the learner's settings hold a one-time key set, it
 * skips the page and starts StartBuilder directly. StartBuilder picks the keys, tells the review
 * result page about them, builds a TRevisionBuilder over the course's review data, and runs the
 * keyboard exercise, the text exercise or a game. Each inner drill runs through runInside on this
 * drill's own result record: the record is handed over before the drill runs and taken back after.
 * The choice page exists only while Execute runs.
 */
#include "drill_engine/builder_event.h"

#include "drill_engine/builder_view.h"
#include "drill_engine/drill_factory.h"
#include "drill_engine/event_view.h"
#include "drill_engine/wiz_result_view.h"
#include "drill_run/event_mode.h"
#include "drill_run/event_runner.h"
#include "drill_run/review_plan.h"
#include "drill_run/timed_event.h"

#include "course_model/contents.h"
#include "course_model/event_loader.h"
#include "course_model/revision_builder.h"
#include "platform/dialogs.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"
#include "toolbox/language.h"
#include "toolbox/percent_coding.h"
#include "toolbox/text.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QFileInfo>

namespace drill_engine {

namespace {

constexpr int kTextLetters = 12;
constexpr int kTextNoExercise = 97;
constexpr int kTextDifficultInstead = 98;
constexpr int kTextNoKeyboardExercise = 325;
constexpr int kTextCaption = 562;
constexpr int kKeySequenceAmount = 16;
constexpr int kDifficultKeys = 8;
const QString kOnceSetting = QStringLiteral("CustomReviewKeysOnce");
const QString kFallbackKeys = QStringLiteral("asdfjkl");

// Any method other than clouds or word-tris falls to the cloud race.
QString gameKind(int method)
{
    switch (method) {
    case drill_run::kReviewClouds:
        return QStringLiteral("CLOUDS");
    case drill_run::kReviewWordTris:
        return QStringLiteral("WORDTRIS");
    default:
        return QStringLiteral("CLOUDRACE");
    }
}

// Used only in trace lines.
QString methodName(int method)
{
    switch (method) {
    case drill_run::kReviewKeyboard:
        return QStringLiteral("keyboard");
    case drill_run::kReviewText:
        return QStringLiteral("text");
    default:
        return gameKind(method).toLower();
    }
}

// The text of a drill line: a per cent sign would start an escape.
QString lineText(const QStringList& lines)
{
    // Lines are joined with CR LF before encoding, so only the per cent sign changes. For example,
    // "50% off" becomes "50%25 off".
    QString text = lines.join(QStringLiteral("\r\n"));
    text.replace(u'%', QStringLiteral("%25"));
    return text;
}

} // namespace

TBuilderEvent::TBuilderEvent(TEventView& view, const drill_run::DrillRunContext& context, BookDrillHooks& hooks)
    : TEvent(view, context), view_(view), hooks_(hooks)
{
}

TBuilderEvent::~TBuilderEvent() = default;

QString TBuilderEvent::newKeysAt(int level) const
{
    const typing_data::TUser* user = learner();
    return user ? user->NewKeys(level) : QString();
}

int TBuilderEvent::KeyLevelForKeys(int level, const QString& keys) const
{
    const typing_data::TUser* user = learner();
    const int current = user ? user->KeyLevelGoing() : 1;
    // The lambda lets the shared rule ask for each level's new keys. Level 1 counts as current
    // when no learner is loaded.
    return drill_run::KeyLevelForKeys([this](int l) { return newKeysAt(l); }, current, level, keys);
}

void TBuilderEvent::traceLine(const QString& line) const
{
    if (trace)
        trace(QStringLiteral("review: ") + line);
}

int TBuilderEvent::Execute()
{
    // A fourth parameter of GUI (trimmed, any case) ties the text exercise's length to the number
    // of keys instead of vDuration.
    flexibleduration = ParamList.value(3).trimmed().compare(QLatin1String("GUI"), Qt::CaseInsensitive) == 0;
    typing_data::TUser* user = learner();
    const int going = user ? user->KeyLevelGoing() : 1;
    // The chapter level keeps the drill's own level for the page's studied keys. KeyLevel is then
    // raised to the learner's level when it is unset or lower. For example, KeyLevel 3 with going
    // 5 keeps chapter 3 but reviews at 5.
    CurrentChapterKeyLevel = KeyLevel > 0 ? KeyLevel : going;
    if (KeyLevel <= 0 || KeyLevel < going)
        KeyLevel = going;
    if (CharsStudied.isEmpty() && user)
        CharsStudied = user->StudiedKeys(KeyLevel);
    // Studied keys equal to the letters text are replaced by the layout's home row.
    if (CharsStudied == toolbox::DefinedTexts(texts()).T(kTextLetters))
        if (const typing_data::TKeyDataExt* layout = learnerLayout())
            CharsStudied = layout->HomeRow;

    TBookFormEx* book = view_.book();
    // Without a book there is no page to show, so nothing runs.
    if (!book)
        return drill_run::kCloseNone;
    BuilderView = std::make_unique<TBuilderView>(*book, workspace());
    BuilderView->StudiedKeys =
        drill_run::studiedKeysForPage([this](int l) { return newKeysAt(l); }, CurrentChapterKeyLevel);
    // The text and the games take their words from the review database.
    if (!context().course || context().course->vWizardName.trimmed().isEmpty())
        BuilderView->TextOn = false;
    BuilderView->SetShowCancel(ShowCancel);
    BuilderView->MenuVisible = MenuVisible;
    BuilderView->onShown = onPageShown;
    // Known before the page loads: a one-time review without letters falls
    // back on them.
    typing_data::TDifficultKeys& difficult = workspace().difficultKeys.active();
    // SortCombined runs before GetDifficultKeys, so the top eight are read from the sorted list.
    difficult.SortCombined();
    BuilderView->DiffKeys = difficult.GetDifficultKeys(kDifficultKeys);

    int result;
    onceKeys_ = user ? user->GetSettingSS(kOnceSetting) : QString();
    // A stored one-time key set forces the keyboard method and skips the page. StartBuilder then
    // follows the keyboard exercise with the text exercise.
    if (!onceKeys_.isEmpty()) {
        BuilderView->ExerciseChoice = drill_run::kReviewKeyboard;
        traceLine(QStringLiteral("one-time review of ") + onceKeys_);
        result = StartBuilder(1);
    } else {
        result = BuilderView->ShowModal();
        // Only a page result of 1 starts the review; any other close is returned unchanged.
        if (result == 1)
            result = StartBuilder(0);
    }
    // The page is dropped on both paths before returning.
    BuilderView.reset();
    return result;
}

int TBuilderEvent::StartBuilder(int mode)
{
    TBuilderView& page = *BuilderView;
    const int method = page.ExerciseChoice;
    QString keys = CharsStudied;
    // Mode 1 and chosen keys both go through UniqueChars, so each character counts once.
    if (mode == 1 || page.KeyChoice == drill_run::kReviewChosenKeys) {
        keys = toolbox::UniqueChars(mode == 1 ? onceKeys_ : page.CustomKeys);
        // The setting is cleared before anything runs, so a cancelled or failed review does not
        // come back.
        if (mode == 1)
            if (typing_data::TUser* user = learner())
                user->SetSetting(kOnceSetting, QString());   // it was for once
        // Only the keyboard method can use keys with no letters or punctuation. The other methods
        // fall back in order: the difficult keys, then the level's new keys, then the fixed
        // letters.
        if (toolbox::LettersAndPunctuation(keys).isEmpty() && method != drill_run::kReviewKeyboard) {
            const toolbox::DefinedTexts shown(texts());
            workspace().services.dialogs->messageBox(shown.T(kTextNoExercise) + u'\r' + shown.T(kTextDifficultInstead),
                                                     shown.T(kTextCaption), platform::MsgButtons::Ok,
                                                     platform::MsgIcon::Information);
            if (!drill_run::countsAsNoDifficultKeys(page.DiffKeys))
                keys = page.DiffKeys;
            else if (!newKeysAt(KeyLevel).isEmpty())
                keys = newKeysAt(KeyLevel);
            else
                keys = kFallbackKeys;
        }
    } else if (page.KeyChoice == drill_run::kReviewDifficultKeys) {
        keys = page.DiffKeys;
    } else {
        keys = drill_run::studiedKeysForReview([this](int l) { return newKeysAt(l); }, CurrentChapterKeyLevel);
    }
    // KeyLevel is recomputed for the final keys before anything is built from them.
    KeyLevel = KeyLevelForKeys(KeyLevel, keys);
    traceLine(QStringLiteral("keys=%1 level=%2 method=%3").arg(keys).arg(KeyLevel).arg(methodName(method)));

    // The result page compares the keys' difficulty before and after.
    hooks_.reviewPage().SetBeforeValues(keys);

    course_model::ReviewContext review;
    // With a course, the review context comes from it; without one, only the learner and layout
    // are set. The random source is set in both cases.
    if (context().course)
        review = course_model::reviewContextFor(*context().course, workspace().learner, policy(), workspace().texts);
    else {
        review.user = learner();
        review.layout = learnerLayout();
    }
    review.random = workspace().services.random;
    course_model::TRevisionBuilder builder(review);

    int close = drill_run::kCloseCancelled;
    if (method == drill_run::kReviewKeyboard) {
        const int keyboard = runKeyboardExercise(builder, keys);
        // A negative result means no key sequence could be built and becomes cancelled. Cancelled
        // and none end the review here, without the text exercise.
        if (keyboard == drill_run::kCloseCancelled || keyboard == drill_run::kCloseNone || keyboard < 0)
            return keyboard < 0 ? drill_run::kCloseCancelled : keyboard;
        // The keyboard result is passed on, to be returned if no words are found.
        close = runTextExercise(builder, keys, true, keyboard);
    } else if (method == drill_run::kReviewText) {
        close = runTextExercise(builder, keys, false, 0);
    } else {
        close = runGame(builder, keys, method);
    }
    // SubType is set after the inner drills have handed the record back, so it stays on it.
    result().SubType = QStringLiteral("REV");
    return close;
}

int TBuilderEvent::runKeyboardExercise(course_model::TRevisionBuilder& builder, const QString& keys)
{
    // Fails when the keys are empty, the builder returns no sequence, or the first data line is
    // blank.
    const bool made = !keys.isEmpty() && builder.GetKeySequenceV7(keys, KeyLevel, kKeySequenceAmount, true) > 0
                      && !builder.DataLines.value(0).trimmed().isEmpty();
    if (!made) {
        const toolbox::DefinedTexts shown(texts());
        workspace().services.dialogs->messageBox(shown.T(kTextNoKeyboardExercise), shown.T(kTextCaption),
                                                 platform::MsgButtons::Ok, platform::MsgIcon::Warning);
        return -1;
    }
    const QString sequence = builder.DataLines.value(0);
    traceLine(QStringLiteral("key sequence: ") + toolbox::PercentDecode(sequence));
    // Practice before the words: its result is not kept and shows no page.
    course_model::TEventLoader record;
    // The sequence goes into the KEY2 event string as the builder returned it; the decoding above
    // is only for the trace.
    record.CreateFromString(QStringLiteral("EVENT=KEY2;0;") + sequence);
    record.EventString = record.UpdateString();
    // Half the review's duration, in seconds.
    record.VDuration = vDuration / 2;
    record.KeyLevel = KeyLevel;
    record.ResultShowMode = 1;
    record.SaveResults = false;
    record.ShowCancel = ShowCancel;
    record.MenuVisible = MenuVisible;
    traceLine(QStringLiteral("runs KEY2 for %1 s").arg(record.VDuration));
    drill_run::TEventLdr runner(context(), hooks_);
    const int close = runner.Execute(record);
    traceLine(QStringLiteral("KEY2 close=%1").arg(close));
    // Only a next close marks the result checked, started and passed.
    if (close == drill_run::kCloseNext) {
        result().Checked = true;
        result().Started = true;
        result().Passed = true;
    }
    return close;
}

QString TBuilderEvent::databaseProblem(const course_model::TRevisionBuilder& builder) const
{
    const course_model::ReviewFiles files = builder.resolveFiles();
    // A JSON database is enough on its own; the header and data files are then not checked.
    if (!files.jsonFile.isEmpty())
        return {};
    QStringList missing;
    // Each of the header and data files is listed if it has no name or is not an existing file.
    for (const QString& file : {files.headerFile, files.dataFile})
        if (file.isEmpty() || !QFileInfo(file).isFile())
            missing << (file.isEmpty() ? QStringLiteral("(no name)") : QFileInfo(file).fileName());
    if (missing.isEmpty())
        return {};
    return QStringLiteral("The review database of this course is missing (%1). Update the review data of the "
                          "course in the course editor first.")
        .arg(missing.join(QStringLiteral(", ")));
}

void TBuilderEvent::tellNoMaterial(const QString& reason, bool keysReplaced) const
{
    const toolbox::DefinedTexts shown(texts());
    QString text = shown.T(kTextNoExercise) + u'\r';
    if (keysReplaced)
        text += shown.T(kTextDifficultInstead);
    if (!reason.isEmpty())
        text += reason;
    traceLine(QStringLiteral("no material: ") + reason);
    workspace().services.dialogs->messageBox(text, shown.T(kTextCaption), platform::MsgButtons::Ok,
                                             platform::MsgIcon::Information);
}

int TBuilderEvent::runTextExercise(course_model::TRevisionBuilder& builder, const QString& keys, bool afterKeyboard,
                                   int keyboardResult)
{
    const int n = int(keys.size());
    // The number of words per key depends on how many keys there are.
    const int perKey = drill_run::textWordsPerKey(n);
    QString problem = databaseProblem(builder);
    QStringList lines;
    if (problem.isEmpty() && builder.GetWordsV7(keys, KeyLevel, perKey) > 0)
        lines = builder.DataLines;
    // Blank lines are dropped before the emptiness check, so a builder that returns only blanks
    // counts as giving no words.
    lines.removeAll(QString());
    if (lines.isEmpty()) {
        if (problem.isEmpty())
            problem = QStringLiteral("The review database holds no words for the keys ") + keys
                      + QStringLiteral(" (or it is damaged).");
        // After the keyboard exercise the review has had its practice.
        if (afterKeyboard) {
            traceLine(QStringLiteral("no words after the keyboard exercise: ") + problem);
            return keyboardResult;
        }
        tellNoMaterial(problem);
        return drill_run::kCloseCancelled;
    }
    // With flexible duration the length is whole minutes from the key count; otherwise vDuration
    // seconds.
    const int seconds = flexibleduration ? drill_run::flexibleMinutes(n) * 60 : vDuration;
    traceLine(QStringLiteral("words per key=%1 lines=%2 seconds=%3").arg(perKey).arg(lines.size()).arg(seconds));
    for (const QString& line : std::as_const(lines))
        traceLine(QStringLiteral("line: ") + QString(line).replace(QStringLiteral("\r\n"), QStringLiteral(" | ")));
    course_model::TEventLoader record;
    record.CreateFromString(QStringLiteral("EVENT=WORD2;0;NIL;True"));
    record.EventString = record.UpdateString();
    const typing_data::TUser* user = learner();
    // The studied keys come from the learner at KeyLevel when there is one. The lines reach the
    // drill through lineText.
    return runInside(record, seconds, user ? user->StudiedKeys(KeyLevel) : CharsStudied, lineText(lines));
}

int TBuilderEvent::runGame(course_model::TRevisionBuilder& builder, const QString& keys, int method)
{
    const int perKey = drill_run::gameWordsPerKey(int(keys.size()));
    QString problem = databaseProblem(builder);
    QStringList words;
    if (problem.isEmpty() && builder.GetWords(keys, KeyLevel, perKey) > 0)
        words = builder.DataLines;
    words.removeAll(QString());
    if (words.isEmpty()) {
        if (problem.isEmpty())
            problem = QStringLiteral("The review database holds no words for the keys ") + keys
                      + QStringLiteral(" (or it is damaged).");
        tellNoMaterial(problem);
        return drill_run::kCloseCancelled;
    }
    traceLine(QStringLiteral("words per key=%1 words=%2: %3")
                  .arg(perKey)
                  .arg(words.size())
                  .arg(words.join(u' ')));
    course_model::TEventLoader record;
    // "-none-": the game reads no word file of its own.
    record.CreateFromString(QStringLiteral("EVENT=") + gameKind(method) + QStringLiteral(";0;-none-"));
    record.EventString = record.UpdateString();
    // The words go to the game directly.
    record.CustomWordList = words;
    // A game gets no studied keys and no text, so its TextString keeps its own value.
    return runInside(record, vDuration, QString(), QString());
}

int TBuilderEvent::runInside(course_model::TEventLoader& record, int seconds, const QString& studied,
                             const QString& text)
{
    // The hooks may make no drill for the kind; that counts as cancelled.
    std::unique_ptr<drill_run::TEvent> drill = hooks_.createDrill(record, context());
    if (!drill)
        return drill_run::kCloseCancelled;
    traceLine(QStringLiteral("runs %1 for %2 s").arg(record.EventType).arg(seconds));
    drill->courseid = courseid;
    drill->eventtype = record.EventType;
    drill->ShowCancel = ShowCancel;
    drill->MenuVisible = MenuVisible;
    drill->CharsStudied = studied;
    if (!text.isEmpty())
        drill->TextString = text;
    // Only timed drills take the duration; other drills ignore seconds.
    if (auto* timed = dynamic_cast<drill_run::TTimedEvent*>(drill.get()))
        timed->setDuration(seconds);
    // This drill's record moves into the inner drill and is taken back once it closes, so both
    // drills write one record.
    drill->setResult(takeResult());
    const int close = drill->Execute();
    setResult(drill->takeResult());
    traceLine(QStringLiteral("%1 close=%2").arg(record.EventType).arg(close));
    return close;
}

} // namespace drill_engine
