// An author's work from the window to the files: text typed into the drill
// page, Save All with its course backup, Make a drill editable from the
// page's button, and the AICC export set that the policy asks for. The
// installation copy lies two folders down, so that the export folder
// "..\..\aicc\" stays inside the test's own folder. Expected bytes are worked
// out by hand from data/install/lessons.
#include "app_form_fixture.h"

#include "course_model/contents.h"
#include "course_model/event_loader.h"
#include "platform/dialogs.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using platform::mrNo;
using platform::mrYes;

class AuthorFlow : public editortest::AppFormTest {
protected:
    AuthorFlow() : AppFormTest(QStringLiteral("korvala/program")) {}
    void SetUp() override
    {
        original = lessonBytes(QStringLiteral("english.cnt"));
        ASSERT_FALSE(original.isEmpty());
        AppFormTest::SetUp();
    }
    QByteArray lessonBytes(const QString& name) const
    {
        return testsupport::readFile(install.file(QStringLiteral("lessons/") + name));
    }
    // Types into a text widget from its start, as the author's keys do.
    void typeAtStart(QWidget* widget, const QString& keys)
    {
        auto* text = qobject_cast<QPlainTextEdit*>(widget);
        ASSERT_NE(text, nullptr);
        text->setFocus();
        text->moveCursor(QTextCursor::Start);
        QTest::keyClicks(text, keys);
    }
    void saveAll()
    {
        QAction* save = form->action(QStringLiteral("FileSave1"));
        ASSERT_TRUE(save->isEnabled());
        save->trigger();
    }

    QByteArray original;
};

TEST_F(AuthorFlow, TypedKeyDrillTextIsSavedWithTheCourseBackup)
{
    select("english.cnt:1.2.2");
    // A course change too, so that Save All asks for the course: 2 minutes become 3.
    auto* duration = child<QLineEdit>("DrillDuration");
    duration->setFocus();
    duration->selectAll();
    QTest::keyClicks(duration, QStringLiteral("3"));
    QTest::keyClick(duration, Qt::Key_Return);
    ASSERT_TRUE(session->currentCourse->EditorChanges);

    typeAtStart(child<QPlainTextEdit>("EditArea"), QStringLiteral("jf "));
    EXPECT_TRUE(session->g_Changed);

    env.dialogs.pushAnswer(mrYes);
    saveAll();
    EXPECT_EQ(env.dialogs.messages(),
              QStringList{QStringLiteral("Do you want to save the changes to course: Touch Typing in English")});
    // A key drill wraps: every line keeps one space at its end, except the
    // "$loop$" marker; the empty last line of the area is dropped.
    EXPECT_EQ(lessonBytes(QStringLiteral("english01022key2.txt")),
              QByteArray("jf fff jjj fff jjj \r\nfj fj jf jf \r\nffj jjf fjf jfj \r\n$loop$\r\njfj fjf jjf ffj \r\n"));
    EXPECT_EQ(lessonBytes(QStringLiteral("english.cnt.bak")), original);
    EXPECT_TRUE(lessonBytes(QStringLiteral("english.cnt")).contains("\r\n    EVENT=KEY2;3;FILE:english01022key2.txt;"));
    EXPECT_FALSE(session->g_Changed);
    EXPECT_FALSE(form->windowTitle().endsWith(u'*')) << form->windowTitle().toStdString();
    // The area shows what was stored.
    EXPECT_EQ(child<QPlainTextEdit>("EditArea")->toPlainText(),
              QStringLiteral("jf fff jjj fff jjj \nfj fj jf jf \nffj jjf fjf jfj \n$loop$\njfj fjf jjf ffj "));
}

TEST_F(AuthorFlow, MessageMemoEditIsSavedWhenTheAuthorLeavesTheDrill)
{
    const QByteArray message = lessonBytes(QStringLiteral("english01011message.txt"));
    select("english.cnt:1.1.1");
    typeAtStart(child<QPlainTextEdit>("MessageEventMemo"), QStringLiteral("x"));
    EXPECT_TRUE(session->g_Changed);
    // Typing alone makes Save All available.
    EXPECT_TRUE(form->action(QStringLiteral("FileSave1"))->isEnabled());

    // Another drill: the page asks about the unsaved text, and Yes saves it.
    env.dialogs.pushAnswer(mrYes);
    select("english.cnt:1.2.2");
    EXPECT_EQ(env.dialogs.messages(), QStringList{QStringLiteral("Do you want to save the changes?")});
    // The message has no double or trailing spaces and no empty last line,
    // so the only change is the typed "x".
    EXPECT_EQ(lessonBytes(QStringLiteral("english01011message.txt")), "x" + message);
    // Nothing else of the course was touched.
    EXPECT_EQ(lessonBytes(QStringLiteral("english.cnt")), original);
    EXPECT_FALSE(QFileInfo::exists(install.file(QStringLiteral("lessons/english.cnt.bak"))));
}

TEST_F(AuthorFlow, UndoPutsTheFileBackIntoThePage)
{
    select("english.cnt:1.2.2");
    auto* area = child<QPlainTextEdit>("EditArea");
    const QString fromFile = area->toPlainText();
    typeAtStart(area, QStringLiteral("jf "));
    QAction* undo = form->action(QStringLiteral("UndoChanges1"));
    ASSERT_TRUE(undo->isEnabled());
    undo->trigger();
    EXPECT_EQ(area->toPlainText(), QStringLiteral("fff jjj fff jjj\nfj fj jf jf\nffj jjf fjf jfj\n$loop$\njfj fjf jjf ffj\n"));
    EXPECT_EQ(area->toPlainText(), fromFile);
    EXPECT_FALSE(session->g_Changed);
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(AuthorFlow, MakeEditableButtonOnATouchingDrill)
{
    // The review lesson's third generated drill: "TOUCHING:asdfjkl%;", whose
    // "%;" is a ";" inside the field.
    select("english.cnt:13.2.3");
    ASSERT_EQ(session->currentDrill->field(3), QStringLiteral("TOUCHING:asdfjkl;"));
    auto* button = child<QPushButton>("MakeEditable");
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());
    env.dialogs.pushAnswer(mrNo);   // no review data to build
    button->click();

    // Eight keys: keys 1-4 twice, keys 5-8 twice, then all eight twice. The
    // name: course id, "0", lesson 13, "0", exercise 2, drill 3, kind.
    const QString name = QStringLiteral("english013023key2.txt");
    EXPECT_EQ(lessonBytes(name), QByteArray("asdfasdfjkl;jkl;asdfjkl;asdfjkl;\r\n"));
    EXPECT_EQ(session->currentDrill->field(3), QStringLiteral("file:") + name);
    EXPECT_EQ(child<QPlainTextEdit>("EditArea")->toPlainText(), QStringLiteral("asdfasdfjkl;jkl;asdfjkl;asdfjkl;\n"));
    EXPECT_TRUE(form->windowTitle().endsWith(u'*')) << form->windowTitle().toStdString();

    env.dialogs.pushAnswer(mrYes);
    saveAll();
    EXPECT_TRUE(lessonBytes(QStringLiteral("english.cnt")).contains("\r\n    EVENT=KEY2;2;file:" + name.toLatin1() + ";SPACE;2;3\r\n"));
    // The file was not touched by the save: the area was not edited.
    EXPECT_EQ(lessonBytes(name), QByteArray("asdfasdfjkl;jkl;asdfjkl;asdfjkl;\r\n"));
}

TEST_F(AuthorFlow, SaveAllWritesTheAiccSetWhenThePolicyAsks)
{
    ASSERT_TRUE(QDir().mkpath(install.dir.file(QStringLiteral("aicc"))));
    const QStringList endings{".crs", ".cst", ".au", ".des"};
    auto exported = [this, &endings] {
        QStringList there;
        for (const QString& ending : endings)
            if (QFileInfo(install.dir.file(QStringLiteral("aicc/KEYPAD") + ending)).size() > 0)
                there << ending;
        return there;
    };

    // Without the policy value nothing is exported.
    select("keypad.cnt:1");
    form->action(QStringLiteral("PopupNew2"))->trigger();
    env.dialogs.pushAnswer(mrYes);
    saveAll();
    EXPECT_TRUE(exported().isEmpty());

    env.ws.settings.PolicySettings->SetSetting(QStringLiteral("aiccmode"), true);
    select("keypad.cnt:1");
    form->action(QStringLiteral("PopupNew2"))->trigger();
    env.dialogs.clear();
    env.dialogs.pushAnswer(mrYes);
    saveAll();
    EXPECT_EQ(exported(), endings);
    EXPECT_EQ(env.dialogs.messages().size(), 1) << env.dialogs.messages().join('|').toStdString();
    // Not the Nexlan mode: no companion files.
    EXPECT_FALSE(QFileInfo::exists(install.dir.file(QStringLiteral("aicc/KEYPAD.1.base"))));
    const QByteArray crs = testsupport::readFile(install.dir.file(QStringLiteral("aicc/KEYPAD.crs")));
    EXPECT_TRUE(crs.contains("course_title=Numeric Keypad\r\n"));
}

} // namespace
