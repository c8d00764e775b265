// Qt's own item-model checker over the tree of the sample installation: it
// walks every node at once and then checks every signal the renumbering,
// structure edits and a reload send. Any complaint fails the test.
#include "editor_session/course_tree_model.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/editor_session.h"

#include "course_model/contents.h"

#include <QAbstractItemModelTester>
#include <functional>
#include <gtest/gtest.h>

namespace {

using editor_session::CourseTreeModel;
using editor_session::EditorSession;

// Collects the checker's warnings while it is alive; others pass on.
class CheckerMessages {
public:
    // The previous handler is kept and restored on destruction; copying is deleted because each
    // copy would restore it again.
    CheckerMessages() { previous_ = qInstallMessageHandler(&CheckerMessages::handle); }
    ~CheckerMessages() { qInstallMessageHandler(previous_); }
    CheckerMessages(const CheckerMessages&) = delete;
    CheckerMessages& operator=(const CheckerMessages&) = delete;

    // One list shared by all instances, kept between tests, so it is cleared before each capture.
    static QStringList& messages()
    {
        static QStringList list;
        return list;
    }

private:
    // QAbstractItemModelTester logs under categories starting with "qt.modeltest"; those warnings
    // are collected, and any other message goes to the handler that was installed before, when
    // there was one.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (context.category && QByteArray(context.category).startsWith("qt.modeltest"))
            messages() << text;
        else if (previous_)
            previous_(type, context, text);
    }
    // A static handler can reach only static state, so the previous handler is kept here rather
    // than in the instance.
    static inline QtMessageHandler previous_ = nullptr;
};

using course_model::TContents;

TEST(CourseTreeCheck, SampleInstallationPassesQtsModelChecks)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    editortest::Environment env;
    EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start()) << env.dialogs.messages().join('\n').toStdString();
    CourseTreeModel& tree = session.tree();
    ASSERT_EQ(tree.courseCount(), 3);

    CheckerMessages::messages().clear();
    CheckerMessages capture;
    // In Warning mode the checker reports each problem as a logged warning instead of stopping, so
    // the handler above collects it.
    QAbstractItemModelTester checker(&tree, QAbstractItemModelTester::FailureReportingMode::Warning);

    // Every node of every kind is reached, and each names its own object.
    int nodes = 0;
    // Walks the tree depth first from the invisible root, counting every node and checking that
    // each child points back to its parent and has a non-empty text.
    std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& node) {
        for (int row = 0; row < tree.rowCount(node); ++row) {
            const QModelIndex below = tree.index(row, 0, node);
            ++nodes;
            EXPECT_EQ(below.parent(), node);
            EXPECT_FALSE(below.data().toString().isEmpty());
            walk(below);
        }
    };
    walk(QModelIndex());
    const EditorSession::Counts counts = session.counts();
    // Every course, lesson, exercise and drill must be reached exactly once.
    EXPECT_EQ(nodes, counts.courses + counts.lessons + counts.exercises + counts.drills);

    // The sorted order puts english.cnt second, after deutsch.cnt.
    TContents& english = *session.ContList[1];
    ASSERT_EQ(english.PureFileName, "english.cnt");
    ASSERT_GE(english.Chapters.size(), 3u);
    const QModelIndex englishNode = tree.indexOf(&english);
    // Renumbering the course, its second lesson and that lesson's first exercise sends the change
    // signals the checker watches.
    tree.UpdateTreeContents(englishNode);
    tree.UpdateTreeLesson(tree.index(1, 0, englishNode));
    tree.UpdateTreeExercise(tree.index(0, 0, tree.index(1, 0, englishNode)));

    course_model::TChapter& lesson = *english.Chapters[1];
    // Each structure edit is undone or kept in turn: a lesson moves down and back, an exercise
    // moves to the end, an exercise is taken out and put back at row 1, and a drill of that
    // exercise moves to the end.
    ASSERT_TRUE(tree.moveLesson(english, 0, 2));
    ASSERT_TRUE(tree.moveLesson(english, 2, 0));
    ASSERT_TRUE(tree.moveExercise(lesson, 0, int(lesson.Exercises.size()) - 1));
    std::unique_ptr<course_model::TExercise> exercise = tree.takeExercise(lesson, 0);
    ASSERT_NE(exercise, nullptr);
    course_model::TExercise* put = exercise.get();
    EXPECT_TRUE(tree.insertExercise(lesson, 1, std::move(exercise)).isValid());
    ASSERT_TRUE(tree.moveDrill(*put, 0, int(put->EventLoaders.size()) - 1));
    tree.nodeChanged(tree.indexOf(put->EventLoaders[0].get()));

    // A reload replaces every node, which the checker also follows; the same three courses come
    // back.
    ASSERT_EQ(session.reload(), EditorSession::ReloadResult::Reloaded);
    EXPECT_EQ(tree.courseCount(), 3);

    // Any collected warning fails the test and is printed with it.
    EXPECT_TRUE(CheckerMessages::messages().isEmpty()) << CheckerMessages::messages().join('\n').toStdString();
}

} // namespace
