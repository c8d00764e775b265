// The main window over a session: commands with and without courses, the
// tree's icons and the right click.
#include "editor/about_box.h"
#include "editor/app_form.h"
#include "editor_session/editor_fixture.h"

#include "course_model/contents.h"

#include <QAction>
#include <QBrush>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editor::TAppForm;
using editortest::Environment;
using editortest::Installation;

TEST(AppForm, NothingLoadedLeavesOnlyHarmlessCommandsEnabled)
{
    Installation install;
    // The keyboard file qwerty.kbd is removed from the installation copy before the session
    // starts. The commands below are then expected to be disabled.
    ASSERT_TRUE(QFile::remove(install.file("keyboards/qwerty.kbd")));
    Environment env;
    EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    session.newuser = false;   // no new-author settings dialog under this test
    TAppForm form(session);
    // The File and Edit menu handlers run before the enabled states are checked.
    form.File1Click();
    form.Edit1Click();
    for (const char* name : {"ReloadCourselist1", "FileSave1", "UndoChanges1", "EditCurrentCourse1", "FileNew1",
                             "FileNew2", "TestDrive1", "ArrowUp", "ArrowDown", "PopupNew1", "PopupDelete"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(form.action(name), nullptr);
        EXPECT_FALSE(form.action(name)->isEnabled());
    }
    // These commands need no loaded course and stay enabled.
    for (const char* name : {"FileOpen1", "FileExit1", "RunKorvala1", "HelpAbout1"})
        EXPECT_TRUE(form.action(name)->isEnabled()) << name;

    // Calling the handlers anyway changes nothing and shows nothing.
    env.dialogs.clear();
    form.ReloadCourselist1Click();
    form.EditCurrentCourse1Click();
    form.FileSave1Execute();
    form.CourseTreeChange();
    EXPECT_TRUE(env.dialogs.messages().isEmpty());

    // The sample installation has no tutor program: the author is told so.
    form.RunKorvala1Click();
    // Exactly one message is shown, and it names the missing korvtut.exe.
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].contains("korvtut.exe"));
}

TEST(AppForm, TreeShowsIconsAndRightClickSelectsFirst)
{
    Installation install;
    Environment env;
    EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    session.newuser = false;   // no new-author settings dialog under this test
    TAppForm form(session);
    form.resize(900, 600);
    form.show();
    QTreeView* tree = form.courseTree();
    // The top-level rows are the courses. The first one is the German course, listed in the same
    // order as session.ContList.
    const QModelIndex first = tree->model()->index(0, 0);
    const QModelIndex second = tree->model()->index(1, 0);
    EXPECT_EQ(first.data().toString(), session.ContList[0]->Name);
    EXPECT_TRUE(first.data().toString().startsWith("Zehnfingerschreiben"));
    EXPECT_FALSE(first.data(Qt::DecorationRole).value<QIcon>().isNull());

    // Making the first course current sets the session's contents file to deutsch.cnt.
    tree->setCurrentIndex(first);
    EXPECT_EQ(session.g_Contentsfilename, "deutsch.cnt");
    // The signal is emitted at the centre of the second row, as a right click there would be. The
    // row is selected before the menu is used, so the session switches to english.cnt and
    // PopupNew1 shows the text for the course level.
    emit tree->customContextMenuRequested(tree->visualRect(second).center());
    EXPECT_EQ(tree->currentIndex(), second);
    EXPECT_EQ(session.g_Contentsfilename, "english.cnt");
    EXPECT_EQ(form.windowTitle(), "Korvala Course Editor: Touch Typing in English");
    EXPECT_EQ(form.action("PopupNew1")->text(), "Create New Course");
    // The popup is hidden so it does not stay open for the rest of the test.
    if (auto* menu = form.findChild<QMenu*>("PopupMenu"))
        menu->hide();

    // Expanding a node selects it.
    const QModelIndex lesson = tree->model()->index(0, 0, second);
    // Expanding a node also makes it current, first for the course and then for its first lesson.
    // The session then records a lesson as the kind of the selection.
    tree->expand(second);
    EXPECT_EQ(tree->currentIndex(), second);
    tree->expand(lesson);
    EXPECT_EQ(tree->currentIndex(), lesson);
    EXPECT_EQ(session.selectionKind, editor_session::nkLesson);

    // An exercise shows the move arrows and enables structure editing.
    const editor_session::CourseTreeModel& model = session.tree();
    // The path goes course 1, its first lesson, then that lesson's first exercise.
    form.selectNode(model.index(0, 0, model.index(0, 0, model.courseNode(1))));
    EXPECT_TRUE(form.action("ArrowUp")->isVisible());

    // A drill that becomes inactive is drawn grey, and plain again after.
    const QModelIndex drillNode = model.index(0, 0, model.index(0, 0, model.index(0, 0, model.courseNode(1))));
    course_model::TEventLoader* drill = editor_session::CourseTreeModel::drillOf(drillNode);
    ASSERT_NE(drill, nullptr);
    ASSERT_FALSE(drill->nonactive);
    // The drill is found through the view's own model, and its text is compared with the session's
    // node to show that both indexes refer to the same drill.
    const QModelIndex drawn = tree->model()->index(0, 0, tree->model()->index(0, 0, tree->model()->index(0, 0, second)));
    EXPECT_EQ(drawn.data().toString(), drillNode.data().toString());
    EXPECT_FALSE(drawn.data(Qt::ForegroundRole).isValid());
    drill->nonactive = true;
    // nodeChanged tells the model that the drill's flag changed before the view's data is read
    // again.
    session.tree().nodeChanged(drillNode);
    // An inactive drill gets a grey foreground and no font change. With the flag cleared, no
    // foreground role is set again.
    EXPECT_EQ(drawn.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::gray));
    EXPECT_FALSE(drawn.data(Qt::FontRole).isValid());
    drill->nonactive = false;
    session.tree().nodeChanged(drillNode);
    EXPECT_FALSE(drawn.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(form.action("EditCurrentCourse1")->isEnabled());
    EXPECT_TRUE(form.action("ReloadCourselist1")->isEnabled());
    form.close();
    // Closing the main window also closes the session.
    EXPECT_TRUE(session.closed());
}

TEST(AppForm, AboutBoxShowsNameAndVersionLine)
{
    // The About box is built directly with a product name, with no session and no modal runner
    // involved.
    editor::TAboutBox box("Korvala Course Editor");
    EXPECT_EQ(box.findChild<QLabel*>("ProductName")->text(), "Korvala Course Editor");
    EXPECT_EQ(box.findChild<QLabel*>("Version")->text(), "12.01 Build 900 Compiled 2026-04-27");
}

} // namespace
