#include "drill_harness.h"

#include "drill_harness_options.h"
#include "harness_keys.h"
#include "harness_lesson.h"
#include "harness_builder.h"
#include "harness_dump.h"
#include "harness_frames.h"
#include "harness_output.h"
#include "harness_preview.h"
#include "report_hook.h"
#include "harness_result_page.h"
#include "harness_run.h"
#include "harness_top_ten.h"
#include "harness_typing_test.h"

#include "course_model/contents.h"
#include "course_model/duration_percent.h"
#include "course_model/event_loader.h"
#include "drill_engine/book_form.h"
#include "drill_engine/choose_text_view.h"
#include "drill_engine/builder_event.h"
#include "drill_engine/builder_view.h"
#include "drill_engine/debug_log.h"
#include "drill_engine/drill_factory.h"
#include "drill_engine/editor_preview.h"
#include "drill_engine/event_view.h"
#include "drill_engine/exerc_info_form.h"
#include "drill_engine/exerc_info_view.h"
#include "drill_engine/top_ten_form.h"
#include "drill_engine/top_ten_view.h"
#include "drill_engine/wiz_result_view.h"
#include "drill_engine/form_view.h"
#include "drill_engine/game_event.h"
#include "drill_engine/older_keyboard_event.h"
#include "drill_run/run_log.h"
#include "drill_run/timed_event.h"
#include "editor_session/editor_session.h"
#include "editor_session/node_path.h"
#include "editor_session/preview_plan.h"
#include "platform/clock.h"
#include "platform/gui/fakes/scripted_modal_runner.h"
#include "platform/random.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/result_item.h"
#include "typing_data/results.h"
#include "typing_data/user.h"

#include "workspace/workspace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <optional>

namespace coursewright {

namespace {

// Puts a workspace's part back as it was when the run ends.
template <class T>
struct RestoredOnExit {
    T& part;
    const T saved = part;
    ~RestoredOnExit() { part = saved; }
};

QString scriptText(const QString& keys)
{
    if (keys.isEmpty())
        return {};
    QFile file(keys);
    if (QFileInfo(keys).isFile() && file.open(QIODevice::ReadOnly))
        return QString::fromUtf8(file.readAll());
    return keys;
}

void fail(const QString& message)
{
    std::fprintf(stderr, "coursewright: %s\n", qPrintable(message));
}

// The picture and the control list, taken once: at the end of the script
// while the page still shows, or just before a page that ends unloads.
class Snapshot {
public:
    Snapshot(drill_engine::TBookFormEx& book, bool dump, const QString& shotPath, const PageGrabber& grabber)
        : book_(book), dump_(dump), shotPath_(shotPath), grabber_(grabber)
    {
    }

    void take()
    {
        if (taken_)
            return;
        taken_ = true;
        QApplication::processEvents();
        if (!shotPath_.isEmpty()) {
            if (const std::optional<QSize> size = grabber_.save(book_, shotPath_))
                printLine(QStringLiteral("shot=%1 %2x%3").arg(shotPath_).arg(size->width()).arg(size->height()));
            else
                ok_ = false;
        }
        if (dump_)
            dumpControls(&book_);
    }
    bool ok() const { return ok_; }

private:
    drill_engine::TBookFormEx& book_;
    bool dump_;
    QString shotPath_;
    const PageGrabber& grabber_;
    bool taken_ = false;
    bool ok_ = true;
};

// What the exercise result page says, for checking from a shell.
void printResultPage(drill_engine::TExercInfoView& page)
{
    const drill_engine::TTextResultViewStg* f = page.form();
    if (!f)
        return;
    printLine(QStringLiteral("result title: ") + (page.book() ? page.book()->Title() : QString()));
    printLine(QStringLiteral("result status: %1 | %2").arg(f->StatusTitle->text(), f->StatusLbl->text()));
    printLine(QStringLiteral("result figures: %1 | %2 | %3 | %4")
                  .arg(f->DurationLbl->text(), f->SpeedLbl->text(), f->ErrorsLbl->text(), f->NetSpeedLbl->text()));
    printLine(QStringLiteral("result comments: %1 | %2 | %3 | %4")
                  .arg(f->DurationCommentLbl->text(), f->SpeedCommentLbl->text(), f->AccuracyCommentLbl->text(),
                       f->NetSpeedCommentLbl->text()));
    printLine(QStringLiteral("result keys: ") + page.DiffKeysList);
    for (QLabel* tip : f->TipLabels)
        if (tip->isVisible())
            printLine(QStringLiteral("result tip: ") + tip->text());
    if (f->CommentLbl->isVisible())
        printLine(QStringLiteral("result comment: ") + f->CommentLbl->text());
}

void printTopTenPage(drill_engine::TTopTenView& page)
{
    const drill_engine::TTopTenViewStg* f = page.form();
    if (!f)
        return;
    for (int i = 0; i < drill_engine::TTopTenViewStg::kRows; ++i)
        printLine(QStringLiteral("top ten %1: %2 | %3 | %4")
                      .arg(i + 1)
                      .arg(f->Names[i]->text(), f->Points[i]->text(), f->Dates[i]->text()));
    printLine(QStringLiteral("top ten place=%1 name box %2")
                  .arg(page.Place)
                  .arg(f->NameBox->isHidden() ? QStringLiteral("hidden") : QStringLiteral("at row ") + QString::number(page.Place)));
}

QWidget* keyTarget(drill_engine::TBookFormEx& book)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == &book ? focus : &book;
}

// The course a run belongs to: --course, else the first one loaded.
course_model::TContents* courseFor(editor_session::EditorSession& session, const QString& id)
{
    for (const auto& course : session.ContList)
        if (id.isEmpty() || course->VCourseID.compare(id, Qt::CaseInsensitive) == 0)
            return course.get();
    return nullptr;
}

bool applyPolicy(settings::TDynamicSettings* policy, const QList<QPair<QString, QString>>& values)
{
    for (const auto& [key, value] : values)
        if (!policy || policy->SetSetting(key, value) < 0) {
            fail(QStringLiteral("the policy value %1 cannot be set").arg(key));
            return false;
        }
    return true;
}

} // namespace

int runDrillHarness(const QStringList& args, workspace::Workspace& ws, const PageGrabber& grabber)
{
    HarnessOptions options;
    QString error;
    if (!parseHarnessOptions(args, &options, &error)) {
        std::fprintf(stderr, "coursewright: %s\n%s", qPrintable(error), qPrintable(harnessUsage()));
        return 2;
    }
    // Relative names are the caller's: the session moves to the installation.
    const QString shotPath = options.shotFile.isEmpty() ? QString() : QFileInfo(options.shotFile).absoluteFilePath();
    const QString resultShotPath =
        options.resultShotFile.isEmpty() ? QString() : QFileInfo(options.resultShotFile).absoluteFilePath();
    const QString builderShotPath =
        options.builderShotFile.isEmpty() ? QString() : QFileInfo(options.builderShotFile).absoluteFilePath();
    const QString script = scriptText(options.keys);
    const QString pagesDir = options.pagesDir.isEmpty() ? QString() : QFileInfo(options.pagesDir).absoluteFilePath();
    TypingTestHarnessOptions& typingTest = options.typingTest;
    for (QString* path : {&typingTest.dialogShot, &typingTest.messageShots})
        if (!path->isEmpty())
            *path = QFileInfo(*path).absoluteFilePath();
    for (QString& file : typingTest.files)
        file = QFileInfo(file).absoluteFilePath();

    // The script's clock: it starts at the present moment (results get a
    // true date) and moves only with the script.
    platform::FakeClock clock;
    clock.setTickCount(1000000);
    clock.setNow(platform::toDayNumber(QDateTime::currentDateTime()));
    ScriptFrameWaker frameWaker(clock);
    HarnessDialogs dialogs(options.answers);
    dialogs.setFiles(typingTest.files);
    typingTest.dark = options.dark;
    dialogs.setMessageShots(typingTest.messageShots, options.dark);
    // The typing test's dialog is answered from the command line; the others
    // as an offscreen run answers them.
    platform::ScriptedModalRunner testDialogs(
        [&typingTest, &grabber](QDialog& dialog) { return answerTestDialog(dialog, typingTest, grabber); });
    platform::ScopedModalRunner useTestDialogs(&testDialogs);
    platform::FixedSeedRandom seeded(quint32(qMax(0, options.seed)));
    // The script's services stand in for the workspace's while the run lasts.
    RestoredOnExit<platform::Services> restoredServices{ws.services};
    ws.services.clock = &clock;
    ws.services.dialogs = &dialogs;
    if (options.seed >= 0)
        ws.services.random = &seeded;
    // The layout of the key script: KORVALA_XKB_LAYOUT or "us", never the desktop's.
    platform::XkbLayoutService layouts;
    platform::ScopedKeyboardLayouts useLayouts(&layouts);
    if (options.capsLock)
        layouts.setCapsLock(true);
    // Reports from the result pages are drawn into preview windows that the
    // offscreen run closes at once; what was drawn is printed.
    PreviewReportHook reportHook(ws);
    reportHook.onReport = [](const QString& caption, int pages, const QString& error) {
        if (error.isEmpty())
            std::printf("report: %s pages=%d\n", qPrintable(caption), pages);
        else
            std::printf("report failed: %s\n", qPrintable(error));
        std::fflush(stdout);
    };
    // The drills' debug lines go to the debug log when it is on.
    drill_run::RunLog runLog;
    if (drill_engine::debugLogSink().enabled())
        runLog.write = [](const QString& line) { drill_engine::DebugLog(line); };
    RealTickBlocker realTicks;

    // The script is checked before anything starts (against the learner's
    // layout once it is loaded, when one is given).
    KeyPlayer check(layouts, clock, {}, {});
    if (options.keyboardFile.isEmpty() && !check.load(script, &error)) {
        fail(QStringLiteral("the key script: ") + error);
        return 2;
    }

    editor_session::EditorSession session(ws);
    if (!session.start())
        return session.exitCode() ? session.exitCode() : 1;
    if (!applyPolicy(ws.settings.PolicySettings.get(), options.policy))
        return 2;
    if (!options.keyboardFile.isEmpty()) {
        // Which drills of a course are active depends on the layout the
        // course is read with, so the courses are read again on it.
        if (!editor_session::loadPreviewKeyboard(session, options.keyboardFile)) {
            fail(QStringLiteral("no keyboard layout %1").arg(options.keyboardFile));
            return 2;
        }
        if (!session.reloadAllCourses())
            return 1;
        if (!check.load(script, &error)) {
            fail(QStringLiteral("the key script: ") + error);
            return 2;
        }
    }
    PrintedSounds sounds(ws.sounds);

    if (!options.previewPath.isEmpty()) {
        // The editor's Preview brings its own book window.
        QPointer<drill_engine::TBookFormEx> previewBook;
        auto bookShown = [&previewBook] { return previewBook.data(); };
        QStringList clicks = options.clicks;
        KeyPlayer player(
            layouts, clock,
            [bookShown]() -> QWidget* { return bookShown() ? keyTarget(*bookShown()) : nullptr; },
            [bookShown] {
                drill_engine::TFormView* shown = bookShown() ? bookShown()->currentView() : nullptr;
                auto* view = dynamic_cast<drill_engine::TEventView*>(shown);
                if (view)
                    if (auto* timed = dynamic_cast<drill_run::TTimedEvent*>(view->drill()))
                        timed->FireTimer();
            },
            [bookShown, &clicks](int) {
                if (clicks.isEmpty() || !bookShown()) {
                    fail(QStringLiteral("a click without a --click control"));
                    return;
                }
                const QString name = clicks.takeFirst();
                auto* button = bookShown()->findChild<QAbstractButton*>(name);
                const bool shown = button && button->isVisible() && button->isEnabled();
                printLine(QStringLiteral("click %1%2").arg(name, shown ? QString() : QStringLiteral(": not shown")));
                if (shown)
                    button->click();
            });
        player.load(script, &error);
        PreviewHarnessOptions previewOptions;
        previewOptions.nodePath = options.previewPath;
        previewOptions.keyboardFile = options.keyboardFile;
        previewOptions.resultClick = options.resultClick;
        previewOptions.pagesDir = pagesDir;
        previewOptions.dark = options.dark;
        previewOptions.dump = options.dump;
        previewOptions.grabber = grabber;
        previewOptions.reports = &reportHook;
        previewOptions.runLog = runLog;
        const int code = runHarnessPreview(session, player, previewOptions, previewBook);
        session.close();
        return code;
    }

    drill_engine::TBookFormEx book(ws.texts);
    drill_engine::PreviewGuard guard(ws);
    guard.setBook(book);
    QString logo;
    if (settings::TDynamicSettings* policy = ws.settings.PolicySettings.get())
        logo = policy->GetSettingSS(QStringLiteral("MenuLogoFile"));
    drill_engine::applyEditorPreviewSettings(book, logo);
    if (options.dark)
        book.SetDarkMode(true);
    // Menu items of the command line take the place of the preview's own.
    if (!options.menu.isEmpty())
        book.MenuDestroy();
    for (const auto& [name, caption] : std::as_const(options.menu))
        book.AddMenuItem(name, caption);
    book.show();
    QApplication::processEvents();

    Snapshot snapshot(book, options.dump, shotPath, grabber);
    drill_engine::BookDrillHooks hooks(book, ws);
    hooks.reports = &reportHook;
    // A made-up result, or a run whose results are not kept, shows and fills
    // copies of the learner's top-ten lists: the learner's own stay as they are.
    std::optional<ScratchTopTen> scratchTopTen;
    if (!options.resultPage.isEmpty() || !options.saveResults) {
        const typing_data::TUser* learner = ws.learner.user.get();
        scratchTopTen.emplace(learner ? learner->folders().dataPath : QString());
        if (scratchTopTen->folder().isEmpty()) {
            fail(QStringLiteral("no private folder for the top-ten lists"));
            return 1;
        }
        hooks.topTenFolder = scratchTopTen->folder();
    }
    hooks.onChooserShown = [&typingTest, &snapshot](drill_engine::TChooseTextView& page) {
        answerChooser(page, typingTest, [&snapshot] { snapshot.take(); });
    };
    hooks.onResultPage = [](const drill_run::ResultPageRequest& request) {
        printLine(QStringLiteral("result page: ") + resultPageName(request));
    };
    hooks.onResultPageShown = [&book, &options, &grabber, resultShotPath](const drill_run::ResultPageRequest&,
                                                                 drill_engine::TCustomResultView& page) {
        QApplication::processEvents();
        if (auto* exercise = dynamic_cast<drill_engine::TExercInfoView*>(&page))
            printResultPage(*exercise);
        if (auto* topTen = dynamic_cast<drill_engine::TTopTenView*>(&page))
            printTopTenPage(*topTen);
        if (auto* review = dynamic_cast<drill_engine::TWizResultView*>(&page))
            printReviewResultPage(*review);
        if (!resultShotPath.isEmpty()) {
            if (grabber.save(book, resultShotPath))
                printLine(QStringLiteral("result shot=%1").arg(resultShotPath));
        }
        for (const QString& name : options.resultPresses) {
            auto* pressed = book.findChild<QAbstractButton*>(name);
            const bool pressable = pressed && pressed->isVisible() && pressed->isEnabled();
            printLine(QStringLiteral("result press %1%2").arg(name, pressable ? QString() : QStringLiteral(": not shown")));
            if (pressable)
                pressed->click();
        }
        auto* button = book.findChild<QAbstractButton*>(options.resultClick);
        const bool shown = button && button->isVisible() && button->isEnabled();
        printLine(QStringLiteral("result click %1%2").arg(options.resultClick, shown ? QString() : QStringLiteral(": not shown")));
        if (shown)
            button->click();
        else
            page.SetCloseResult(1);
    };
    QStringList clicks = options.clicks;
    auto click = [&book, &clicks](int) {
        if (clicks.isEmpty()) {
            fail(QStringLiteral("a click without a --click control"));
            return;
        }
        const QString name = clicks.takeFirst();
        auto* button = book.findChild<QAbstractButton*>(name);
        const bool shown = button && button->isVisible() && button->isEnabled();
        printLine(QStringLiteral("click %1%2").arg(name, shown ? QString() : QStringLiteral(": not shown")));
        if (shown)
            button->click();
    };
    KeyPlayer player(
        layouts, clock, [&book] { return keyTarget(book); },
        [&hooks, &book] {
            // The drill lives while its view is shown.
            drill_engine::TEventView* view = hooks.lastView();
            if (view && book.currentView() == view)
                if (auto* timed = dynamic_cast<drill_run::TTimedEvent*>(view->drill()))
                    timed->FireTimer();
        },
        click);
    player.nextWake = [&frameWaker] { return frameWaker.msUntilDue(); };
    player.wake = [&frameWaker] { frameWaker.fire(); };
    player.load(script, &error);

    if (options.emptyBook) {
        book.SetTurnedOn(!options.turnedOff);
        book.SetMenuVisible(true);
        while (!player.done())
            player.step();
        snapshot.take();
        return snapshot.ok() ? 0 : 1;
    }

    if (!options.resultPage.isEmpty()) {
        // The sample difficult keys stand in for the learner's for this run only.
        RestoredOnExit<typing_data::DifficultKeySets> learnerKeys{ws.difficultKeys};
        ws.difficultKeys = typing_data::DifficultKeySets();
        seedSampleDifficultKeys(ws.difficultKeys.active());
        // The sample keys are the studied ones for this run only.
        typing_data::TUser* user = ws.learner.user.get();
        const QStringList levels = user ? user->KeyLevelList : QStringList();
        if (user)
            user->KeyLevelList = {QStringLiteral("abcdefks")};
        typing_data::TResultItem result;
        drill_run::ResultPageRequest request;
        if (!makeSampleResult({options.resultPage, options.result}, result, request, &error)) {
            fail(error);
            return 2;
        }
        const int code = hooks.showResultPage(request);
        printLine(QStringLiteral("page code=%1").arg(code));
        if (user)
            user->KeyLevelList = levels;
        session.close();
        return 0;
    }

    // The drill: a course node, or a line of its own.
    course_model::TContents* course = courseFor(session, options.course);
    if (!options.course.isEmpty() && !course) {
        fail(QStringLiteral("no course %1").arg(options.course));
        return 2;
    }
    drill_run::DrillRunContext context{ws};
    context.programSettings = session.programSettings();
    context.runLog = runLog;
    context.frameWaker = &frameWaker;
    course_model::TEventLoader line;
    course_model::TEventLoader* record = &line;
    if (!options.drillPath.isEmpty()) {
        const QString path = (course ? course->PureFileName : QString()) + u':' + options.drillPath;
        const QModelIndex node = course ? editor_session::nodeForPath(session.tree(), path) : QModelIndex();
        if (!node.isValid()) {
            fail(QStringLiteral("no drill %1").arg(path));
            return 2;
        }
        session.select(node);
        if (!session.currentDrill) {
            fail(QStringLiteral("%1 is not a drill").arg(path));
            return 2;
        }
        record = session.currentDrill;
        context.course = session.currentCourse;
        context.lesson = session.currentLesson;
        context.exercise = session.currentExercise;
    } else {
        line.CreateFromString(options.line);
        // A line on its own counts its minutes, as an exercise does when it loads.
        if (line.VDuration > 0)
            line.VDuration = course_model::secondsOfMinutes(line.VDurationRatio);
        context.course = options.course.isEmpty() ? nullptr : course;
        if (context.course)
            line.CourseID = context.course->VCourseID;
    }
    if (context.course)
        context.progress = &context.course->vBookMark;
    if (context.progress && !options.drillPath.isEmpty()) {
        // The learner's bookmark stands at the drill that runs (the opening
        // HTML pages of an exercise number themselves from it).
        context.progress->Chapter = record->GetChapterNumber();
        context.progress->Exercise = record->GetExerciseNumber();
        context.progress->Event = record->EventNumber;
    }
    record->SaveResults = options.saveResults;

    int refusals = options.refuseClose;
    std::optional<typing_data::TResultItem> filled;
    hooks.onViewCreated = [&](drill_engine::TEventView& view) {
        view.HandleEnter = options.handleEnter;
        if (auto* game = dynamic_cast<drill_engine::TCustomGameEvent*>(view.drill()); game && options.trace)
            game->trace = [](const QString& line) { printLine(line); };
        if (auto* review = dynamic_cast<drill_engine::TBuilderEvent*>(view.drill())) {
            if (options.trace)
                review->trace = [](const QString& line) { printLine(line); };
            // The choice page is answered from inside its own loop, once it shows.
            review->onPageShown = [&](drill_engine::TBuilderView& page) {
                QTimer::singleShot(0, &book, [&options, &book, &grabber, builderShotPath, shown = &page] {
                    answerBuilderPage(*shown, options, book, grabber, builderShotPath);
                });
            };
        }
        // The older keyboard drills tell what they show after every key.
        if (auto* keyboardDrill = dynamic_cast<drill_engine::TCustomKeyboardEvent*>(view.drill()))
            keyboardDrill->onShown = [](const QString& line) { printLine(QStringLiteral("shown: ") + line); };
        drill_engine::TSimpleCloseEvent drillQuery = view.OnCloseQuery;
        view.OnCloseQuery = [&refusals, drillQuery](bool& cancel) {
            if (refusals > 0) {
                --refusals;
                cancel = true;
                printLine(QStringLiteral("close refused"));
                return;
            }
            if (drillQuery)
                drillQuery(cancel);
        };
        view.onUnloaded = [&filled, &view, &options] {
            if (view.drill())
                filled = view.drill()->result();
            // A lesson runs drill after drill: each tells its result as it ends.
            if (!options.lessonPath.isEmpty())
                printLine(filled ? resultLine(*filled) : QStringLiteral("result: none"));
        };
    };
    QObject::connect(&book, &drill_engine::TBookFormEx::viewClosing, &book, [&snapshot, &book] {
        // The review's choice page has its own picture (--builder-shot); --shot is of its drill.
        if (!dynamic_cast<drill_engine::TBuilderView*>(book.currentView()))
            snapshot.take();
    });

    // A page is new once the one before closed.
    bool drillPrinted = false;
    QObject::connect(&book, &drill_engine::TBookFormEx::viewClosing, &book, [&drillPrinted] { drillPrinted = false; });

    // The script plays inside the page's own loop, one step per turn.
    QTimer stepper;
    stepper.setInterval(0);
    QObject::connect(&stepper, &QTimer::timeout, [&] {
        // A page becomes the book's current one before it loads; a key it got
        // while loading would be lost (the lesson page's Return among them).
        if (!book.currentView() || !book.currentView()->IsLoaded())
            return;   // between pages
        if (dynamic_cast<drill_engine::TCustomResultView*>(book.currentView()))
            return;   // result pages are answered by --result-click
        if (dynamic_cast<drill_engine::TChooseTextView*>(book.currentView()))
            return;   // the typing test's chooser by --test
        if (dynamic_cast<drill_engine::TBuilderView*>(book.currentView()))
            return;   // the review's choice page is answered by --builder
        // The lesson's own pages are printed as the lesson shows them; its
        // drills are printed here, so that the run shows how far it got.
        if (!options.lessonPath.isEmpty() && !drillPrinted) {
            drillPrinted = true;
            if (dynamic_cast<drill_engine::TEventView*>(book.currentView()))
                printLine(harnessPageLine(*book.currentView()));
        }
        if (!player.done()) {
            player.step();
            return;
        }
        stepper.stop();
        snapshot.take();
        // Nobody is left to press a key: end the page as the Exit button would.
        book.currentView()->SetExitModal(true);
    });
    stepper.start();

    typing_data::TUser* user = ws.learner.user.get();
    const int resultsBefore = user ? user->Results->count() : 0;
    const qint64 studiedBefore = user ? user->GetSettingI64(QStringLiteral("TimeStudied")) : 0;
    if (!options.lessonPath.isEmpty()) {
        // A whole lesson, as the preview runs it.
        const QStringList numbers = options.lessonPath.split(u'.');
        bool lessonOk = false, exerciseOk = numbers.size() == 1;
        const int lessonNumber = numbers.value(0).toInt(&lessonOk);
        const int exercise = numbers.size() == 2 ? numbers[1].toInt(&exerciseOk) : 1;
        if (!course || numbers.size() > 2 || !lessonOk || !exerciseOk || lessonNumber < 1
            || lessonNumber > int(course->Chapters.size())) {
            stepper.stop();
            fail(QStringLiteral("no lesson %1 (give --course and --lesson L or L.E)").arg(options.lessonPath));
            return 2;
        }
        // The lesson runs as the editor's Preview runs it: from its node,
        // selected (which gives the learner the exercise's key level, what
        // its drills introduce and study), on the course's layout.
        session.select(editor_session::nodeForPath(session.tree(), course->PureFileName + u':' + options.lessonPath));
        const editor_session::PreviewPlan plan = editor_session::planPreview(session);
        if (options.keyboardFile.isEmpty() && !plan.keyboardFile.isEmpty()
            && !editor_session::loadPreviewKeyboard(session, plan.keyboardFile)) {
            stepper.stop();
            fail(QStringLiteral("no keyboard layout %1").arg(plan.keyboardFile));
            return 2;
        }
        context.course = course;
        context.progress = &course->vBookMark;
        LessonHarnessOptions lessonOptions;
        lessonOptions.exercise = exercise;
        lessonOptions.saveResults = options.saveResults;
        lessonOptions.dump = options.dump;
        lessonOptions.pagesDir = pagesDir;
        lessonOptions.grabber = grabber;
        runHarnessLesson(*course, *course->Chapters[size_t(lessonNumber - 1)], context, hooks, book, lessonOptions);
        stepper.stop();
        const bool saved = user && user->Results->count() > resultsBefore;
        printLine(QStringLiteral("saved=%1").arg(saved ? QStringLiteral("yes") : QStringLiteral("no")));
        session.close();
        return 0;
    }
    drill_run::TEventLdr runner(context, hooks);
    const int close = runner.Execute(*record);
    stepper.stop();

    printLine(QStringLiteral("close=%1").arg(close));
    printLine(filled ? resultLine(*filled) : QStringLiteral("result: none"));
    const bool saved = user && user->Results->count() > resultsBefore;
    printLine(QStringLiteral("saved=%1").arg(saved ? QStringLiteral("yes") : QStringLiteral("no")));
    // A review's stored record is the one that says it was a review.
    if (saved && record->EventType.compare(QLatin1String("BUILDER"), Qt::CaseInsensitive) == 0)
        for (int i = resultsBefore; i < user->Results->count(); ++i)
            printLine(QStringLiteral("stored ") + resultLine(user->Results->at(i)));
    if (options.capsLock)
        printLine(QStringLiteral("capslock=%1").arg(layouts.capsLockOn() ? QStringLiteral("on") : QStringLiteral("off")));
    if (user)
        printLine(QStringLiteral("TimeStudied=%1 (+%2)")
                      .arg(user->GetSettingI64(QStringLiteral("TimeStudied")))
                      .arg(user->GetSettingI64(QStringLiteral("TimeStudied")) - studiedBefore));
    session.close();
    return snapshot.ok() ? 0 : 1;
}

} // namespace coursewright
