// The main window's commands as an author meets them: pictures that can be
// told apart from the tool bar in a light and a dark theme (a disabled one
// always the quieter), keys shown in the menus, tool tips, the find bar and
// the About box.
#include "app_form_fixture.h"

#include "course_model/chapter.h"
#include "course_model/exercise.h"

#include "editor/about_box.h"
#include "editor/node_find.h"
#include "platform/gui/dark_desktop.h"
#include "platform/gui/fakes/scripted_modal_runner.h"
#include "support/contrast.h"
#include "toolbox/gui/program_icons.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace {

using editortest::AppFormTest;

class AppFormLook : public AppFormTest {
protected:
    // child() records a test failure when no widget has that object name.
    QToolBar* toolBar() { return child<QToolBar>("ToolBar"); }
    // The tool bar's commands that show a picture.
    QList<QAction*> toolActions()
    {
        // Separators are left out because they carry no picture.
        QList<QAction*> actions;
        for (QAction* a : toolBar()->actions())
            if (!a->isSeparator())
                actions << a;
        return actions;
    }
    // Keys reach the focus widget of the active window, and shortcuts see it.
    void focusOn(QWidget* widget)
    {
        // QTest key clicks go to the focus widget of the active window, and shortcuts are matched
        // against that widget. The ASSERT stops the test if focus did not move, since later keys
        // would then go elsewhere.
        QApplication::setActiveWindow(form.get());
        widget->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), widget);
    }
};

TEST_F(AppFormLook, ToolBarPicturesStandOutAndDisabledOnesAreQuieter)
{
    // Fusion is created only for its standard palette. The unique_ptr frees the style at the end
    // of the test.
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    const struct {
        const char* name;
        QPalette palette;
    } palettes[] = {
        {"the program's light palette", QApplication::palette()},
        {"Fusion's light palette", fusion->standardPalette()},
        {"the dark desktop palette", platform::darkDesktopPalette()},
    };
    for (const auto& p : palettes) {
        // The palette is set on the form, and the colours are read back from the tool bar, its
        // child, as the tool bar receives them.
        form->setPalette(p.palette);
        const QColor face = toolBar()->palette().color(QPalette::Button);
        const QColor window = toolBar()->palette().color(QPalette::Window);
        for (QAction* a : toolActions()) {
            SCOPED_TRACE(std::string(p.name) + ", " + a->objectName().toStdString());
            ASSERT_FALSE(a->icon().isNull());
            // Each picture is measured against both the button face and the window colour, because
            // either can be behind a tool button.
            for (const QColor& behind : {face, window}) {
                // Both images are taken at 24 pixels from the same icon: one in Normal mode and
                // one in Disabled mode.
                const QImage normal = a->icon().pixmap(24, QIcon::Normal).toImage();
                const QImage disabled = a->icon().pixmap(24, QIcon::Disabled).toImage();
                const double enabledContrast = testsupport::inkContrast(normal, behind);
                const double disabledContrast = testsupport::inkContrast(disabled, behind);
                // An enabled picture needs a contrast of at least 3.0. A disabled one must be
                // lower than that but above 1.3, so it looks quieter and can still be seen.
                EXPECT_GE(enabledContrast, 3.0);
                EXPECT_LT(disabledContrast, enabledContrast);
                EXPECT_GT(disabledContrast, 1.3) << "a disabled command is still there";
            }
        }
    }
}

TEST_F(AppFormLook, CommandsHaveTheirKeys)
{
    const struct {
        const char* action;
        QKeySequence keys;
    } cases[] = {
        {"FileSave1", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"FileExit1", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"FindNode1", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"TestDrive1", QKeySequence(Qt::Key_F5)},
        {"PopupDelete", QKeySequence(Qt::Key_Delete)},
        {"ArrowUp", QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {"ArrowDown", QKeySequence(Qt::CTRL | Qt::Key_Down)},
    };
    // Each command must have exactly its listed shortcut and appear in some menu.
    for (const auto& c : cases) {
        QAction* a = form->action(QString::fromLatin1(c.action));
        ASSERT_NE(a, nullptr) << c.action;
        EXPECT_EQ(a->shortcut(), c.keys) << c.action;
        // Shown in a menu of the menu bar, where the author reads it.
        bool inMenu = false;
        // associatedObjects lists every menu and tool bar the action was added to. The tree's
        // right-click menu "PopupMenu" is excluded, so only a menu reached from the menu bar
        // counts.
        for (QObject* owner : a->associatedObjects())
            if (qobject_cast<QMenu*>(owner) && owner != form->findChild<QMenu*>(QStringLiteral("PopupMenu")))
                inMenu = true;
        EXPECT_TRUE(inMenu) << c.action;
    }
}

TEST_F(AppFormLook, DeleteKeyDeletesInTheTreeButNotInATextField)
{
    select("english.cnt:1.2");
    const int exercises = session->currentLesson->ExerciseItems();
    auto* name = child<QLineEdit>("ExerciseName");
    // With focus in the exercise name field, the Delete key must reach the line edit and not the
    // PopupDelete shortcut.
    focusOn(name);
    name->setCursorPosition(0);
    const QString before = name->text();
    QTest::keyClick(name, Qt::Key_Delete);
    // With the cursor at position 0, Delete removes only the first character.
    EXPECT_EQ(name->text(), before.mid(1)) << "the key deletes a character";
    // No confirmation dialog was shown and the exercise count is unchanged, so no node was
    // deleted.
    EXPECT_TRUE(env.dialogs.shown().isEmpty()) << "and no node";
    EXPECT_EQ(session->currentLesson->ExerciseItems(), exercises);

    select("english.cnt:1.2");
    focusOn(form->courseTree());
    // In the tree the same key triggers PopupDelete. It shows exactly one confirmation, which the
    // queued Yes accepts, and one exercise fewer remains.
    env.dialogs.pushAnswer(platform::mrYes);
    QTest::keyClick(form->courseTree(), Qt::Key_Delete);
    EXPECT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(session->currentLesson->ExerciseItems(), exercises - 1);
}

TEST_F(AppFormLook, MoveKeysActInTheTree)
{
    select("english.cnt:1.2");
    // The ExerciseType of exercise 2 is recorded so the test can check after the move that the
    // selection followed the moved exercise.
    const QString title = session->currentExercise->ExerciseType;
    focusOn(form->courseTree());
    // Ctrl+Up in the tree moves exercise 2 to position 1, and the selection goes with it.
    QTest::keyClick(form->courseTree(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(QModelIndex(session->selectedNode), editor_session::nodeForPath(session->tree(), QStringLiteral("english.cnt:1.1")));
    EXPECT_EQ(session->currentExercise->ExerciseType, title);
}

TEST_F(AppFormLook, EveryToolBarCommandExplainsItself)
{
    // Requiring at least eight commands keeps the loop below from passing with nothing checked.
    ASSERT_GE(toolActions().size(), 8);
    for (QAction* a : toolActions()) {
        // The '&' mnemonic markers are removed, so the tool tip can be compared with the plain
        // label.
        const QString plain = a->text().remove(u'&');
        EXPECT_FALSE(a->toolTip().isEmpty()) << a->objectName().toStdString();
        // More than the label Qt would show anyway.
        EXPECT_NE(a->toolTip(), plain) << a->objectName().toStdString();
        // A command with a shortcut must name it in its tool tip, in the platform's native text,
        // for example "Ctrl+S".
        if (!a->shortcut().isEmpty()) {
            EXPECT_TRUE(a->toolTip().contains(a->shortcut().toString(QKeySequence::NativeText)))
                << a->objectName().toStdString();
        }
    }
}

TEST_F(AppFormLook, DrillPageControlsExplainThemselves)
{
    // Selecting the drill node 1.2.2 fills the drill page whose controls are listed below.
    select("english.cnt:1.2.2");
    for (const char* name : {"DrillType", "DrillLayout", "DrillDuration", "DrillCursor", "AdvancedGoals1", "GoalAccuracy",
                             "GoalMinimum", "GoalMedium", "GoalMedium2", "GoalMaximum", "objectCombo", "MakeEditable",
                             "UpdateReviewData", "SufficiencyGauge", "DrillDebugLabel", "EditArea", "newkeysRep1",
                             "newkeysRep2", "GenerateNewKeysDrill", "IntroEnter", "IntroSpace", "IntroNewKeys",
                             "IntroOtherKeys", "IntroCustomkeys", "IntroPress", "IntroShow", "messagepicture",
                             "MessageTitle"}) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        // Twelve characters is the minimum for a tool tip to count as an explanation.
        EXPECT_GE(control->toolTip().size(), 12) << name;
    }
}

TEST(NodeFind, WalksTheTreeInItsOrderAndWrapsRound)
{
    // course / lesson A (exercise a1, a2) / lesson B (exercise b1)
    QStandardItemModel model;
    auto* course = new QStandardItem(QStringLiteral("English course"));
    auto* lessonA = new QStandardItem(QStringLiteral("Lesson 1: Home row"));
    auto* lessonB = new QStandardItem(QStringLiteral("Lesson 2: Top row"));
    lessonA->appendRow(new QStandardItem(QStringLiteral("Key drill")));
    lessonA->appendRow(new QStandardItem(QStringLiteral("Word drill")));
    lessonB->appendRow(new QStandardItem(QStringLiteral("Key drill")));
    course->appendRow(lessonA);
    course->appendRow(lessonB);
    model.appendRow(course);
    // The indexes mirror the tree in the comment above. The case table refers to them by these
    // names.
    const QModelIndex c = model.index(0, 0);
    const QModelIndex a = model.index(0, 0, c);
    const QModelIndex a1 = model.index(0, 0, a);
    const QModelIndex a2 = model.index(1, 0, a);
    const QModelIndex b = model.index(1, 0, c);
    const QModelIndex b1 = model.index(0, 0, b);
    const struct {
        const char* what;
        QModelIndex from;
        const char* text;
        bool includeFrom;
        QModelIndex expected;
    } cases[] = {
        {"from nothing: the first match", QModelIndex(), "key", false, a1},
        {"the start itself when included", a1, "KEY", true, a1},
        {"the next one after it", a1, "key", false, b1},
        {"past the end: round to the top", b1, "key", false, a1},
        {"children before the next sibling", a, "drill", false, a1},
        {"a lesson after the drills above it", a2, "row", false, b},
        {"round to the course itself", b1, "english", false, c},
        {"the only match is the start", c, "english", false, c},
        {"no match", a1, "exam", false, QModelIndex()},
        {"empty text", a1, "", true, QModelIndex()},
    };
    // The cases show how findNode works. It walks the tree in pre-order, a parent before its
    // children. Matching ignores case, so "KEY" matches "Key drill". After the last node it wraps
    // to the top. Example: searching "row" from a2, the next node in order is lesson B, "Lesson 2:
    // Top row". From b1, "english" wraps round to the course. Starting from the course, the course
    // is returned again even when includeFrom is false, because it is the only match. No match and
    // empty text both give an invalid index.
    for (const auto& t : cases)
        EXPECT_EQ(editor::findNode(model, t.from, QString::fromLatin1(t.text), t.includeFrom), t.expected) << t.what;
}

TEST_F(AppFormLook, FindBarSelectsTheNodesItFinds)
{
    select("english.cnt:1.1");
    editor::NodeFindBar* bar = form->findBar();
    ASSERT_FALSE(bar->isVisible());
    focusOn(form->courseTree());
    // Ctrl+F pressed in the tree opens the find bar and puts focus in its field.
    QTest::keyClick(form->courseTree(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bar->field());
    // The field's clear button is there once the bar is open.
    EXPECT_TRUE(bar->field()->isClearButtonEnabled());
    // The first node from the selection on whose text holds the word.
    const QModelIndex start = session->selectedNode;
    // The search runs as the text is typed. The result must equal findNode from the old selection
    // with includeFrom true, so the selected node itself can be the first match.
    QTest::keyClicks(bar->field(), QStringLiteral("drill"));
    const QModelIndex first = session->selectedNode;
    EXPECT_NE(first, start);
    EXPECT_TRUE(first.data().toString().contains(QStringLiteral("drill"), Qt::CaseInsensitive))
        << first.data().toString().toStdString();
    EXPECT_EQ(first, editor::findNode(session->tree(), start, QStringLiteral("drill"), true));
    // Enter: the next one.
    QTest::keyClick(bar->field(), Qt::Key_Return);
    EXPECT_EQ(QModelIndex(session->selectedNode), editor::findNode(session->tree(), first, QStringLiteral("drill"), false));
    // Escape closes the bar and gives the tree the keys again.
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->courseTree());
}

TEST_F(AppFormLook, AboutBoxOpensThroughTheModalSeam)
{
    // The application icon is saved and replaced so that the About box has a picture to show. It
    // is restored before the checks, so a failed ASSERT cannot leave it changed for later tests.
    const QIcon before = QApplication::windowIcon();
    QApplication::setWindowIcon(toolbox::programIcon(toolbox::ProgramIcon::Coursewright));
    bool pictured = false;
    QStringList seen;
    // The runner gives the dialog to this lambda in place of a modal loop. The lambda records the
    // dialog's name and three label texts, notes whether the icon label has a pixmap, and returns
    // Accepted as the dialog's result.
    platform::ScriptedModalRunner look([&](QDialog& dialog) {
        seen << dialog.objectName() << dialog.findChild<QLabel*>(QStringLiteral("ProductName"))->text()
             << dialog.findChild<QLabel*>(QStringLiteral("Version"))->text()
             << dialog.findChild<QLabel*>(QStringLiteral("ProductDescription"))->text();
        pictured = !dialog.findChild<QLabel*>(QStringLiteral("ProgramIcon"))->pixmap().isNull();
        return int(QDialog::Accepted);
    });
    // The scripted runner is in use only while useLook exists, so only the About box opened below
    // goes through it.
    platform::ScopedModalRunner useLook(&look);
    form->action(QStringLiteral("HelpAbout1"))->trigger();
    QApplication::setWindowIcon(before);
    EXPECT_TRUE(pictured);
    // The four strings come in the order the lambda added them: object name, product name, version
    // line, description.
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0], "AboutBox");
    EXPECT_EQ(seen[1], session->applicationTitle());
    EXPECT_EQ(seen[2], editor_session::EditorVersion::versionLine());
    EXPECT_EQ(seen[3], editor::TAboutBox::description());
    EXPECT_FALSE(seen[3].isEmpty());
}

} // namespace
