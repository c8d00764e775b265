// The main window's New, Delete and Move items reach the edit commands and
// show the node they leave selected.
#include "editor/app_form.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "platform/dialogs.h"

#include <QAction>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editor::TAppForm;
using editortest::Environment;
using editortest::Installation;

TEST(AppFormCommands, NewDeleteAndMoveFollowTheSelection)
{
    Installation install;
    Environment env;
    EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    session.newuser = false;   // no new-author settings dialog under this test
    TAppForm form(session);
    form.resize(900, 600);
    form.show();
    // With no node selected yet, the command that adds an exercise is disabled.
    EXPECT_FALSE(form.action("PopupNew2")->isEnabled());

    // Selecting lesson 1 of english.cnt enables the same action and gives it the text for adding
    // an exercise.
    form.selectNode(editor_session::nodeForPath(session.tree(), QStringLiteral("english.cnt:1")));
    ASSERT_TRUE(form.action("PopupNew2")->isEnabled());
    EXPECT_EQ(form.action("PopupNew2")->text(), "Add New Exercise");
    form.action("PopupNew2")->trigger();
    // The lesson held three exercises, so the new one is appended as the fourth.
    EXPECT_EQ(session.currentLesson->ExerciseItems(), 4);
    // The session's selection follows the new exercise to path "english.cnt:1.4".
    EXPECT_EQ(QModelIndex(session.selectedNode), editor_session::nodeForPath(session.tree(), QStringLiteral("english.cnt:1.4")));
    // A trailing '*' in the title marks unsaved changes.
    EXPECT_TRUE(form.windowTitle().endsWith(u'*')) << form.windowTitle().toStdString();
    EXPECT_TRUE(form.action("ArrowUp")->isVisible());

    // Moving the new exercise up swaps it with exercise 3. Its ExerciseType, checked next, shows
    // that the node now at 1.3 is the moved one and not its former neighbour.
    form.action("ArrowUp")->trigger();
    EXPECT_EQ(QModelIndex(session.selectedNode), editor_session::nodeForPath(session.tree(), QStringLiteral("english.cnt:1.3")));
    EXPECT_EQ(session.currentExercise->ExerciseType, "New Exercise");

    // The Delete command asks for confirmation, and the queued Yes answers it.
    env.dialogs.pushAnswer(platform::mrYes);
    form.action("PopupDelete")->trigger();
    EXPECT_EQ(session.currentLesson->ExerciseItems(), 3);
    // After 1.3 is deleted, the selection goes to the exercise before it, 1.2, and the count is
    // back to three.
    EXPECT_EQ(QModelIndex(session.selectedNode), editor_session::nodeForPath(session.tree(), QStringLiteral("english.cnt:1.2")));
    form.hide();
}

} // namespace
