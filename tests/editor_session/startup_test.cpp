// The start-up sequence: what it loads, every way it ends, and the guard
// against a second editor.
#include "editor_session/editor_session.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "settings/kv_settings.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editor_session::EditorTexts;
using editortest::Environment;
using editortest::Installation;

// A first start on a fresh installation creates the editor's user, so newuser is set and the
// workstation's usage count starts at 1.
TEST(EditorStartup, LoadsEveryCourseAndCreatesTheEditorsUser)
{
    Installation install;
    ASSERT_TRUE(install.ok);
    Environment env;
    EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start()) << env.dialogs.messages().join('\n').toStdString();
    EXPECT_EQ(session.exitCode(), 0);
    EXPECT_TRUE(session.newuser);
    EXPECT_EQ(session.applicationTitle(), "Korvala Course Editor");

    // Directory order: names sorted ignoring case.
    ASSERT_EQ(session.ContList.size(), 3u);
    EXPECT_EQ(session.ContList[0]->PureFileName, "deutsch.cnt");
    EXPECT_EQ(session.ContList[1]->PureFileName, "english.cnt");
    EXPECT_EQ(session.ContList[2]->PureFileName, "keypad.cnt");
    EXPECT_EQ(session.tree().courseCount(), 3);
    const EditorSession::Counts counts = session.counts();
    EXPECT_EQ(counts.lessons, 21);   // "begin chapter" blocks: english 14, deutsch 4, keypad 3
    EXPECT_GT(counts.drills, counts.exercises);

    // The new user is created with KeyboardAutoDetect set to 1, and both the user file and the
    // workstation file are written.
    typing_data::TUser* user = env.ws.learner.user.get();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetSettingIn("KeyboardAutoDetect"), 1);
    ASSERT_NE(env.ws.learner.keyData, nullptr);
    EXPECT_TRUE(QFile::exists(install.file("Coursewright.usr")));
    EXPECT_TRUE(QFile::exists(install.file("coursewright.wks")));
    EXPECT_EQ(env.ws.settings.WorkstationSettings->GetSettingI64("UsageTimes"), 1);
    // The keyboard list starts with the "All keyboards" entry; the drill objectives list has seven
    // entries, the first being "n/a".
    EXPECT_EQ(session.courseKeyboards.first(), "All keyboards");
    EXPECT_EQ(session.courseKeyboards.last(), "Korvala Nexlan: Manager choice");
    EXPECT_EQ(session.drillObjectives.size(), 7);
    EXPECT_EQ(session.drillObjectives.first(), "n/a");
    EXPECT_TRUE(env.dialogs.messages().isEmpty()) << env.dialogs.messages().join('\n').toStdString();

    // Closing releases the user, so the second session below can start on the same workstation and
    // installation.
    session.close();
    EXPECT_EQ(env.ws.learner.user, nullptr);

    // The second start finds the user instead of creating it.
    EditorSession again(env.ws, install.options());
    ASSERT_TRUE(again.start());
    EXPECT_FALSE(again.newuser);
    // Each start counts one use: the second start brings UsageTimes to 2.
    EXPECT_EQ(env.ws.settings.WorkstationSettings->GetSettingI64("UsageTimes"), 2);
}

// Without any course file the start stops: one message box, a non-zero exit code and the same text
// logged with code -6123.
TEST(EditorStartup, NoCourseFileEndsWithError6123)
{
    Installation install;
    install.removeCourses();
    Environment env;
    EditorSession session(env.ws, install.options());
    EXPECT_FALSE(session.start());
    EXPECT_NE(session.exitCode(), 0);
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].contains("Contents file(s) *.CNT not available, program halted"));
    const QString log = QString::fromUtf8(testsupport::readFile(install.file("Errors.log")));
    EXPECT_TRUE(log.contains("#-6123  Contents file(s) *.CNT not available, program halted")) << log.toStdString();
}

// The guard holds for the same installation even with a separate environment: the second start
// fails before loading any course.
TEST(EditorStartup, SecondEditorIsToldTheFirstIsRunning)
{
    Installation install;
    Environment first;
    EditorSession running(first.ws, install.options());
    ASSERT_TRUE(running.start());
    {
        Environment second;
        EditorSession other(second.ws, install.options());
        EXPECT_FALSE(other.start());
        EXPECT_NE(other.exitCode(), 0);
        EXPECT_EQ(second.dialogs.messages(),
                  QStringList{"It appears another Coursewright is already running. Please close it first."});
        EXPECT_TRUE(other.ContList.empty());
    }
    // The first editor still holds its user and courses.
    ASSERT_NE(first.ws.learner.user, nullptr);
    EXPECT_EQ(running.ContList.size(), 3u);
    running.close();

    // Once the first has closed, an editor starts again.
    Environment third;
    EditorSession later(third.ws, install.options());
    EXPECT_TRUE(later.start()) << third.dialogs.messages().join('\n').toStdString();
}

// One start-up with files removed from a fresh installation, and how it must end.
struct FailureCase {
    const char* name;
    QStringList removed;        // files removed from the installation
    bool goesOn;                // the window still opens
    QString message;            // the start of the one message box shown
    QString logged;             // a text of the error log; empty for none
};

TEST(EditorStartup, FailuresEndOrGoOnAsTheyMust)
{
    // Missing policy.dyn alone is tolerated when coursewright.dyn is absent; a missing keyboard
    // file lets the window open but shows a #-500 box and logs the file as not found.
    const FailureCase cases[] = {
        {"no settings file", {"coursewright.dyn", "policy.dyn"}, false,
         "Neither Coursewright.dyn or POLICY.DYN not found", {}},
        {"policy.dyn alone is enough", {"coursewright.dyn"}, true, {}, {}},
        {"no language file", {"language.eng"}, false, "language.ENG not found", {}},
        {"no keyboard file", {"keyboards/qwerty.kbd"}, true, "#-500 ", "not found!"},
    };
    // Each case gets its own installation, so the files removed by one case are back for the next.
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        Installation install;
        for (const QString& name : c.removed)
            ASSERT_TRUE(QFile::remove(install.file(name)));
        Environment env;
        EditorSession session(env.ws, install.options());
        EXPECT_EQ(session.start(), c.goesOn);
        // The exit code is 0 exactly when the start goes on.
        EXPECT_EQ(session.exitCode() == 0, c.goesOn);
        const QStringList shown = env.dialogs.messages();
        // An empty message means no box at all may be shown, not only no matching one.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        } else {
            ASSERT_FALSE(shown.isEmpty());
            EXPECT_TRUE(shown[0].startsWith(c.message)) << shown[0].toStdString();
        }
        if (!c.logged.isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(install.errorLog()).contains(c.logged));
        }
    }
}

// A missing keyboard file still opens the window, but no course is loaded and the log names the
// full path of the file.
TEST(EditorStartup, MissingKeyboardOpensWithoutCoursesAndNamesTheFile)
{
    Installation install;
    ASSERT_TRUE(QFile::remove(install.file("keyboards/qwerty.kbd")));
    Environment env;
    EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    EXPECT_TRUE(session.keyboardMissing());
    EXPECT_TRUE(session.ContList.empty());
    const QString log = QString::fromUtf8(install.errorLog());
    EXPECT_TRUE(log.contains("#-500 ")) << log.toStdString();
    EXPECT_TRUE(log.contains("keyboard " + install.path() + "keyboards/qwerty.kbd not found!")) << log.toStdString();
    // Nothing is loaded: reloading does nothing, selecting nothing changes nothing.
    EXPECT_EQ(session.reload(), EditorSession::ReloadResult::Cancelled);
    EXPECT_EQ(session.select(QModelIndex()).kind, editor_session::nkCourse);
    EXPECT_EQ(session.currentCourse, nullptr);
}

// "EditorLang" filters courses by language, in any letter case; courses
// without a language always appear.
TEST(EditorStartup, EditorLanguageFilterIgnoresCase)
{
    // An empty EditorLang shows all three courses; keypad.cnt shows with any filter.
    struct Case {
        QString editorLang;
        QStringList shown;
    };
    const Case cases[] = {
        {"", {"deutsch.cnt", "english.cnt", "keypad.cnt"}},
        {"eng", {"english.cnt", "keypad.cnt"}},
        {"ENG", {"english.cnt", "keypad.cnt"}},
        {"Ger", {"deutsch.cnt", "keypad.cnt"}},
        {"fin", {"keypad.cnt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editorLang.toStdString());
        // The first session of each case creates the user and stores EditorLang in it; its scope
        // ends before the second session starts, which must read the setting back as g_activelang.
        Installation install;
        {
            Environment env;
            EditorSession first(env.ws, install.options());
            ASSERT_TRUE(first.start());
            env.ws.learner.user->SetSetting("EditorLang", c.editorLang);
        }
        Environment env;
        EditorSession session(env.ws, install.options());
        ASSERT_TRUE(session.start());
        EXPECT_EQ(session.g_activelang, c.editorLang);
        QStringList shown;
        for (const auto& course : session.ContList)
            shown << course->PureFileName;
        EXPECT_EQ(shown, c.shown);
        // The tree holds exactly the courses left after filtering.
        EXPECT_EQ(session.tree().courseCount(), c.shown.size());
    }
}

} // namespace

// An exercise of 19 drill lines: the author is told of the limit in the
// error box the editor shows other reading problems in, and every drill
// still reaches the tree.
TEST(EditorStartup, OverfullExerciseIsReportedAndReadWhole)
{
    // Drill lines are added to exercise 1.2 of the installed english.cnt before the session
    // starts.
    Installation install;
    ASSERT_TRUE(install.ok);
    const QString course = install.file(QStringLiteral("lessons/english.cnt"));
    QByteArray text = testsupport::readFile(course);
    // Exercise 1.2 has four drill lines; fifteen more after the fourth make 19.
    const QByteArray fourth = "    EVENT_QWERTY=NEWKEYS;0;FILE:english01024newkeys.txt;SPACE;2;2\r\n";
    // The fourth drill line occurs exactly once, so the replace below inserts the extra lines
    // once, right after it.
    ASSERT_EQ(text.count(fourth), 1);
    QByteArray extra;
    // Fifteen more lines after the four existing ones make 19 drill lines.
    for (int i = 0; i < 15; ++i)
        extra += "    EVENT=KEY2;1;fff jjj fjf jfj;SPACE;1;2\r\n";
    text.replace(fourth, fourth + extra);
    QFile out(course);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();

    Environment env;
    EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    // newuser is cleared as in the NodePath fixture, since the selection view otherwise asks for
    // the settings dialog.
    session.newuser = false;
    const QModelIndex exercise = editor_session::nodeForPath(session.tree(), QStringLiteral("english.cnt:1.2"));
    ASSERT_TRUE(exercise.isValid());
    session.select(exercise);
    bool told = false;
    // Every box shown is searched, since the overflow box is not required to be the first or only
    // one; it must carry the error icon.
    for (const platform::ScriptedDialogs::Shown& box : env.dialogs.shown())
        if (box.text == QLatin1String("Exercise object: overflow max 20 events")) {
            told = true;
            EXPECT_EQ(box.icon, platform::MsgIcon::Error);
        }
    EXPECT_TRUE(told);
    // All 19 drills still reach the tree as rows of the exercise.
    EXPECT_EQ(session.tree().rowCount(exercise), 19);
}
