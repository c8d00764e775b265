// The detail pane's pages in the window: the page of each node kind, filled
// from the sample courses; filling never marks a course changed, an author's
// edit does.
#include "editor/app_form.h"
#include "app_form_fixture.h"

#include "course_model/contents.h"
#include "editor_session/node_path.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using editor_session::EditorSession;
using editor::TAppForm;
using editortest::Environment;
using editortest::Installation;

class DetailPagesWindow : public editortest::AppFormTest {
protected:
    // Returns the object name of the page the DetailPages stack is showing, which identifies the
    // node kind's page.
    QString currentPage()
    {
        auto* pages = child<QStackedWidget>("DetailPages");
        return pages->currentWidget()->objectName();
    }

};

TEST_F(DetailPagesWindow, SelectingEveryNodeChangesNothing)
{
    const editor_session::CourseTreeModel& tree = session->tree();
    // A depth-first walk with an explicit stack: each node is selected, then its children are
    // queued.
    std::vector<QModelIndex> pending;
    for (int row = 0; row < tree.courseCount(); ++row)
        pending.push_back(tree.courseNode(row));
    int visited = 0;
    while (!pending.empty()) {
        const QModelIndex node = pending.back();
        pending.pop_back();
        form->selectNode(node);
        ++visited;
        // After each selection the caption must still lack the "*" that marks unsaved changes.
        ASSERT_FALSE(form->windowTitle().endsWith(u'*')) << node.data().toString().toStdString();
        for (int row = 0; row < tree.rowCount(node); ++row)
            pending.push_back(tree.index(row, 0, node));
    }
    // The visit count has to equal the sum of the session's counts, so each node is reached
    // exactly once.
    EXPECT_EQ(visited, session->counts().courses + session->counts().lessons + session->counts().exercises
                           + session->counts().drills);
    for (const auto& course : session->ContList)
        EXPECT_FALSE(course->EditorChanges) << course->PureFileName.toStdString();
    EXPECT_FALSE(session->G_CRSChanged);
}

TEST_F(DetailPagesWindow, EnglishCoursePage)
{
    select("english.cnt");
    EXPECT_EQ(currentPage(), QStringLiteral("ContentsDetails"));
    EXPECT_EQ(child<QLineEdit>("CourseShortName")->text(), QStringLiteral("Touch Typing in English"));
    EXPECT_EQ(child<QComboBox>("ContentsKeyboardCombo")->currentText(), QStringLiteral("US English (QWERTY)"));
    auto* alternate = child<QCheckBox>("AlternateKeyboards");
    EXPECT_TRUE(alternate->isEnabled());
    EXPECT_FALSE(alternate->isChecked());
    auto* time = child<QComboBox>("CourseTime");
    // Three course time choices, with the middle one, 30, selected for this course.
    ASSERT_EQ(time->count(), 3);
    EXPECT_EQ(time->itemText(0), QStringLiteral("20"));
    EXPECT_EQ(time->itemText(2), QStringLiteral("45"));
    EXPECT_EQ(time->currentText(), QStringLiteral("30"));
    EXPECT_EQ(child<QLineEdit>("ContentsNewKeysLoop")->text(), QStringLiteral("3"));
    EXPECT_EQ(child<QLabel>("CourseInfo1")->text(), QStringLiteral("  Amount of Lessons: 14"));
    EXPECT_TRUE(child<QLabel>("TotalDuration")->text().endsWith(QStringLiteral(" (Static)")));
    EXPECT_FALSE(form->windowTitle().endsWith(u'*'));

    // An author's edit marks the course, and the caption says so.
    auto* name = child<QLineEdit>("CourseShortName");
    name->setFocus();
    // The key goes to the end of the name, and the course's Name changes at once, keystroke by
    // keystroke.
    QTest::keyClick(name, Qt::Key_X);
    EXPECT_EQ(session->currentCourse->Name, QStringLiteral("Touch Typing in Englishx"));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
    EXPECT_TRUE(form->windowTitle().endsWith(u'*')) << form->windowTitle().toStdString();
}

TEST_F(DetailPagesWindow, KeypadCoursePage)
{
    select("keypad.cnt");
    EXPECT_EQ(child<QComboBox>("ContentsKeyboardCombo")->currentText(), QStringLiteral("Numpad"));
    // Unlike the English course, the keypad course cannot take alternate keyboards, and it uses
    // the dynamic duration system.
    EXPECT_FALSE(child<QCheckBox>("AlternateKeyboards")->isEnabled());
    EXPECT_TRUE(child<QLabel>("TotalDuration")->text().endsWith(QStringLiteral(" (Dynamic)")));
}

TEST_F(DetailPagesWindow, LessonAndExercisePages)
{
    select("english.cnt:1");
    EXPECT_EQ(currentPage(), QStringLiteral("ChapterDetails"));
    auto* lessonKeys = child<QListWidget>("LessonNewKeyList");
    ASSERT_EQ(lessonKeys->count(), 2);
    EXPECT_EQ(lessonKeys->item(0)->text(), QStringLiteral("fj"));
    EXPECT_FALSE(child<QLineEdit>("LessonDuration")->isEnabled());

    select("english.cnt:1.3");
    EXPECT_EQ(currentPage(), QStringLiteral("ExerciseDetails"));
    auto* keys = child<QListWidget>("ExcNewKeysList");
    ASSERT_EQ(keys->count(), 2);
    // The inherited entry can be neither edited nor removed; the exercise's own entry can be both.
    EXPECT_EQ(keys->item(0)->text(), QStringLiteral("fj [Inherited]"));
    EXPECT_EQ(keys->item(1)->text(), QStringLiteral("dk"));
    keys->setCurrentRow(0);
    EXPECT_FALSE(child<QPushButton>("EditNewKeys")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("RemoveNewKeys")->isEnabled());
    keys->setCurrentRow(1);
    EXPECT_TRUE(child<QPushButton>("EditNewKeys")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("RemoveNewKeys")->isEnabled());
    EXPECT_EQ(child<QPlainTextEdit>("ExerciseNotes")->toPlainText(), QStringLiteral("Middle fingers"));
    EXPECT_FALSE(form->windowTitle().endsWith(u'*'));

    // Notes follow every change, the last keystroke included.
    auto* notes = child<QPlainTextEdit>("ExerciseNotes");
    notes->setFocus();
    notes->moveCursor(QTextCursor::End);
    QTest::keyClicks(notes, QStringLiteral("!?"));
    EXPECT_EQ(session->currentExercise->Notes, QStringLiteral("Middle fingers!?"));
    EXPECT_TRUE(form->windowTitle().endsWith(u'*'));
}

TEST_F(DetailPagesWindow, DrillPageNeverGreysTheNodeAtOnce)
{
    select("english.cnt:1.2.2");
    EXPECT_EQ(currentPage(), QStringLiteral("EventDetails"));
    auto* layout = child<QComboBox>("DrillLayout");
    EXPECT_EQ(layout->currentText(), QStringLiteral("<Always>"));
    EXPECT_EQ(child<QLineEdit>("DrillDuration")->text(), QStringLiteral("2"));
    EXPECT_FALSE(child<QWidget>("GoalPanel")->isVisible());
    EXPECT_FALSE(form->windowTitle().endsWith(u'*'));

    const int never = layout->findText(QStringLiteral("<Never>"));
    ASSERT_GE(never, 0);
    layout->setCurrentIndex(never);
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt emits only for user
    // choices, so the signal is emitted by hand.
    emit layout->activated(never);
    const QModelIndex node = editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt:1.2.2"));
    // Right after the choice, the drill's node carries the inactive state image.
    EXPECT_EQ(node.data(editor_session::CourseTreeModel::StateImageRole).toInt(), int(editor_session::tiInactive));
    EXPECT_TRUE(form->windowTitle().endsWith(u'*'));

    auto* advanced = child<QCheckBox>("AdvancedGoals1");
    // Ticking the advanced goals box shows the goal panel, which starts at "n/a".
    advanced->click();
    EXPECT_TRUE(child<QWidget>("GoalPanel")->isVisible());
    EXPECT_EQ(child<QComboBox>("objectCombo")->currentText(), QStringLiteral("n/a"));
}

} // namespace
