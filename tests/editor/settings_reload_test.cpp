// What the window shows after the keyboard settings loaded every course
// again: the node selected before is selected in the new tree (or the
// nearest node still there), its page is filled from the re-read course and
// edits on it reach the files. Before the first selection nothing can be
// typed into a page. english.cnt 14.4.1 is the final exam, an EXAM drill of
// 5 minutes over english014041exam.txt.
#include "app_form_fixture.h"

#include "course_model/contents.h"
#include "editor/settings_dlg.h"
#include "editor_session/node_path.h"
#include "platform/dialogs.h"
#include "platform/gui/fakes/scripted_modal_runner.h"
#include "platform/gui/modal_dialog.h"
#include "support/platform/keyboard/fake_layout_service.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QItemSelectionModel>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using platform::mrNo;
using platform::mrYes;

const QString kExamFile = QStringLiteral("english014041exam.txt");
const QString kEnglishCaption = QStringLiteral("Korvala Course Editor: Touch Typing in English");

class SettingsReload : public editortest::AppFormTest {
protected:
    QByteArray lessonBytes(const QString& name) const
    {
        return testsupport::readFile(install.file(QStringLiteral("lessons/") + name));
    }
    // Settings with the German layout chosen by hand and every language shown.
    void runSettingsGerman(const QString& languageName = QString())
    {
        platform::ScriptedModalRunner runner([&](QDialog& dialog) {
            auto* dlg = qobject_cast<editor::TTheSettingsDlg*>(&dialog);
            if (!dlg)
                return int(QDialog::Rejected);
            editortest::chooseLayout(*dlg, QStringLiteral("German (QWERTZ)"));
            if (languageName.isEmpty()) {
                dlg->alllangs->setChecked(true);
                emit dlg->alllangs->clicked(true);
            }
            else {
                const int language = dlg->LangFilter->findText(languageName);
                EXPECT_GE(language, 0) << languageName.toStdString();
                dlg->LangFilter->setCurrentIndex(language);
                emit dlg->LangFilter->activated(language);
            }
            return int(QDialog::Accepted);
        });
        platform::ScopedModalRunner useRunner(&runner);
        form->action(QStringLiteral("Settings1"))->trigger();
    }
    // The window's selection, the session's and the page all agree on the node of `path`.
    void expectShown(const QString& path)
    {
        const QModelIndex node = editor_session::nodeForPath(session->tree(), path);
        ASSERT_TRUE(node.isValid()) << path.toStdString();
        EXPECT_EQ(editor_session::pathOfNode(session->selectedNode), path);
        EXPECT_EQ(QModelIndex(session->selectedNode), node);
        const QModelIndex current = form->courseTree()->currentIndex();
        EXPECT_EQ(current.data().toString(), node.data().toString());
        EXPECT_TRUE(child<QStackedWidget>("DetailPages")->isEnabled());
    }
    void typeAtStart(QPlainTextEdit* text, const QString& keys)
    {
        text->setFocus();
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, keys);
    }
    void typeDuration(const QString& minutes)
    {
        auto* duration = child<QLineEdit>("DrillDuration");
        duration->setFocus();
        duration->selectAll();
        QTest::keyClicks(duration, minutes);
        QTest::keyClick(duration, Qt::Key_Return);
    }

    platform::FakeLayoutService layouts;
    platform::ScopedKeyboardLayouts useLayouts{&layouts};
};

TEST_F(SettingsReload, UnsavedTextNotKeptLeavesThePageOnTheReReadDrill)
{
    const QByteArray exam = lessonBytes(kExamFile);
    const QByteArray course = lessonBytes(QStringLiteral("english.cnt"));
    select("english.cnt:14.4.1");
    auto* area = child<QPlainTextEdit>("EditArea");
    const QString shownBefore = area->toPlainText();
    typeAtStart(area, QStringLiteral("zz "));
    ASSERT_TRUE(session->g_Changed);

    env.dialogs.pushAnswer(mrNo);   // the unsaved drill text is not kept
    runSettingsGerman();
    EXPECT_EQ(env.dialogs.messages(), QStringList{QStringLiteral("Do you want to save the changes to course(s)?")});

    expectShown(QStringLiteral("english.cnt:14.4.1"));
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);
    EXPECT_EQ(area->toPlainText(), shownBefore);   // the file's text, without "zz "
    EXPECT_EQ(QFileInfo(session->g_EditorFileName).fileName(), kExamFile);
    EXPECT_FALSE(session->g_Changed);
    EXPECT_FALSE(form->action(QStringLiteral("FileSave1"))->isEnabled());

    // The page is bound to the new drill: a duration typed there is the
    // course's change, and Save All writes it and leaves the text file alone.
    typeDuration(QStringLiteral("6"));
    ASSERT_NE(session->currentDrill, nullptr);
    EXPECT_TRUE(session->currentCourse->EditorChanges);
    EXPECT_EQ(form->windowTitle(), kEnglishCaption + u'*');
    env.dialogs.pushAnswer(mrYes);
    form->action(QStringLiteral("FileSave1"))->trigger();
    EXPECT_TRUE(course.contains("\r\n    EVENT=EXAM;5;FILE:english014041exam.txt;"));
    EXPECT_TRUE(lessonBytes(QStringLiteral("english.cnt")).contains("\r\n    EVENT=EXAM;6;FILE:english014041exam.txt;"));
    EXPECT_EQ(lessonBytes(kExamFile), exam);
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);
}

TEST_F(SettingsReload, NothingUnsavedAsksNothingAndTextTypedAfterwardsIsSavedToTheDrillsFile)
{
    const QByteArray exam = lessonBytes(kExamFile);
    select("english.cnt:14.4.1");
    runSettingsGerman();
    EXPECT_TRUE(env.dialogs.shown().isEmpty()) << env.dialogs.messages().join('|').toStdString();
    expectShown(QStringLiteral("english.cnt:14.4.1"));
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);

    auto* area = child<QPlainTextEdit>("EditArea");
    typeAtStart(area, QStringLiteral("Zz "));
    EXPECT_TRUE(session->g_Changed);
    EXPECT_TRUE(form->action(QStringLiteral("FileSave1"))->isEnabled());
    // The title keeps the course: only a course change adds the "*".
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);
    form->action(QStringLiteral("FileSave1"))->trigger();
    // Exam text flows: the first line keeps its trailing space after the words.
    EXPECT_TRUE(lessonBytes(kExamFile).startsWith("Zz Touch typing is a skill that lasts a lifetime. "))
        << lessonBytes(kExamFile).left(80).toStdString();
    EXPECT_NE(lessonBytes(kExamFile), exam);
}

TEST_F(SettingsReload, UnsavedTextKeptIsWrittenBeforeTheReload)
{
    select("english.cnt:14.4.1");
    typeAtStart(child<QPlainTextEdit>("EditArea"), QStringLiteral("Kept "));
    env.dialogs.pushAnswer(mrYes);
    runSettingsGerman();
    EXPECT_TRUE(lessonBytes(kExamFile).startsWith("Kept Touch typing"));
    expectShown(QStringLiteral("english.cnt:14.4.1"));
    EXPECT_TRUE(child<QPlainTextEdit>("EditArea")->toPlainText().startsWith(QStringLiteral("Kept Touch typing")));
}

TEST_F(SettingsReload, ACourseNoLongerShownGivesTheFirstCoursesFirstExercise)
{
    select("deutsch.cnt:1.1.1");
    runSettingsGerman(QStringLiteral("English"));
    ASSERT_FALSE(editor_session::nodeForPath(session->tree(), QStringLiteral("deutsch.cnt")).isValid());
    // The first course of the filtered tree, its first lesson's first exercise.
    const QModelIndex course = session->tree().courseNode(0);
    const QString first = editor_session::pathOfNode(course) + QStringLiteral(":1.1");
    expectShown(first);
    EXPECT_EQ(session->selectionKind, editor_session::nkExercise);
    EXPECT_NE(session->currentCourse, nullptr);
}

TEST_F(SettingsReload, ReloadCourseListKeepsTheSelectionToo)
{
    select("english.cnt:2.1.2");
    form->action(QStringLiteral("ReloadCourselist1"))->trigger();
    expectShown(QStringLiteral("english.cnt:2.1.2"));
    EXPECT_EQ(form->windowTitle(), kEnglishCaption);
}

} // namespace

// The start opens the first lesson down to its drills and selects its first
// exercise; the branches it opens on the way select nothing (each would fill
// a page for nothing before the window's first frame).
TEST(EditorStart, FirstLessonOpensWithOneSelection)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    editortest::Environment env;
    editor_session::EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    session.newuser = false;
    {
        editor::TAppForm form(session);
        form.show();
        QTreeView* tree = form.courseTree();
        int selections = 0;
        QObject::connect(tree->selectionModel(), &QItemSelectionModel::currentChanged, &form,
                         [&selections] { ++selections; });
        form.showFirstLesson();
        EXPECT_EQ(selections, 1);
        const QModelIndex course = session.tree().courseNode(0);
        const QModelIndex lesson = session.tree().index(0, 0, course);
        ASSERT_TRUE(lesson.isValid());
        EXPECT_EQ(session.selectedNode, session.tree().index(0, 0, lesson));
        // The drills of every exercise of the first lesson are in sight.
        QAbstractItemModel* shown = tree->model();
        const QModelIndex shownLesson = shown->index(0, 0, shown->index(0, 0));
        EXPECT_TRUE(tree->isExpanded(shown->index(0, 0)));
        EXPECT_TRUE(tree->isExpanded(shownLesson));
        ASSERT_GT(shown->rowCount(shownLesson), 1);
        for (int row = 0; row < shown->rowCount(shownLesson); ++row)
            EXPECT_TRUE(tree->isExpanded(shown->index(row, 0, shownLesson))) << row;
        // Opening a branch by hand still selects it.
        const QModelIndex second = shown->index(1, 0, shown->index(0, 0));
        ASSERT_TRUE(second.isValid());
        tree->expand(second);
        EXPECT_EQ(tree->currentIndex(), second);
        EXPECT_EQ(selections, 2);
    }
    session.close();
}

// Before anything is selected the pages take no input, so nothing typed can
// mark data changed for no course.
TEST(EditorStart, PagesAreDisabledUntilANodeIsSelected)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    editortest::Environment env;
    editor_session::EditorSession session(env.ws, install.options());
    ASSERT_TRUE(session.start());
    session.newuser = false;
    {
        editor::TAppForm form(session);
        form.show();
        auto* pages = form.findChild<QStackedWidget*>(QStringLiteral("DetailPages"));
        ASSERT_NE(pages, nullptr);
        EXPECT_FALSE(pages->isEnabled());
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvala Course Editor"));
        form.showFirstLesson();
        EXPECT_TRUE(pages->isEnabled());
        // The start's selection: the first course's first lesson's first exercise.
        const course_model::TContents* first =
            editor_session::CourseTreeModel::courseOf(session.tree().courseNode(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(editor_session::pathOfNode(session.selectedNode), first->PureFileName + QStringLiteral(":1.1"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Korvala Course Editor: ") + first->Name);
    }
    session.close();
}
