// Tools "Export Lesson Plan..": enabled with a course, writes the plan and
// opens it with the desktop.
#include "editor/app_form.h"
#include "editor_session/editor_fixture.h"

#include "course_model/contents.h"

#include "support/scoped_env.h"
#include "toolbox/gui/shell_open.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenuBar>
#include <QTreeView>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Installed through ScopedShellOpener, it collects every URL the action asks the desktop to open
// and answers success, so the test sees which file would have been shown without launching
// anything; starting a detached process is always refused.
class RecordingOpener : public toolbox::ShellOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return true;
    }
    bool startDetached(const QString&, const QStringList&, const QString&) override { return false; }
    QList<QUrl> urls;
};

TEST(LessonPlanAction, WritesThePlanOfTheSelectedCourseAndOpensIt)
{
    editortest::Installation install;
    editortest::Environment env;
    testsupport::TempDir temp;
    // The plan goes into the system temporary folder, so pointing TMPDIR at the test's own folder
    // makes its location checkable and lets a later step swap in a folder that does not exist.
    testsupport::ScopedEnv tmpdir("TMPDIR", temp.path().toUtf8());
    RecordingOpener opener;
    toolbox::ScopedShellOpener scoped(&opener);
    editor_session::EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    session.newuser = false;   // no new-author settings dialog under this test
    editor::TAppForm form(session);
    QAction* plan = form.action(QStringLiteral("GenerateLessonPlan1"));
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->text(), "Export &Lesson Plan..");
    EXPECT_FALSE(plan->isEnabled()) << "no course selected yet";

    // Selecting the first tree row sets the session's current course, and that is what turns the
    // action on.
    const QModelIndex first = session.tree().index(0, 0);
    form.selectNode(first);
    ASSERT_NE(session.currentCourse, nullptr);
    EXPECT_TRUE(plan->isEnabled());
    plan->trigger();
    ASSERT_EQ(opener.urls.size(), 1);
    const QString file = opener.urls[0].toLocalFile();
    // The file lies directly in the temporary folder, not in a subfolder of it.
    EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(temp.path()).absoluteFilePath());
    const QByteArray bytes = testsupport::readFile(file);
    EXPECT_TRUE(bytes.startsWith("Korvala - LESSON PLAN "));
    // Plan lines are CRLF-separated, and the course name is compared as Latin-1 bytes.
    EXPECT_TRUE(bytes.contains("\r\nCOURSE: " + session.currentCourse->Name.toLatin1()));
    EXPECT_TRUE(env.dialogs.messages().isEmpty());

    // A temporary folder that is not there: a message and nothing opened.
    tmpdir.set(temp.file(QStringLiteral("gone")).toUtf8());
    plan->trigger();
    // The count stays at the single URL from the successful run.
    EXPECT_EQ(opener.urls.size(), 1);
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].startsWith("The lesson plan could not be written"));
    EXPECT_TRUE(QDir(install.path()).entryList({QStringLiteral("lessonplan-*")}).isEmpty())
        << "nothing written into the working folder instead";
}

} // namespace
