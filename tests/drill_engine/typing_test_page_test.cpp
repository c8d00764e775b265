// The typing test's pages in a book window: the chooser's duration, its
// preferred and locked test, an empty library, the learner's results with
// their reports, deleting; the custom test dialog's rules and messages;
// the drill's named mode.
#include "book_fixture.h"
#include "drill_line_run.h"
#include "support/drill_engine/recording_reports.h"

#include "drill_engine/choose_text_form.h"
#include "drill_engine/choose_text_view.h"
#include "drill_engine/customize_test_form.h"
#include "drill_engine/test_event.h"
#include "drill_engine/test_results_list.h"
#include "platform/gui/fakes/scripted_modal_runner.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"
#include "typing_data/result_item.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "typing_test/test_pack.h"
#include "typing_test/typing_test.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {

using drill_engine::TChooseTextView;
using drill_engine::TTestViewStg;

// Written ahead of kText in every .exm file that addTest makes, and expected back at the head of
// the .exm file the dialog saves.
const QByteArray kBom("\xEF\xBB\xBF");
// Longer than the dialog's 20-character minimum, so tests that use it pass the text check.
const QByteArray kText("The quick brown fox jumps over the lazy dog near the bank of the river.");

class TypingTestPageTest : public ::testing::Test {
protected:
    TypingTestPageTest()
    {
        // The expected captions and messages below are the texts loaded from this folder; Load
        // returns 0 when it succeeds.
        fx.isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        EXPECT_EQ(fx.isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        QString error;
        // The page reads and writes learner settings and results through this user, so it must
        // exist before the page is shown.
        fx.isolation.ws.learner.user = typing_data::TUser::createNewUser(
            fx.isolation.ws.userContext(typing_data::UserFolders::inFolder(fx.isolation.root.path())),
            QStringLiteral("Ann"), &error);
        // A borrowed pointer; ws.learner.user keeps ownership for the fixture's lifetime.
        user = fx.isolation.ws.learner.user.get();
        EXPECT_TRUE(user) << error.toStdString();
        // Two separate folders: addTest writes into stories unless told otherwise, and mine stays
        // empty, so every listed test comes from stories.
        stories = QDir(fx.isolation.root.path()).filePath(QStringLiteral("Texts"));
        mine = QDir(fx.isolation.root.path()).filePath(QStringLiteral("mine"));
        QDir().mkpath(stories);
        QDir().mkpath(mine);
        page.CustomStories = stories;
        page.perUserFolder = mine;
    }

    // A test of the custom-story folder with these definition lines.
    void addTest(const QString& base, const QByteArray& lines, const QString& folder = {})
    {
        // An empty folder argument means the custom-story folder.
        const QDir dir(folder.isEmpty() ? stories : folder);
        // Each test is a pair: the .exi holds the definition lines as given, and the .exm holds
        // kBom plus kText.
        QFile exi(dir.filePath(base + QStringLiteral(".exi")));
        ASSERT_TRUE(exi.open(QIODevice::WriteOnly));
        exi.write(lines);
        QFile exm(dir.filePath(base + QStringLiteral(".exm")));
        ASSERT_TRUE(exm.open(QIODevice::WriteOnly));
        exm.write(kBom + kText);
    }

    // Each call builds a fresh TDynamicSettings from a new file, so an earlier policy does not
    // carry over into this one.
    void setPolicy(const QByteArray& lines)
    {
        // Lines must be key=value pairs ending in CRLF, to match the section header written ahead
        // of them.
        const QString path = fx.isolation.root.write(QStringLiteral("policy.dyn"), "[General]\r\n" + lines);
        fx.isolation.kv->PolicySettings = std::make_unique<settings::TDynamicSettings>();
        ASSERT_EQ(fx.isolation.kv->PolicySettings->SetFileSettings(path, -4), 1);
        ASSERT_EQ(fx.isolation.kv->PolicySettings->LoadSetting(), 1);
    }

    // Shows the chooser; `check` runs while it is up, then it is cancelled.
    int show(const std::function<void(TTestViewStg&)>& check)
    {
        // The check runs inside the modal loop, so the form and page fields it reads are those of
        // the loaded page.
        return showThen([&] {
            check(*page.form());
            // The close result ends ShowModal; without it show would not return.
            page.SetCloseResult(2);
        });
    }
    // Shows the chooser; `step` runs once it has loaded.
    int showThen(const std::function<void()>& step)
    {
        // ShowModal blocks in its own loop, so a zero-interval timer started just before it is how
        // the step gets to run inside that loop, once per turn until the page reports it has
        // loaded.
        QTimer poll;
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!page.IsLoaded())
                return;   // the page may turn the loop while it loads
            // Stopped before the step runs, so the step runs once even if it clicks buttons that
            // turn the loop again.
            poll.stop();
            step();
        });
        poll.start();
        return page.ShowModal();
    }

    // Every result gets gross 250, net 200 and accuracy 97, and Duration is typing + 5, e.g.
    // typing 45 gives a 50-second duration and 125 gives 130. Format "TEST" marks a typing test;
    // other formats, like "TEXT", are not listed as tests.
    typing_data::TResultItem* addResult(const QString& name, double date, int typing, const QString& format = "TEST")
    {
        // NextID makes UniqueID, and with it IDName, distinct for every added result, so GetResult
        // finds this one.
        typing_data::TResultItem r(user->Results->NextID());
        r.DataFormat = format;
        r.IDFormat = QStringLiteral("NAME");
        r.IDName = QStringLiteral("TEST") + QString::number(r.UniqueID);
        r.TestName = name;
        r.DateTime = date;
        r.TypingTime = typing;
        r.Duration = typing + 5;
        r.GrossSpeed = 250;
        r.NetSpeed = 200;
        r.Accuracy = 97;
        user->Results->AddResult(r);
        // r is local, so the pointer returned is the copy stored in Results.
        return user->Results->GetResult(r.IDName);
    }

    // Declared before page, which keeps references to fx.book and fx.isolation.ws: fx is built
    // first and destroyed last.
    booktest::BookFixture fx;
    typing_data::TUser* user = nullptr;
    QString stories, mine;
    TChooseTextView page{*fx.book, fx.isolation.ws};
};

TEST_F(TypingTestPageTest, DurationFollowsTheTestsTimeTheLearnersChoiceAndTheLock)
{
    // Rules the cases pin: a Time above 0 wins over the stored choice; Time=0 shows the stored
    // choice, or "Your choice" and 0 minutes without one; no Time line shows "Your choice" even
    // with a stored 20; Time.locked disables the list.
    struct Case {
        const char* lines;
        const char* stored;   // the learner's "TTestTime"
        const char* shown;
        bool enabled;
        int minutes;
    } cases[] = {
        {"Name=A\r\nTime=0\r\n", "", "Your choice", true, 0},
        {"Name=A\r\nTime=0\r\nTime.locked=1\r\n", "", "Your choice", false, 0},
        {"Name=A\r\nTime=0\r\n", "10 min.", "10 min.", true, 10},
        {"Name=A\r\nTime=5\r\n", "10 min.", "5 min.", true, 5},
        {"Name=A\r\nTime=5\r\nTime.locked=1\r\n", "", "5 min.", false, 5},
        {"Name=A\r\n", "20 min.", "Your choice", true, 0},
    };
    for (const Case& c : cases) {
        // Each case rewrites the same Text1 pair, so the library holds a single test, and that
        // test is the selected one.
        addTest(QStringLiteral("Text1"), c.lines);
        // An empty string stands for no stored choice.
        user->SetSetting(QStringLiteral("TTestTime"), QString::fromLatin1(c.stored));
        show([&](TTestViewStg& f) {
            EXPECT_EQ(f.DurationList->currentText(), QLatin1String(c.shown)) << c.lines;
            EXPECT_EQ(f.DurationList->isEnabled(), c.enabled) << c.lines;
            EXPECT_EQ(page.time, c.minutes) << c.lines;
            EXPECT_EQ(page.VFileName, "Text1");
        });
    }
}

TEST_F(TypingTestPageTest, TypedDurationsAreParsedAndTheChoiceIsStored)
{
    addTest(QStringLiteral("Text1"), "Name=A\r\nTime=0\r\n");
    show([&](TTestViewStg& f) {
        // A leading number is read and the rest dropped ("45 minutes" gives 45), spaces are
        // trimmed, a text with no number gives 0, and 500 is held to 200.
        const QList<QPair<QString, int>> typed{{"45 minutes", 45}, {"500", 200}, {"abc", 0}, {" 7 ", 7}, {"30 min.", 30}};
        for (const auto& [text, minutes] : typed) {
            f.DurationList->setEditText(text);
            EXPECT_EQ(page.time, minutes) << text.toStdString();
        }
        // Set last, after the loop, so the stored value checked below comes from this text and not
        // from a loop entry.
        f.DurationList->setEditText(QStringLiteral("20 min."));
    });
    // The list's text is the learner's choice next time.
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("TTestTime")), "20 min.");
}

TEST_F(TypingTestPageTest, PreferredTestIsSelectedAndItsLockFixesTheList)
{
    // Three tests named "Test Text1" to "Test Text3"; without a preference the page would not pick
    // Text3.
    for (const char* base : {"Text1", "Text2", "Text3"})
        addTest(QString::fromLatin1(base), QByteArray("Name=Test ") + base + "\r\nTime=0\r\n");
    // The setting holds the file name with its .exi extension, and the page matches it against the
    // base name Text3.
    user->SetSetting(QStringLiteral("PreferredTest"), QStringLiteral("Text3.exi"));
    show([&](TTestViewStg& f) {
        EXPECT_EQ(page.VFileName, "Text3");
        EXPECT_EQ(page.TestName, "Test Text3");
        ASSERT_GE(f.TextList->currentRow(), 0);
        EXPECT_EQ(f.TextList->currentItem()->text(), "Test Text3");
        EXPECT_TRUE(f.TextList->isEnabled());
    });
    // The policy lock still selects the preferred test, but disables the list so the learner
    // cannot pick another.
    setPolicy("PreferredTest.locked=1\r\n");
    show([&](TTestViewStg& f) {
        EXPECT_EQ(page.VFileName, "Text3");
        EXPECT_FALSE(f.TextList->isEnabled());
    });
}

// No addTest and no addResult: the folders are empty, so NoStories is set and every action but
// adding is off.
TEST_F(TypingTestPageTest, EmptyLibraryAndNoResultsLeaveNothingToPress)
{
    show([&](TTestViewStg& f) {
        EXPECT_TRUE(page.NoStories);
        EXPECT_EQ(f.TextList->count(), 0);
        for (QWidget* w : std::initializer_list<QWidget*>{f.TextList, f.DurationList, f.DeleteBtn, f.OKBtn,
                                                          f.DiplomaBtn, f.ResultBtn, f.BetaReportBtn})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // Adding stays available, as it is the only way to fill an empty library.
        EXPECT_TRUE(f.AddTextBtn->isEnabled());
        EXPECT_FALSE(f.ContinueBtn->isVisible());
        for (QLabel* l : {f.DurationLbl, f.GrossSpeedLbl, f.AccuracyLbl, f.NetSpeedLbl})
            EXPECT_EQ(l->text(), "-");
        EXPECT_EQ(f.Title1->text(), "Typing Tests");
        EXPECT_EQ(f.OKBtn->text(), "Start Test");
        EXPECT_EQ(fx.book->Title(), "Typing Test");
        // Enter starts nothing without a test.
        booktest::press(fx.book.get(), Qt::Key_Return);
        EXPECT_EQ(page.CloseResult(), 0);
    });
}

// The policy hides the add and delete controls, while a listed test still lets the learner start.
TEST_F(TypingTestPageTest, PolicyHidesAddingAndDeleting)
{
    addTest(QStringLiteral("Text1"), "Name=A\r\n");
    setPolicy("PreventStoryDeletion=1\r\nPreventStoryAdding=1\r\n");
    show([&](TTestViewStg& f) {
        EXPECT_FALSE(f.DeleteBtn->isVisible());
        EXPECT_FALSE(f.AddTextBtn->isVisible());
        EXPECT_FALSE(f.AddMenuBtn->isVisible());
        EXPECT_TRUE(f.OKBtn->isEnabled());
    });
}

TEST_F(TypingTestPageTest, CriteriaFollowTheCopyrightLine)
{
    addTest(QStringLiteral("Text1"),
            "Name=Office\r\ncopyright=(c) School\r\nMinAccuracy=95\r\nMinSpeed=20\r\nmustTypeAll=1\r\n"
            "PreventBackspace=1\r\n");
    addTest(QStringLiteral("Text2"), "Name=Plain\r\nMinGrossSpeed=30\r\n");
    show([&](TTestViewStg& f) {
        page.selectTest(QStringLiteral("Text1"));
        EXPECT_EQ(f.Copyright->text(), "(c) School (minimum accuracy 95%) (net speed 20 WPM)");
        EXPECT_EQ(page.acc, "95");
        EXPECT_EQ(page.netsp, "20");
        // A criterion missing from the .exi reads "0", as MinGrossSpeed does here.
        EXPECT_EQ(page.grsp, "0");
        EXPECT_EQ(page.typeall, "1");
        EXPECT_EQ(page.preventbs, "1");
        page.selectTest(QStringLiteral("Text2"));
        EXPECT_EQ(f.Copyright->text(), "(gross speed 30 WPM)");
        EXPECT_EQ(page.acc, "0");
        // MinSpeed is kept in netsp and MinGrossSpeed in grsp; mustTypeAll=1 gives "1".
        EXPECT_EQ(page.typeall, "2");   // empty: the text repeats, need not be typed whole
    });
}

TEST_F(TypingTestPageTest, ResultsAreTheLearnersTestsNewestFirstWithTheirReports)
{
    // Four results, but two are listed: the "TEXT" drill is not a test, and "Too short", with 9
    // seconds of typing, is left out too.
    addResult(QStringLiteral("Old test"), 46000.5, 125);
    // The larger DateTime is newer, so this result is row 0 and its figures fill the labels first.
    addResult(QStringLiteral("New test"), 46010.5, 45);
    addResult(QStringLiteral("Too short"), 46020.5, 9);
    addResult(QStringLiteral("A text drill"), 46030.5, 300, QStringLiteral("TEXT"));
    drill_engine::RecordingReports reports;
    // The recorder notes each report call as a string and keeps the last result handed over; it
    // outlives the show call that uses it.
    page.reports = &reports;
    // The call strings expected at the end are those made under this policy.
    setPolicy("DisablePrintReport=1\r\nDisablexxPDF=1\r\n");
    show([&](TTestViewStg& f) {
        ASSERT_EQ(f.ResultList->count(), 2);
        EXPECT_TRUE(f.ResultList->item(0)->text().startsWith("New test;"));
        // 50 seconds of the drill: seconds; 130: two minutes; 250 cpm are 50 WPM.
        EXPECT_EQ(f.DurationLbl->text(), "50 sec");
        EXPECT_EQ(f.GrossSpeedLbl->text(), "50 WPM");
        EXPECT_EQ(f.AccuracyLbl->text(), "97%");
        EXPECT_EQ(f.NetSpeedLbl->text(), "40 WPM");
        // Row 1 is "Old test": 125 + 5 gives 130 seconds, which shows as two minutes.
        f.ResultList->setCurrentRow(1);
        EXPECT_EQ(f.DurationLbl->text(), "2 min");
        // The reports take the selected row, so the diploma gets "Old test", not the newest
        // result.
        f.DiplomaBtn->click();
        ASSERT_TRUE(reports.lastResult);
        EXPECT_EQ(reports.lastResult->TestName, "Old test");
        f.ResultBtn->click();
        f.BetaReportBtn->click();
    });
    // One call per button, in the order the buttons were clicked.
    EXPECT_EQ(reports.calls, (QStringList{"diploma 1 0", "results 1 1", "assessment 1 0"}));
}

TEST_F(TypingTestPageTest, DeletingAsksFirstAndRemovesBothFiles)
{
    addTest(QStringLiteral("Text1"), "Name=Keep me\r\n");
    // Answers are used in order: the first delete is declined, the second is confirmed.
    fx.isolation.dialogs.pushAnswer(platform::mrNo);
    fx.isolation.dialogs.pushAnswer(platform::mrYes);
    show([&](TTestViewStg& f) {
        f.DeleteBtn->click();
        // Declining keeps both the list entry and the files.
        EXPECT_EQ(f.TextList->count(), 1);
        f.DeleteBtn->click();
        // Confirming removes the only test, which leaves nothing to start.
        EXPECT_EQ(f.TextList->count(), 0);
        EXPECT_FALSE(f.OKBtn->isEnabled());
    });
    const QStringList messages = fx.isolation.dialogs.messages();
    ASSERT_EQ(messages.size(), 2);
    // The confirmation names the test by its Name line, not by its file name.
    EXPECT_EQ(messages[0], "Do you want to delete this test?\nKeep me");
    EXPECT_EQ(fx.isolation.dialogs.shown()[0].buttons, platform::MsgButtons::YesNo);
    // Deleting removes both halves of the pair, the definition and the text.
    EXPECT_FALSE(QFile::exists(QDir(stories).filePath("Text1.exi")));
    EXPECT_FALSE(QFile::exists(QDir(stories).filePath("Text1.exm")));
}

TEST_F(TypingTestPageTest, ImportedPackIsListedAndCountedInABox)
{
    typing_test::CustomTestFields fields;
    fields.name = QStringLiteral("Packed test");
    fields.text = QString::fromLatin1(kText);
    const QString zip = QDir(fx.isolation.root.path()).filePath(QStringLiteral("pack.zip"));
    // Builds a zip holding a single test from the name and text; the export time does not matter
    // to this test.
    ASSERT_TRUE(typing_test::exportTestPack(fields, zip, QDateTime::currentDateTime()).ok);
    // Answers the open-file dialog that the import item shows.
    fx.isolation.dialogs.pushFileName(zip);
    show([&](TTestViewStg& f) {
        EXPECT_EQ(f.TextList->count(), 0);
        f.ImportPackItem->trigger();
        ASSERT_EQ(f.TextList->count(), 1);
        EXPECT_EQ(f.TextList->item(0)->text(), "Packed test");
        EXPECT_TRUE(page.VFileName.isEmpty());   // the learner picks one of the new tests
    });
    const QList<platform::ScriptedDialogs::Shown>& shown = fx.isolation.dialogs.shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].text, "Select a ZIP file to import");
    // The count in the box matches the one test in the pack.
    EXPECT_EQ(shown[1].text, "1 test(s) imported successfully.\nPlease select a test from list and click Start.");
    EXPECT_EQ(shown[1].icon, platform::MsgIcon::Information);
}

TEST_F(TypingTestPageTest, StartingHandsTheChoiceAndContinuingTheStoredPlace)
{
    addTest(QStringLiteral("Text1"), "Name=Harbour\r\nTime=2\r\n");
    // A stored place for Text1 is what makes the Continue button appear.
    user->SetSetting(QStringLiteral("StoryPointer_Text1"), 42);
    // Clicking Continue closes the chooser with 1, as starting does.
    EXPECT_EQ(showThen([&] {
                  EXPECT_TRUE(page.form()->ContinueBtn->isVisible());
                  page.form()->ContinueBtn->click();
              }),
              1);
    EXPECT_TRUE(page.Continue);
    // Time=2 from the .exi, since it is above 0.
    EXPECT_EQ(page.time, 2);
    EXPECT_EQ(page.VFileName, "Text1");
    EXPECT_EQ(page.VFilePath, stories);
    // The stored place for Text1 is handed on as the current test's pointer.
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("CurrentTestPointer")), "42");
}

TEST(TestResultsList, LinesAndShortenedNames)
{
    // A workspace without a book window: testResultLine only needs the loaded texts.
    testsupport::TestWorkspace isolation;
    isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
    ASSERT_EQ(isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    struct Case {
        int seconds;
        const char* duration;
    } cases[] = {{0, "0 sec"}, {59, "59 sec"}, {60, "1 min"}, {89, "1 min"}, {90, "2 min"}, {600, "10 min"}};
    for (const Case& c : cases) {
        typing_data::TResultItem r;
        r.TestName = QStringLiteral("Name; with semicolon");
        r.Duration = c.seconds;
        r.GrossSpeed = 123;
        r.NetSpeed = 100;
        r.Accuracy = 88;
        // Fields are separated by ';', so a ';' in the name becomes ',' to keep six fields; the
        // numbers are printed as stored, and accuracy is followed by "% ".
        const QStringList fields = drill_engine::testResultLine(r, nullptr, isolation.texts).split(u';');
        ASSERT_EQ(fields.size(), 6);
        EXPECT_EQ(fields[0], "Name, with semicolon");
        EXPECT_EQ(fields[1], "-");   // no date
        EXPECT_EQ(fields[2], QLatin1String(c.duration)) << c.seconds;
        EXPECT_EQ(fields[3], "123");
        EXPECT_EQ(fields[4], "88% ");
        EXPECT_EQ(fields[5], "100");
    }
    // A fixed font, so the 135-pixel limit checked below means the same on every run.
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
    EXPECT_EQ(drill_engine::shortenedTestName(QStringLiteral("Short"), metrics), "Short");
    const QString longName = QStringLiteral("A very long typing test name that never fits");
    // A name too wide is cut to a prefix of itself no wider than 135 pixels, and ".." is added to
    // it.
    const QString cut = drill_engine::shortenedTestName(longName, metrics);
    EXPECT_TRUE(cut.endsWith(".."));
    EXPECT_LE(metrics.horizontalAdvance(cut.chopped(2)), 135);
    EXPECT_TRUE(longName.startsWith(cut.chopped(2)));
    // The dark mode keeps white on blue for the selection and lightens the rest.
    EXPECT_EQ(drill_engine::TestResultsDelegate::groundColor(true, false), QColor(0, 0, 0x84));
    EXPECT_EQ(drill_engine::TestResultsDelegate::textColor(false, false), QColor(Qt::black));
    EXPECT_EQ(drill_engine::TestResultsDelegate::groundColor(false, true), QColor(0x1E, 0x1E, 0x1E));
    EXPECT_EQ(drill_engine::TestResultsDelegate::textColor(false, true), QColor(0xE0, 0xE0, 0xE0));
}

TEST(TestEvent, NamesAndTheExamLine)
{
    // The folder is dropped for both '\' and '/' separators, and so is everything from the first
    // dot: "a.b.exi" gives "a". A name without a dot stays as it is.
    const QList<QPair<QString, QString>> names{{"harbour.exi", "harbour"},
                                               {"C:\\Tests\\office.EXM", "office"},
                                               {"/usr/share/tests/a.b.exi", "a"},
                                               {"plain", "plain"}};
    for (const auto& [parameter, name] : names)
        EXPECT_EQ(drill_engine::namedTestOf(parameter), name) << parameter.toStdString();
    drill_engine::TestExamPlan plan;
    plan.source = QStringLiteral("FILE:/t/Text1.exm");
    plan.grossMinimum = "0";
    plan.accuracyMinimum = "95";
    plan.netMinimum = "20";
    plan.typeAll = "1";
    // The expected line fixes the order of the plan's fields after the event name, so any change
    // to that order shows here.
    EXPECT_EQ(plan.examLine(), "Event=EXAMINTERNAL;0;FILE:/t/Text1.exm;False;0;95;0;20;1");
}

TEST(TestEvent, MissingNamedTestCancelsAndSwitchesTestsOff)
{
    booktest::BookFixture fx;
    QString error;
    fx.isolation.ws.learner.user = typing_data::TUser::createNewUser(
        fx.isolation.ws.userContext(typing_data::UserFolders::inFolder(fx.isolation.root.path())), QStringLiteral("Bo"),
        &error);
    typing_data::TUser* user = fx.isolation.ws.learner.user.get();
    ASSERT_TRUE(user) << error.toStdString();
    // Switched on first, so that switching it off can be seen.
    user->SetSetting(QStringLiteral("Test.Enabled"), true);
    // The event names a test file that is in neither folder: the story folder is the empty root,
    // and "mine" is never created.
    course_model::TEventLoader record(QStringLiteral("EVENT=TEST;5;nowhere.exi"));
    drill_engine::BookDrillHooks hooks(*fx.book, fx.isolation.ws);
    hooks.testStoryFolder = fx.isolation.root.path();
    hooks.testUserFolder = QDir(fx.isolation.root.path()).filePath(QStringLiteral("mine"));
    drill_run::DrillRunContext context{fx.isolation.ws};
    drill_run::TEventLdr runner(context, hooks);
    // Execute returns 0 for the cancelled test, and no result is recorded.
    EXPECT_EQ(runner.Execute(record), 0);
    EXPECT_TRUE(fx.isolation.dialogs.messages().join('|').contains(
        "The typing test files are not available, test cancelled (nowhere.EXI)"))
        << fx.isolation.dialogs.messages().join('|').toStdString();
    EXPECT_FALSE(user->GetSettingBo(QStringLiteral("Test.Enabled")));
    EXPECT_EQ(user->Results->count(), 0);
}

// The custom test dialog, run through a scripted modal runner.
class CustomizeTestFormTest : public ::testing::Test {
protected:
    CustomizeTestFormTest()
    {
        folder = QDir(isolation.root.path()).filePath(QStringLiteral("tests"));
        QDir().mkpath(folder);
    }
    // Runs the dialog; `answer` fills and presses it and gives the dialog's code.
    std::unique_ptr<typing_test::TtypingTest> run(const std::function<int(drill_engine::TCustomizeTestForm&)>& answer)
    {
        // The runner calls answer instead of running a real modal loop, and answer's return value
        // stands as the dialog's code.
        platform::ScriptedModalRunner runner([&](QDialog& d) {
            // A reference dynamic_cast throws std::bad_cast if the dialog shown is not the custom
            // test form.
            return answer(dynamic_cast<drill_engine::TCustomizeTestForm&>(d));
        });
        // Installs the runner for this scope only; it must be in place before ShowDialog, and is
        // removed when run returns.
        platform::ScopedModalRunner use(&runner);
        drill_engine::TCustomizeTestForm form(isolation.ws);
        // The saved test, or null when nothing was added.
        return form.ShowDialog(folder);
    }
    testsupport::TestWorkspace isolation;
    QString folder;
};

TEST_F(CustomizeTestFormTest, DefaultsAndEnableRules)
{
    run([](drill_engine::TCustomizeTestForm& f) {
        EXPECT_EQ(f.windowTitle(), "Create Custom Typing Test");
        EXPECT_EQ(f.edName->text(), "A Typing Exam");
        EXPECT_EQ(f.edAuthor->text(), "Korvala");
        EXPECT_EQ(f.seMinWpm->value(), 25);
        EXPECT_EQ(f.seAccuracy->value(), 95);
        EXPECT_EQ(f.seTimeLimit->value(), 5);
        EXPECT_TRUE(f.cbOfficial->isChecked());
        EXPECT_TRUE(f.rbNet->isChecked());
        // The kpm label is five times the WPM value: 25 gives 125, and 40 gives 200.
        EXPECT_EQ(f.lblKpm->text(), "125 kpm");
        EXPECT_EQ(f.btnSave->text(), "Add");
        // Pass limits off: their controls are off; a time limit: its controls are on.
        EXPECT_FALSE(f.seMinWpm->isEnabled());
        EXPECT_FALSE(f.seAccuracy->isEnabled());
        EXPECT_TRUE(f.seTimeLimit->isEnabled());
        f.cbPassLimits->setChecked(true);
        // No time limit disables both the limit and its lock, while pass limits enable the WPM and
        // accuracy boxes.
        f.cbNoTimeLimit->setChecked(true);
        EXPECT_TRUE(f.seMinWpm->isEnabled());
        EXPECT_FALSE(f.seTimeLimit->isEnabled());
        EXPECT_FALSE(f.cbLockTime->isEnabled());
        f.seMinWpm->setValue(40);
        EXPECT_EQ(f.lblKpm->text(), "200 kpm");
        // Reset restores every default, the pass-limits box and the 25 WPM among them.
        f.btnReset->click();
        EXPECT_FALSE(f.cbPassLimits->isChecked());
        EXPECT_EQ(f.seMinWpm->value(), 25);
        return int(QDialog::Rejected);
    });
}

TEST_F(CustomizeTestFormTest, ValidationMessagesKeepTheDialogOpen)
{
    const auto test = run([](drill_engine::TCustomizeTestForm& f) {
        // Each click checks one rule and stops at the first failure: no name, then no text, then
        // under 20 characters ("too short" has 9).
        f.edName->clear();
        f.btnSave->click();
        f.edName->setText(QStringLiteral("Mine"));
        f.btnSave->click();
        f.memoText->setPlainText(QStringLiteral("too short"));
        f.btnSave->click();
        // Export checks the text as Add does, so it gives the same message and writes no zip.
        f.btnExportZip->click();
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(test);
    EXPECT_EQ(isolation.dialogs.messages(),
              (QStringList{"Please enter a test name.", "Please enter some text for the typing test.",
                           "Test text must be at least 20 characters long.",
                           "Test text must be at least 20 characters long."}));
    EXPECT_EQ(isolation.dialogs.shown()[0].icon, platform::MsgIcon::Error);
    // No failed attempt leaves a file in the tests folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(CustomizeTestFormTest, AddSavesTheNextFreeTextNumberWithTheCopyright)
{
    // An existing Text1.exm, even an empty one, takes the number 1, so the new test becomes Text2.
    QFile existing(QDir(folder).filePath(QStringLiteral("Text1.exm")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const auto test = run([](drill_engine::TCustomizeTestForm& f) {
        f.copyright = QStringLiteral("Created by Ann 14.12.2026");
        f.edName->setText(QStringLiteral("  Speed check  "));
        // Curly quotes become straight ones and the long dash becomes "--" in the saved text.
        f.memoText->setPlainText(QString::fromUtf8("\u201CQuoted\u201D text \u2014 long enough for a test."));
        f.cbPassLimits->setChecked(true);
        // With pass limits on, gross speed stores the 25 WPM default as MinGrossSpeed and leaves
        // MinSpeed empty.
        f.rbGross->setChecked(true);
        f.btnSave->click();
        // Add sets the dialog's own result, which is handed back so ShowDialog sees it accepted.
        return f.result();
    });
    ASSERT_TRUE(test);
    EXPECT_EQ(test->Filename, "Text2");
    // The name is saved trimmed of its outer spaces.
    EXPECT_EQ(test->displayName(), "Speed check");
    EXPECT_EQ(test->value(QStringLiteral("MinGrossSpeed")), "25");
    EXPECT_EQ(test->value(QStringLiteral("MinSpeed")), "");
    EXPECT_EQ(test->value(QStringLiteral("userAdded")), "KVPro");
    EXPECT_EQ(test->copyrightLine(), "Created by Ann 14.12.2026");
    QFile text(QDir(folder).filePath(QStringLiteral("Text2.exm")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    EXPECT_EQ(text.readAll(), kBom + "\"Quoted\" text -- long enough for a test.");
}

TEST_F(CustomizeTestFormTest, ExportAsksWhereAndTellsTheOutcome)
{
    // The file chosen here is the answer the save dialog gets.
    const QString zip = QDir(isolation.root.path()).filePath(QStringLiteral("out/My_Test_Part_1.zip"));
    QDir().mkpath(QFileInfo(zip).path());
    isolation.dialogs.pushFileName(zip);
    run([](drill_engine::TCustomizeTestForm& f) {
        f.edName->setText(QStringLiteral("My Test: Part 1"));
        f.memoText->setPlainText(QString::fromLatin1(kText));
        f.btnExportZip->click();
        return int(QDialog::Rejected);
    });
    const QList<platform::ScriptedDialogs::Shown>& shown = isolation.dialogs.shown();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].kind, platform::ScriptedDialogs::Shown::SaveFile);
    EXPECT_EQ(shown[0].text, "Export Typing Test as ZIP");
    // The default name comes from the test name: spaces become underscores and the colon is
    // dropped.
    EXPECT_EQ(shown[0].defaultName, "My_Test_Part_1.zip");
    EXPECT_TRUE(shown[1].text.startsWith("Test exported successfully.\n")) << shown[1].text.toStdString();
    EXPECT_TRUE(QFile::exists(zip));
    // Exporting saves no test in the folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

TEST_F(CustomizeTestFormTest, ImportedDocumentFillsTheTextAndTheName)
{
    // The document starts with kBom and holds a long dash, to show both are handled on import.
    const QString document = isolation.root.write(QStringLiteral("Harbour_notes.txt"),
                                                  kBom + "A morning at the harbour \xE2\x80\x94 quiet and grey.");
    isolation.dialogs.pushFileName(document);
    isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
    ASSERT_EQ(isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    run([](drill_engine::TCustomizeTestForm& f) {
        f.btnImportFile->click();
        // kBom is dropped and the long dash becomes "--", as with typed text.
        EXPECT_EQ(f.memoText->toPlainText(), "A morning at the harbour -- quiet and grey.");
        // The name is the file's base name followed by " (imported)".
        EXPECT_EQ(f.edName->text(), "Harbour_notes (imported)");
        return int(QDialog::Rejected);
    });
    ASSERT_FALSE(isolation.dialogs.shown().isEmpty());
    EXPECT_EQ(isolation.dialogs.shown()[0].kind, platform::ScriptedDialogs::Shown::OpenFile);
    EXPECT_EQ(isolation.dialogs.shown()[0].text, "Import Document");
}

TEST_F(CustomizeTestFormTest, OffscreenAcceptAddsWhatTheDialogShows)
{
    // Accepted without Add, as an offscreen run answers: the defaults have no text.
    const auto test = run([](drill_engine::TCustomizeTestForm&) { return int(QDialog::Accepted); });
    // Accepting runs the Add checks: the default name passes, but the empty default text does not,
    // so nothing is saved.
    EXPECT_FALSE(test);
    EXPECT_EQ(isolation.dialogs.messages(), QStringList{"Please enter some text for the typing test."});
}

} // namespace
