// The verification commands of the main window and their report window.
#include "course_model/contents.h"
#include "editor/app_form.h"
#include "editor/review_generator.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/node_path.h"

#include "support/platform/scripted_dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editor::TAppForm;
using editortest::Environment;
using editortest::Installation;

// Each test gets a started session over a fresh sample installation and a shown main window on it;
// the new-author dialog is turned off before the window is built, so no modal dialog interrupts
// these tests.
class VerifyCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp early, and Google Test then skips the test body, so no
        // test runs against a missing session or window.
        ASSERT_TRUE(install.ok);
        session = std::make_unique<EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start());
        session->newuser = false;   // no new-author settings dialog under these tests
        // The window is built only after start() has succeeded, so it is created over the loaded
        // course tree.
        form = std::make_unique<TAppForm>(*session);
        // The window gets a fixed size and is shown, so child windows and the real mouse events
        // sent in the double-click test have a mapped window to work on.
        form->resize(900, 600);
        form->show();
    }
    void TearDown() override
    {
        // form may still be null if an assertion in SetUp returned before it was built.
        if (form)
            form->hide();
    }

    Installation install;
    Environment env;
    // Members are destroyed in reverse order, so form goes before the session it was given by
    // reference, and both go before env and install.
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<TAppForm> form;
};

TEST_F(VerifyCommands, VerifyWaitsForASelectedCourseAndVerifyAllRestoresItsKeys)
{
    // With nothing selected, only the single-course command waits; verifying every course needs no
    // selection.
    EXPECT_FALSE(form->action("VerifyMaterial1")->isEnabled());
    EXPECT_TRUE(form->action("VerifyAllCourses1")->isEnabled());
    EXPECT_EQ(form->action("VerifyMaterial1")->text(), QStringLiteral("&Verify Study Material.."));
    EXPECT_EQ(form->action("VerifyAllCourses1")->text(), QStringLiteral("Verify All Courses"));

    // Selecting English 1.2 enables the single-course command and loads that course's studied
    // keys, "fj".
    form->selectNode(editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt:1.2")));
    EXPECT_TRUE(form->action("VerifyMaterial1")->isEnabled());
    ASSERT_EQ(session->G_thekeys, QStringLiteral("fj"));

    // The run has finished by the time trigger() returns: the checks that follow find the
    // completed text and a full gauge with no waiting.
    form->action("VerifyAllCourses1")->trigger();
    editor::TReviewGenerator* report = form->reviewGenerator();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(report->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Verify Course Material"));
    // 450 is the height of the full verification window; the review build below uses the shorter
    // 290.
    EXPECT_EQ(report->height(), 450);
    EXPECT_EQ(report->Label3->text(), QStringLiteral("Completed. Click Close to Exit"));
    EXPECT_EQ(report->Gauge1->value(), report->Gauge1->maximum());
    const QStringList log = report->logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.mid(log.size() - 3),
              (QStringList{"Test Finished", "Summary: 3 course(s) verified, 0 critical error(s), 0 warning(s)",
                           "No problems found"}));
    // The heading gives the verdict, not the last lesson verified.
    EXPECT_EQ(report->Label1->text(), QStringLiteral("Verified 3 course(s): no problems found"));
    // There is one "+ Analyzing: " line per course, three in the sample.
    EXPECT_EQ(log.filter(QStringLiteral("+ Analyzing: ")).size(), 3);
    // The keypad course was read last; the editor is back on English 1.2.
    EXPECT_EQ(session->G_thekeys, QStringLiteral("fj"));
    // Selecting the node again must not bring back the keypad keys left over from the last course
    // verified.
    form->selectNode(editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt:1.2")));
    EXPECT_EQ(session->G_thekeys, QStringLiteral("fj"));

    report->Close->click();
    EXPECT_FALSE(report->isVisible());
}

// Verifies only the keypad course, then saves the log through a scripted save dialog that answers
// with mylog.txt.
TEST_F(VerifyCommands, SaveLogPutsTheHeaderOnTopAndWritesCrLf)
{
    form->selectNode(editor_session::nodeForPath(session->tree(), QStringLiteral("keypad.cnt")));
    form->action("VerifyMaterial1")->trigger();
    editor::TReviewGenerator* report = form->reviewGenerator();
    ASSERT_NE(report, nullptr);
    const QString file = install.file(QStringLiteral("mylog.txt"));
    // The scripted dialogs hand this name to the next file dialog shown, which here is the one
    // opened by SaveLog.
    env.dialogs.pushFileName(file);
    report->SaveLog->click();

    ASSERT_FALSE(env.dialogs.shown().isEmpty());
    const platform::ScriptedDialogs::Shown& dialog = env.dialogs.shown().last();
    EXPECT_EQ(dialog.kind, platform::ScriptedDialogs::Shown::SaveFile);
    EXPECT_EQ(dialog.caption, QStringLiteral("Save LOG File"));
    // The fake clock stands at 27 April 2026.
    EXPECT_EQ(dialog.defaultName, QStringLiteral("Test Log 2026-04-27"));

    const QByteArray bytes = testsupport::readFile(file);
    // The saved file begins with the header lines added on save, each ending in CR LF.
    EXPECT_TRUE(bytes.startsWith("STUDY MATERIAL TEST LOG\r\nCoursewright 12.01 Build 900 Compiled 2026-04-27\r\n"
                                 "Test Completed: "))
        << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\n+ Analyzing 1 courses - ")) << bytes.toStdString();
    EXPECT_TRUE(bytes.endsWith("\r\nTest Finished\r\nSummary: 1 course(s) verified, 0 critical error(s), 0 "
                               "warning(s)\r\nNo problems found\r\n"))
        << bytes.toStdString();
    // Every line ends in CR LF: a bare LF followed by another LF would show up here, while an
    // empty CRLF line would not.
    EXPECT_FALSE(bytes.contains("\n\n"));

    // A second use puts the header on top again, chosen file or not.
    report->SaveLog->click();
    // No file name is queued for this second save, yet the log now holds the header twice.
    EXPECT_EQ(report->logLines().filter(QStringLiteral("STUDY MATERIAL TEST LOG")).size(), 2);
}

TEST_F(VerifyCommands, SaveLogReportsAFailedWrite)
{
    form->action("VerifyAllCourses1")->trigger();
    editor::TReviewGenerator* report = form->reviewGenerator();
    ASSERT_NE(report, nullptr);
    // The folder does not exist, so the write fails.
    env.dialogs.pushFileName(install.file(QStringLiteral("no/such/folder/log.txt")));
    report->SaveLog->click();
    ASSERT_FALSE(env.dialogs.shown().isEmpty());
    // The failure is reported as a message dialog, not as a file dialog.
    EXPECT_EQ(env.dialogs.shown().last().kind, platform::ScriptedDialogs::Shown::Message);
    EXPECT_TRUE(env.dialogs.shown().last().text.contains(QStringLiteral("could not be written")));
}

TEST_F(VerifyCommands, DoubleClickOnADrillLineSelectsThatDrill)
{
    // A course whose second drill has no file: one critical error at 1.1.2.
    install.dir.write(QStringLiteral("lessons/broken.cnt"),
                      "$description=Broken\r\n$version=7.0\r\n$language=eng\r\n$chapters=1\r\n\r\n"
                      "contents name=Broken\r\nbegin chapter\r\n chapter name=1;x\r\n new keys=fj\r\n"
                      " begin exercise\r\n   type=x\r\n"
                      "    EVENT=WORD2;1;fj jf\r\n"
                      "    EVENT=WORD2;1;FILE:missing.txt\r\n"
                      " end exercise\r\nend chapter\r\n");
    // Reloading the course list picks up broken.cnt, making four courses in all.
    form->ReloadCourselist1Click();
    form->selectNode(editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt:1.2")));
    form->action("VerifyAllCourses1")->trigger();
    editor::TReviewGenerator* report = form->reviewGenerator();
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->Label1->text(), QStringLiteral("Verified 4 course(s): 1 critical error(s), 0 warning(s)"));
    const QStringList log = report->logLines();
    EXPECT_EQ(log.last(), QStringLiteral("Summary: 4 course(s) verified, 1 critical error(s), 0 warning(s)"));
    // The line index is used below as a block number, which relies on each log line being one
    // block of the Progress editor.
    const int line = int(log.indexOf(QStringLiteral("- Drill 1.1.2 FATAL ERROR: Missing Text FILE:missing.txt")));
    ASSERT_GE(line, 0);

    // A real double click on that line of the log.
    const QTextBlock block = report->Progress->document()->findBlockByNumber(line);
    // The cursor is put on that line and scrolled into view, so its rectangle lies inside the
    // viewport when the click is sent.
    QTextCursor cursor(block);
    report->Progress->setTextCursor(cursor);
    report->Progress->ensureCursorVisible();
    // The click lands 4 pixels right of the cursor's centre, on the line's text.
    const QPoint at = report->Progress->cursorRect(cursor).center() + QPoint(4, 0);
    // The event goes to the viewport, which is the widget that receives mouse input for a
    // QPlainTextEdit.
    QTest::mouseDClick(report->Progress->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(editor_session::pathOfNode(session->selectedNode), QStringLiteral("broken.cnt:1.1.2"));
    EXPECT_EQ(session->selectionKind, editor_session::nkDrill);

    // A line that names no drill changes nothing.
    report->chooseLogLine(0);
    EXPECT_EQ(editor_session::pathOfNode(session->selectedNode), QStringLiteral("broken.cnt:1.1.2"));

    // A drill no longer in the tree is said in the window.
    QFile::remove(install.file(QStringLiteral("lessons/broken.cnt")));
    // After the reload the tree no longer holds broken.cnt, but the old log line still names its
    // drill.
    form->ReloadCourselist1Click();
    report->chooseLogLine(line);
    EXPECT_EQ(report->Label3->text(), QStringLiteral("Drill broken.cnt:1.1.2 is not in the course tree"));
}

} // namespace

// Builds the review database for the selected course in the shorter window, which has no log
// controls and offers only Close.
TEST_F(VerifyCommands, TheReviewBuildRunsInTheShortWindowAndEndsWithCloseOnly)
{
    // Like single-course verification, the build waits for a selected course.
    EXPECT_FALSE(form->action("GenerateWizardDatabase1")->isEnabled());
    EXPECT_EQ(form->action("GenerateWizardDatabase1")->text(), QStringLiteral("Update Review &Wizard Database.."));
    form->selectNode(editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt:1.2")));
    ASSERT_TRUE(form->action("GenerateWizardDatabase1")->isEnabled());

    form->action("GenerateWizardDatabase1")->trigger();
    editor::TReviewGenerator* report = form->reviewGenerator();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    // At 290 pixels high the log label is hidden and saving the log is turned off.
    EXPECT_EQ(report->height(), 290);
    EXPECT_FALSE(report->LogLabel->isVisible());
    EXPECT_FALSE(report->SaveLog->isEnabled());
    EXPECT_TRUE(report->Close->isEnabled());
    EXPECT_EQ(report->Gauge1->value(), 100);
    EXPECT_EQ(report->CourseFile->text(), session->currentCourse->Name);
    EXPECT_EQ(report->Label3->text(), QStringLiteral("Database creation completed. Click Close to Exit"));
    // The build writes a .wzd file and a .hdr file next to the course file in lessons/.
    EXPECT_TRUE(QFileInfo::exists(install.file(QStringLiteral("lessons/english.wzd"))));
    EXPECT_TRUE(QFileInfo::exists(install.file(QStringLiteral("lessons/english.hdr"))));

    // The lessons are walked from the last to the first.
    const QStringList log = report->logLines();
    // The pattern matches "Chapter", two spaces and a number. With 15 such lines the first must
    // read "Chapter  14" and the last "Chapter  0".
    const QStringList chapters = log.filter(QRegularExpression(QStringLiteral("^Chapter  \\d+$")));
    ASSERT_FALSE(chapters.isEmpty());
    EXPECT_EQ(chapters.first(), QStringLiteral("Chapter  ") + QString::number(chapters.size() - 1));
    EXPECT_EQ(chapters.last(), QStringLiteral("Chapter  0"));
    // The editor stays on the selected course's keys.
    EXPECT_EQ(session->G_thekeys, QStringLiteral("fj"));

    // A verification afterwards has its full window back.
    form->action("VerifyMaterial1")->trigger();
    // The same report window is reused, so its height, log label and save button must be set back
    // for the verification.
    EXPECT_EQ(report->height(), 450);
    EXPECT_TRUE(report->LogLabel->isVisible());
    EXPECT_TRUE(report->SaveLog->isEnabled());
}
