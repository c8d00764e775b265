/*
 * Turns a course record into a running drill for the book. createDrill upper-cases the record's
 * EventType and refuses kinds kindBuilt does not list. Otherwise it makes a TEventView and the
 * drill class for the kind, links them, and hands the drill its event string. Builder and test
 * drills get views of their own (builderView_, testView_), because the drills inside them come
 * back through these same hooks and replace view_. showResultPage shows a run's result pages and
 * reuses one page object per page kind for the hooks' life. The hooks own every view and page they
 * make.
 */
#include "drill_engine/drill_factory.h"

#include "drill_engine/builder_event.h"
#include "drill_engine/event_view.h"
#include "drill_engine/exam_event.h"
#include "drill_engine/exerc_info_view.h"
#include "drill_engine/html_message_event.h"
#include "drill_engine/intro_keys_event.h"
#include "drill_engine/keyboard_event.h"
#include "drill_engine/new_keys_event.h"
#include "drill_engine/message_event.h"
#include "drill_engine/older_keyboard_kinds.h"
#include "drill_engine/text_block_event.h"
#include "drill_engine/text_event.h"
#include "drill_engine/top_ten_view.h"
#include "drill_engine/pipe_game.h"
#include "drill_engine/wiz_result_view.h"
#include "drill_engine/wordtris_event.h"
#include "drill_engine/bubbles_event.h"
#include "drill_engine/abc_event.h"
#include "drill_engine/cloud_game.h"
#include "drill_engine/cloud_race_game.h"
#include "drill_engine/test_event.h"
#include "program_settings/program_settings.h"
#include "typing_test/test_folders.h"
#include "typing_data/user.h"
#include "course_model/event_loader.h"
#include "workspace/workspace.h"

#include <QProcessEnvironment>
#include <QSet>
#include <QTimer>

namespace drill_engine {

namespace {

// The text drills: typed from a text, timed, ended by time or by the end of the text.
bool typingKind(const QString& kind)
{
    // Built once; the kinds are upper-case because callers pass upper-cased kinds.
    static const QSet<QString> kinds{QStringLiteral("TEXT"),     QStringLiteral("TEXT2"),
                                     QStringLiteral("PARAGRAPH"), QStringLiteral("PARAGRAPH2"),
                                     QStringLiteral("SENTENCE"), QStringLiteral("EXAM"),
                                     QStringLiteral("EXAMINTERNAL"),
                                     QStringLiteral("EXAM2"),    QStringLiteral("EASYEXAM")};
    return kinds.contains(kind);
}

// The keyboard drills: the on-screen keyboard and the hand show the next key.
bool keyboardKind(const QString& kind)
{
    return kind == QLatin1String("WORD2") || kind == QLatin1String("SENTENCE2") || kind == QLatin1String("KEY2")
           || kind == QLatin1String("KEYINTRO");
}

bool messageKind(const QString& kind)
{
    // MESSAGE has no branch of its own in createDrill: it reaches the final else and becomes a
    // TMessageEvent.
    return kind == QLatin1String("MESSAGE") || kind == QLatin1String("HTMLMESSAGE");
}

} // namespace

// The test story folder comes from the program settings when the workspace has them and stays
// empty otherwise; the user folder is derived from the process environment.
BookDrillHooks::BookDrillHooks(TBookFormEx& book, workspace::Workspace& workspace)
    : book_(book), workspace_(workspace)
{
    if (workspace.program)
        testStoryFolder = workspace.program->CustomStoryPath;
    testUserFolder = typing_test::perUserTestFolder(QProcessEnvironment::systemEnvironment());
}

BookDrillHooks::~BookDrillHooks() = default;

// Case-insensitive, so "text2" passes as TEXT2. It must list the same kinds createDrill builds,
// since createDrill returns nullptr for anything refused here.
bool BookDrillHooks::kindBuilt(const QString& kind)
{
    const QString upper = kind.toUpper();
    return typingKind(upper) || messageKind(upper) || keyboardKind(upper) || olderKeyboardKind(upper)
           || upper == QLatin1String("WORDTRIS") || upper == QLatin1String("BUBBLES") || upper == QLatin1String("ABC")
           || upper == QLatin1String("PIPEGAME") || upper == QLatin1String("CLOUDS")
           || upper == QLatin1String("CLOUDRACE") || upper == QLatin1String("TEST")
           || upper == QLatin1String("BUILDER");
}

std::unique_ptr<drill_run::TEvent> BookDrillHooks::createDrill(const course_model::TEventLoader& record,
                                                               const drill_run::DrillRunContext& context)
{
    // A null result tells the caller the kind is not one these hooks build.
    const QString kind = record.EventType.toUpper();
    if (!kindBuilt(kind))
        return nullptr;
    if (kind == QLatin1String("TEST"))
        return createTest(record, context);
    std::unique_ptr<drill_run::TEvent> drill;
    if (kind == QLatin1String("BUILDER")) {
        // The review runs its drills through these hooks while it lives:
        // its own view must outlast theirs.
        builderView_ = std::make_unique<TEventView>(book_, workspace_);
        // The builder is given these hooks, so its inner drills are created through createDrill.
        auto builder = std::make_unique<TBuilderEvent>(*builderView_, context, *this);
        builder->vDuration = record.VDuration;
        builder->KeyLevel = record.KeyLevel;
        drill = std::move(builder);
        builderView_->setDrill(drill.get());
        // When EventString is empty, the string comes from UpdateString on a copy, leaving the
        // caller's record untouched.
        course_model::TEventLoader line = record;
        drill->CreateEvent(record.EventString.isEmpty() ? line.UpdateString() : record.EventString.toString());
        if (onViewCreated)
            onViewCreated(*builderView_);
        return drill;
    }
    // Replacing view_ destroys the view of the drill made before it, which is why builder and test
    // drills keep their views apart.
    view_ = std::make_unique<TEventView>(book_, workspace_);
    // Older keyboard kinds are checked before any named branch.
    if (olderKeyboardKind(kind))
        drill = createOlderKeyboardDrill(kind, *view_, context);
    else if (kind == QLatin1String("TEXT"))
        drill = std::make_unique<TTextEvent>(*view_, context);
    else if (kind == QLatin1String("TEXT2"))
        drill = std::make_unique<TTextEvent2>(*view_, context);
    else if (kind == QLatin1String("EXAM") || kind == QLatin1String("EXAMINTERNAL"))
        drill = std::make_unique<TExamEvent>(*view_, context, kind == QLatin1String("EXAMINTERNAL"));
    else if (kind == QLatin1String("EXAM2"))
        drill = std::make_unique<TExamEvent2>(*view_, context);
    else if (kind == QLatin1String("EASYEXAM"))
        drill = std::make_unique<TEasyExamEvent>(*view_, context);
    else if (kind == QLatin1String("SENTENCE"))
        drill = std::make_unique<TSentenceEvent>(*view_, context);
    else if (kind == QLatin1String("PARAGRAPH"))
        drill = std::make_unique<TParagraphEvent>(*view_, context);
    else if (kind == QLatin1String("PARAGRAPH2"))
        drill = std::make_unique<TParagraphEvent2>(*view_, context);
    else if (kind == QLatin1String("WORD2"))
        drill = std::make_unique<TKeybRowEvent2>(*view_, context);
    else if (kind == QLatin1String("SENTENCE2"))
        drill = std::make_unique<TKeybSentenceEvent2>(*view_, context);
    else if (kind == QLatin1String("KEY2"))
        drill = std::make_unique<TNewKeysEvent2>(*view_, context);
    else if (kind == QLatin1String("KEYINTRO"))
        drill = std::make_unique<TIntroKeysEvent>(*view_, context);
    else if (kind == QLatin1String("WORDTRIS"))
        drill = std::make_unique<TWTrisEvent>(*view_, context);
    else if (kind == QLatin1String("BUBBLES"))
        drill = std::make_unique<TBubbles>(*view_, context);
    else if (kind == QLatin1String("ABC"))
        drill = std::make_unique<TABC>(*view_, context);
    else if (kind == QLatin1String("PIPEGAME"))
        drill = std::make_unique<TPipeGame>(*view_, context);
    else if (kind == QLatin1String("CLOUDS"))
        drill = std::make_unique<TCloudGame>(*view_, context);
    else if (kind == QLatin1String("CLOUDRACE"))
        drill = std::make_unique<TCloudRaceGame>(*view_, context);
    else if (kind == QLatin1String("HTMLMESSAGE"))
        drill = std::make_unique<THTMLMessageEvent>(*view_, context);
    else
        drill = std::make_unique<TMessageEvent>(*view_, context);
    view_->setDrill(drill.get());
    course_model::TEventLoader line = record;
    drill->CreateEvent(record.EventString.isEmpty() ? line.UpdateString() : record.EventString.toString());
    // Games play the record's own words when it brings some.
    if (auto* game = dynamic_cast<TCustomGameEvent*>(drill.get()); game && !record.CustomWordList.isEmpty())
        game->SetNewWordlist(record.CustomWordList);
    // Listeners are told only after CreateEvent, so they see the view with its drill already
    // built.
    if (onViewCreated)
        onViewCreated(*view_);
    return drill;
}

// The test runs its exam through these same hooks, which make the exam's
// view in view_: the test's own view is kept apart, alive while it runs.
std::unique_ptr<drill_run::TEvent> BookDrillHooks::createTest(const course_model::TEventLoader& record,
                                                              const drill_run::DrillRunContext& context)
{
    testView_ = std::make_unique<TEventView>(book_, workspace_);
    // Unlike the other kinds, the test's view is never passed to onViewCreated.
    TestEventSetting setting{book_, *this, reports, testStoryFolder, testUserFolder, onChooserShown};
    auto drill = std::make_unique<TTestEvent>(*testView_, context, std::move(setting));
    testView_->setDrill(drill.get());
    course_model::TEventLoader line = record;
    drill->CreateEvent(record.EventString.isEmpty() ? line.UpdateString() : record.EventString.toString());
    return drill;
}

// An onResultPage listener hears of every request. When a resultPage callback is set, it replaces
// the real pages entirely and its return is the result.
int BookDrillHooks::showResultPage(const drill_run::ResultPageRequest& request)
{
    if (onResultPage)
        onResultPage(request);
    if (resultPage)
        return resultPage(request);
    TCustomResultView* shown = nullptr;
    if (request.page == drill_run::ResultPage::ExerciseResult) {
        // One page object for the whole run, filled afresh before each showing.
        if (!exercisePage_)
            exercisePage_ = std::make_unique<TExercInfoView>(book_, workspace_);
        TExercInfoView& page = *exercisePage_;
        page.reports = reports;
        page.ResultItem = request.result;
        page.typedText = request.typedText;
        // The key level whose keys the drill studies.
        page.keylevel = unsigned(request.record && request.record->KeyLevel > 0 ? request.record->KeyLevel : 1);
        page.setGoals(request.goals);
        page.SetShowCancel(false);
        shown = &page;
    } else if (request.page == drill_run::ResultPage::TopTen) {
        if (!topTenPage_)
            topTenPage_ = std::make_unique<TTopTenView>(book_, workspace_);
        TTopTenView& page = *topTenPage_;
        page.ResultItem = request.result;
        page.Name = request.playerName;
        page.TopTenName = request.gameName;
        const typing_data::TUser* user = workspace_.learner.user.get();
        // The top-ten folder is topTenFolder when set, else the current user's data path, else
        // empty when the workspace has no user.
        page.dataFolder = !topTenFolder.isEmpty() ? topTenFolder : user ? user->folders().dataPath : QString();
        shown = &page;
    } else if (request.page == drill_run::ResultPage::ReviewWizard) {
        // Told the reviewed keys by the review drill before it ran.
        TWizResultView& page = reviewPage();
        page.ResultItem = request.result;
        page.SetAfterValues();
        shown = &page;
    } else {
        // Any other page kind shows nothing and returns 1.
        return 1;
    }
    // Polled from the page's own loop: the page may turn the loop while it
    // loads, and the listener wants it complete.
    QTimer notifier;
    // The zero-interval timer fires on each pass of the modal loop until the page reports
    // IsLoaded, then tells the listener once and stops. It lives on this stack, so it cannot fire
    // after ShowModal returns.
    if (onResultPageShown) {
        notifier.setInterval(0);
        QObject::connect(&notifier, &QTimer::timeout, [&] {
            if (!shown->IsLoaded())
                return;
            notifier.stop();
            onResultPageShown(request, *shown);
        });
        notifier.start();
    }
    // The modal run's return is the result of the request.
    return shown->ShowModal();
}

// Made on first use and kept, so the values the review drill set on it before running are still
// there when the result page shows.
TWizResultView& BookDrillHooks::reviewPage()
{
    if (!reviewPage_)
        reviewPage_ = std::make_unique<TWizResultView>(book_, workspace_);
    return *reviewPage_;
}

} // namespace drill_engine
