#include "drill_run/event_runner.h"

#include "drill_run/drill_texts.h"
#include "drill_run/event.h"
#include "drill_run/event_mode.h"
#include "drill_run/timed_event.h"

#include "course_model/bookmark.h"
#include "course_model/drill_kinds.h"
#include "course_model/event_loader.h"
#include "course_model/exercise.h"
#include "program_settings/program_settings.h"
#include "settings/dynamic_settings.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/result_item.h"
#include "typing_data/results.h"
#include "typing_data/typed_text.h"
#include "typing_data/typed_text_file.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QSet>

namespace drill_run {

namespace {

// Results with less typing than this do not count as done.
constexpr int kShortTyping = 10;

bool isKind(const QString& kind, const char* word) { return kind == QLatin1String(word); }

// The message pages that open the exercise: their page counter leaves them out.
int leadingMessagePages(const course_model::TExercise& exercise)
{
    int count = 0;
    for (const auto& drill : exercise.EventLoaders) {
        if (drill->EventType != QLatin1String("HTMLMESSAGE"))
            break;
        ++count;
    }
    return count;
}

} // namespace

int errorFactorFor(const QString& kind, const settings::KVSettings& settings)
{
    static const QSet<QString> wordKinds{
        QStringLiteral("KEYBPARAGRAPH"), QStringLiteral("TEXT"),      QStringLiteral("EXAM"),
        QStringLiteral("EXAMINTERNAL"),  QStringLiteral("EXAM2"),     QStringLiteral("EASYEXAM"),
        QStringLiteral("TEST"),          QStringLiteral("SENTENCE"),  QStringLiteral("PARAGRAPH"),
        QStringLiteral("WORDTRIS"),      QStringLiteral("CLOUDS"),    QStringLiteral("CLOUDRACE"),
        QStringLiteral("PARAGRAPH2"),    QStringLiteral("TEXT2")};
    return wordKinds.contains(kind.toUpper()) ? settings.WpmWordLength : 1;
}

int closeResultOfPage(int pageCode)
{
    switch (pageCode) {
    case 0:
        return kCloseNone;
    case 1:
        return kCloseFinished;
    case 98:
        return kCloseSkipWelcome;
    case 97:
        return kCloseReviewKeys;
    default:
        return kCloseStop;
    }
}

ResultPage TEventLdr::choosePage(const course_model::TEventLoader& record, const typing_data::TResultItem& result) const
{
    if (record.HideResults)
        return ResultPage::None;
    const bool game = result.DataFormat == QLatin1String("GAME");
    // A review played as a game ends on the review page too: the top-ten
    // lists are kept per game, and a review is no game of its own to list.
    if (record.ResultShowMode == 0 && isKind(record.EventType, "BUILDER"))
        return ResultPage::ReviewWizard;
    if (game)
        return ResultPage::TopTen;
    if (record.ResultShowMode == 0 && result.DataFormat != QLatin1String("STD")
        && result.DataFormat != QLatin1String("TIME"))
        return ResultPage::ExerciseResult;
    return ResultPage::None;
}

void TEventLdr::saveResult(course_model::TEventLoader& record, typing_data::TResultItem& result,
                           const typing_data::TTypedText* typedText)
{
    typing_data::TUser& user = *context_.workspace.learner.user;
    settings::ErrorLog& log = context_.workspace.log;
    const QString& kind = record.EventType;
    if (!result.Started && result.TypingTime < kShortTyping)
        result.Checked = false;
    if (isKind(kind, "TEST") && !result.Passed)
        result.Checked = false;

    bool save = true;
    if (isKind(kind, "TEST") && result.TypingTime <= kShortTyping) {
        save = false;
        record.Completed = false;
    } else if (context_.programSettings) {
        context_.programSettings->ResultsSavedForLastTest = true;
    }
    if ((isKind(kind, "EXAM") || isKind(kind, "EXAM2")) && result.TypingTime <= kShortTyping)
        save = false;
    if (!save)
        return;

    // The result line is in the store even when its typed text could not be
    // moved to the line's number, so the user is written back either way.
    // -1: the stored result wins, and its typed text stays as it is.
    const int storedAs = user.Results->AddResult(result);
    const bool textKept = storedAs != -2;
    if (!textKept)
        log.showError(kSaveError, QStringLiteral("The typed text of the result could not be moved to ")
                                      + user.userFile(QStringLiteral(".TT")) + QStringLiteral("<number>"));
    const bool written = user.updateToDatabase() == 1;
    if (!written)
        log.showError(kSaveError,
                      QStringLiteral("The result could not be written to ") + user.userFile(QStringLiteral(".usr")));
    if (!textKept || !written)
        return;
    // The typed text goes under the number the result line now has, and
    // only now that the line is stored: an unsaved result leaves no file
    // that the next result of that number would take for its own.
    if (typedText && storedAs >= 0 && !user.Results->TypedTextBase.isEmpty()) {
        const QString file = typing_data::typedTextFileName(user.Results->TypedTextBase, unsigned(storedAs));
        if (typedText->Save(file) != 1)
            log.showError(kSaveError, QStringLiteral("The typed text of the result could not be written to ") + file);
    }
    context_.runLog(QStringLiteral("TEventLdr.Execute: ResultItem Saved"));
    record.waschecked = result.Checked;
}

void TEventLdr::runReview(const course_model::TEventLoader& record)
{
    // As long as the sample course's review-wizard drill.
    constexpr int kReviewMinutes = 5;
    course_model::TEventLoader review(QStringLiteral("EVENT=BUILDER;%1;GUI").arg(kReviewMinutes));
    review.VDuration = kReviewMinutes * 60;
    review.Parent = record.Parent;
    review.EventNumber = record.EventNumber;
    review.CourseID = record.CourseID;
    review.KeyLevel = record.KeyLevel;
    review.SaveResults = record.SaveResults;
    review.ResultShowMode = record.ResultShowMode;
    review.ShowCancel = record.ShowCancel;
    review.MenuVisible = record.MenuVisible;
    context_.runLog(QStringLiteral("TEventLdr.Execute: review of ")
                    + context_.workspace.learner.user->GetSettingSS(QStringLiteral("CustomReviewKeysOnce")));
    TEventLdr(context_, hooks_).Execute(review);
}

int TEventLdr::Execute(course_model::TEventLoader& record)
{
    // 1. Flags and the keys studied so far.
    record.waschecked = false;
    record.Completed = false;
    workspace::Workspace& ws = context_.workspace;
    typing_data::TUser* user = ws.learner.user.get();
    QString studied = record.CustomCharsStudied;
    if (studied.isEmpty() && user)
        studied = user->StudiedKeys(record.KeyLevel);

    // 2. The drill object; kinds that are not built are passed over.
    std::unique_ptr<TEvent> drill = hooks_.createDrill(record, context_);
    if (!drill)
        return kCloseFinished;

    // 3. The result record, numbered and named; the drill fills it.
    typing_data::TResultItem named(user ? user->Results->NextID() : 1);
    named.ErrorFactor = errorFactorFor(record.EventType, ws.settings);
    named.IDFormat = record.ResultIDFormat;
    named.TestName = record.ResultTestName;
    if (record.ResultIDFormat == QLatin1String("BKM")) {
        named.Course = record.CourseID.isEmpty() ? context_.courseId() : record.CourseID.toString();
        named.Lesson = record.GetChapterNumber();
        named.Exercise = record.GetExerciseNumber();
        named.Event = record.EventNumber;
    } else {
        named.IDName = record.ResultIDName;
    }

    // 4. What the drill is handed.
    drill->courseid = named.Course.isEmpty() ? context_.courseId() : named.Course;
    drill->setResult(std::move(named));
    drill->eventtype = record.EventType;
    if (const course_model::TExercise* exercise = record.Parent) {
        drill->indexnumber = exercise->BookMark ? exercise->BookMark->Event : 0;
        drill->totaleventcount = leadingMessagePages(*exercise);
    }
    drill->goals.dynamicduration = record.dynamicduration;
    drill->ShowCancel = record.ShowCancel;
    drill->MenuVisible = record.MenuVisible;
    auto* timed = dynamic_cast<TTimedEvent*>(drill.get());
    if (timed)
        timed->setDuration(record.VDuration);
    drill->CharsStudied = studied;

    // 5. The run; the filled record comes back.
    int closeResult = drill->Execute();
    typing_data::TResultItem result = drill->takeResult();

    // 6. A test in a lesson names where it was taken.
    if (isKind(record.EventType, "TEST") && record.Parent)
        result.TestName += QStringLiteral(" (") + QString::number(record.GetChapterNumber()) + QLatin1Char('.')
                           + QString::number(record.GetExerciseNumber()) + QLatin1Char(')');
    if (!user)
        return kCloseNone;   // drill and result go with their owners

    // 7. Studied time.
    record.TimeStudied = result.Duration;
    user->SetSetting(QStringLiteral("TimeStudied"),
                     user->GetSettingI64(QStringLiteral("TimeStudied")) + qint64(result.Duration));
    result.CumulativeTypingTime = result.Duration + record.ThisExerciseTypingTime;
    record.ThisExerciseTypingTime = result.CumulativeTypingTime;

    // 8. The goal figures for the exercise result page.
    ResultPageRequest page;
    page.record = &record;
    page.result = &result;
    static_cast<GoalSet&>(page.goals) = drill->goals;
    page.goals.show = drill->goals.GoalSystem;

    // 9. The drill is done with; a typed-text record it kept waits for the save.
    const std::unique_ptr<typing_data::TTypedText> typedText = drill->takeTypedText();
    page.typedText = typedText.get();
    timed = nullptr;
    drill.reset();
    context_.runLog(QStringLiteral("TEventLdr.Execute: ResultShowMode ") + QString::number(record.ResultShowMode)
                    + QStringLiteral(" CloseResult ") + QString::number(closeResult));

    // 10. Ended from outside: checked as far as it was completed.
    if (closeResult == kCloseNone) {
        result.Checked = result.Completed;
        record.Completed = result.Completed;
    }

    // 11. Finished: the result page.
    if (record.ResultShowMode != 1 && (closeResult == kCloseFinished || closeResult == kCloseNext)) {
        result.Checked = true;
        record.Completed = true;
        context_.runLog(QStringLiteral("TEventLdr.Execute: ResultItem.Checked is set to True"));
        page.page = choosePage(record, result);
        if (page.page == ResultPage::TopTen) {
            bool hideNames = false;
            if (settings::TDynamicSettings* policy = ws.settings.PolicySettings.get())
                hideNames = policy->GetSettingBo(QStringLiteral("hide_topten_names"));
            const QString name = user->getUserNameUnicode();
            page.playerName = hideNames || name.toUpper() == QLatin1String("VISITOR%%")
                                  ? ws.texts.T(kTextAnonymous)
                                  : name;
            page.gameName = course_model::gameDisplayName(record.EventType);
        }
        if (page.page != ResultPage::None)
            closeResult = closeResultOfPage(hooks_.showResultPage(page));
    }

    // 12. Saving.
    if (record.SaveResults)
        saveResult(record, result, typedText.get());

    // 13. An exercise that was not completed is not done.
    if (!record.Completed)
        user->Results->MarkExerciseUnChecked(result);

    // 14. The result page's Review button: the review of the keys it named
    // follows at once; the exercise then ends as the button asked.
    if (closeResult == kCloseReviewKeys && !isKind(record.EventType, "BUILDER")
        && !user->GetSettingSS(QStringLiteral("CustomReviewKeysOnce")).isEmpty())
        runReview(record);
    return closeResult >= 0 && closeResult <= 7 ? closeResult : kCloseNone;
}

} // namespace drill_run
