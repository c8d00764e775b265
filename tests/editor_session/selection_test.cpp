// Selecting nodes: current objects, keys, preview course, captions; reloading.
#include "editor_session/editor_session.h"
#include "support/current_learner.h"
#include "editor_session/editor_fixture.h"

#include "course_model/contents.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"
#include "editor_session/node_path.h"

#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editortest::Environment;
using editortest::Installation;

// A fresh installation and a started session for each test; the tests select nodes and read the
// session's current objects, keys and captions.
class Selection : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(install.ok);
        session = std::make_unique<EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
    }

    // A course's path is its file name alone, so this finds the top-level node of that course.
    QModelIndex course(const QString& fileName) { return editor_session::nodeForPath(session->tree(), fileName); }
    // The node's child in the given row; invalid when there is none.
    QModelIndex child(const QModelIndex& node, int row) const { return session->tree().index(row, 0, node); }

    // The studied and new keys of a level when the course is read on its own.
    std::pair<QString, QString> keysOnItsOwn(const QString& fileName, int level)
    {
        int status = 0;
        auto alone = testsupport::readAsCurrentCourse(env.ws, install.file("lessons/" + fileName), status);
        typing_data::TUser& user = *env.ws.learner.user;
        return {user.StudiedKeys(level), user.NewKeys(level)};
    }

    Installation install;
    Environment env;
    std::unique_ptr<EditorSession> session;
};

TEST_F(Selection, WhatEachNodeKindMakesCurrentAndShows)
{
    // The second lesson (row 1) of english.cnt, its first exercise and that exercise's first drill
    // give one node of each kind below the course.
    const QModelIndex english = course("english.cnt");
    ASSERT_TRUE(english.isValid());
    const QModelIndex lesson = child(english, 1);
    const QModelIndex exercise = child(lesson, 0);
    const QModelIndex drill = child(exercise, 0);
    ASSERT_TRUE(drill.isValid());
    struct Case {
        QModelIndex node;
        int kind;
        bool preview, arrows;
        QString insert, append, file1, file2;
    };
    // Only the course disables the preview, the move arrows show only for exercises and drills,
    // and a drill's append caption is the same as an exercise's.
    const Case cases[] = {
        {english, editor_session::nkCourse, false, false, "Create New Course", "Add New Lesson", "New Course", "New Lesson"},
        {lesson, editor_session::nkLesson, true, false, "Insert New Lesson", "Add New Exercise", "New Lesson", "New Exercise"},
        {exercise, editor_session::nkExercise, true, true, "Insert New Exercise", "Add New Drill", "New Exercise",
         "New Drill"},
        {drill, editor_session::nkDrill, true, true, "Insert New Drill", "Add New Drill", "New Drill", "New Drill to end"},
    };
    // Every node here belongs to english.cnt, so each selection leaves english as the current
    // course and its file name as g_Contentsfilename.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node.data().toString().toStdString());
        const editor_session::SelectionView view = session->select(c.node);
        EXPECT_EQ(view.kind, c.kind);
        EXPECT_EQ(session->selectionKind, c.kind);
        EXPECT_EQ(QModelIndex(session->selectedNode), c.node);
        EXPECT_EQ(view.previewEnabled, c.preview);
        EXPECT_EQ(view.moveButtonsVisible, c.arrows);
        EXPECT_EQ(view.popupInsertCaption, c.insert);
        EXPECT_EQ(view.popupAppendCaption, c.append);
        EXPECT_EQ(view.fileNewCaption1, c.file1);
        EXPECT_EQ(view.fileNewCaption2, c.file2);
        EXPECT_EQ(view.windowCaption, "Korvala Course Editor: Touch Typing in English");
        EXPECT_TRUE(view.openSettingsDialog);   // the editor's user was created at this start
        EXPECT_EQ(session->currentCourse, editor_session::CourseTreeModel::courseOf(english));
        EXPECT_EQ(session->g_Contentsfilename, "english.cnt");
    }
    // After the loop the drill, exercise and lesson selected along the way are still the current
    // objects.
    EXPECT_EQ(session->currentDrill, editor_session::CourseTreeModel::drillOf(drill));
    EXPECT_EQ(session->currentExercise, editor_session::CourseTreeModel::exerciseOf(exercise));
    EXPECT_EQ(session->currentLesson, editor_session::CourseTreeModel::lessonOf(lesson));

    // A course with unsaved changes gets a "*" in the window caption only.
    session->currentCourse->EditorChanges = true;
    const editor_session::SelectionView view = session->select(english);
    EXPECT_EQ(view.windowCaption, "Korvala Course Editor: Touch Typing in English*");
    EXPECT_EQ(view.applicationTitle, "Korvala Course Editor: Touch Typing in English");
}

// The keys shown are those of the selected node's course, also right after
// the selection moved there from another course.
TEST_F(Selection, KeysFollowTheSelectedCourse)
{
    // The first exercise of english lesson 3 (row 2) and of deutsch lesson 2 (row 1).
    const QModelIndex englishExercise = child(child(course("english.cnt"), 2), 0);
    const QModelIndex germanExercise = child(child(course("deutsch.cnt"), 1), 0);

    session->select(englishExercise);
    const int englishLevel = session->currentExercise->VKeyLevel;
    // The level must be above 1 for the studied keys of the two courses to be compared
    // meaningfully.
    ASSERT_GT(englishLevel, 1);
    const QString englishKeys = session->G_thekeys;
    const QString englishNew = session->G_newkeys;
    // Selecting an exercise sets the learner's going key level to the exercise's VKeyLevel.
    EXPECT_EQ(env.ws.learner.user->KeyLevelGoing(), englishLevel);

    // Selecting a drill of the German exercise makes that exercise current and switches the
    // current course to deutsch.cnt.
    session->select(child(germanExercise, 0));
    const int germanLevel = session->currentExercise->VKeyLevel;
    ASSERT_GT(germanLevel, 1);
    EXPECT_EQ(session->g_Contentsfilename, "deutsch.cnt");
    const QString germanKeys = session->G_thekeys;
    const QString germanNew = session->G_newkeys;

    // A lower level is taken as it is, not only raised.
    session->select(child(child(course("english.cnt"), 0), 0));
    EXPECT_EQ(env.ws.learner.user->KeyLevelGoing(), session->currentExercise->VKeyLevel);
    session->select(englishExercise);
    EXPECT_EQ(session->G_thekeys, englishKeys);

    // The keys shown for each course equal those the course gives when read on its own, so nothing
    // carries over from the course selected before it.
    EXPECT_EQ(std::make_pair(englishKeys, englishNew), keysOnItsOwn("english.cnt", englishLevel));
    EXPECT_EQ(std::make_pair(germanKeys, germanNew), keysOnItsOwn("deutsch.cnt", germanLevel));
    EXPECT_NE(englishKeys, germanKeys);
    EXPECT_FALSE(englishNew.isEmpty());
}

TEST_F(Selection, ReloadAsksBeforeDroppingChanges)
{
    session->select(child(course("keypad.cnt"), 0));
    // The first course and the session are both marked as changed, so reload has unsaved changes
    // to ask about.
    session->ContList.front()->EditorChanges = true;
    session->G_CRSChanged = true;
    const auto* before = session->ContList.front().get();

    // No keeps everything: the course objects stay the same pointers and the changed flag stays
    // set.
    env.dialogs.pushAnswer(platform::mrNo);
    EXPECT_EQ(session->reload(), EditorSession::ReloadResult::Cancelled);
    EXPECT_EQ(env.dialogs.messages(),
              QStringList{"Some changes were made. Are you sure you want to loose unsaved changes to course(s)?"});
    EXPECT_EQ(session->ContList.front().get(), before);
    EXPECT_TRUE(session->G_CRSChanged);

    env.dialogs.clear();
    env.dialogs.pushAnswer(platform::mrYes);
    // Yes drops the changes: three courses are read anew and the selection, current course and
    // file name are cleared.
    EXPECT_EQ(session->reload(), EditorSession::ReloadResult::Reloaded);
    EXPECT_FALSE(session->hasUnsavedChanges());
    EXPECT_EQ(session->ContList.size(), 3u);
    EXPECT_EQ(session->currentCourse, nullptr);
    EXPECT_FALSE(session->selectedNode.isValid());
    EXPECT_TRUE(session->g_Contentsfilename.isEmpty());

    // Without changes nothing is asked.
    env.dialogs.clear();
    EXPECT_EQ(session->reload(), EditorSession::ReloadResult::Reloaded);
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
}

// Closing writes the editor's user file, with the keyboard setting and the course entries of
// english, and releases the learner's user and key data.
TEST_F(Selection, ClosingWritesTheUserAndReleasesIt)
{
    session->select(child(child(course("english.cnt"), 0), 0));
    session->close();
    EXPECT_TRUE(session->closed());
    EXPECT_TRUE(session->ContList.empty());
    EXPECT_EQ(env.ws.learner.user, nullptr);
    EXPECT_EQ(env.ws.learner.keyData, nullptr);
    const QByteArray user = testsupport::readFile(install.file("Coursewright.usr"));
    EXPECT_TRUE(user.contains("KeyboardAutoDetect=1"));
    EXPECT_TRUE(user.contains("Crs.ENGLISH."));
}

} // namespace
