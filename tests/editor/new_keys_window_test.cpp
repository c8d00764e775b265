// The new-keys buttons, Generate Drill, the keyboard window and the keyboard
// settings in the editor window, on a copy of the sample installation.
// Dialogs are answered through a scripted modal runner. english.cnt: drill
// 1.2.4 is the QWERTY-only NEWKEYS drill of the exercise that introduces fj.
#include "editor/app_form.h"
#include "editor/keyboard_window.h"
#include "platform/gui/fakes/scripted_modal_runner.h"
#include "editor/new_keys_form.h"
#include "editor/settings_dlg.h"
#include "app_form_fixture.h"
#include "editor_session/node_path.h"

#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "course_model/exercise.h"
#include "fileio/byte_stream.h"
#include "support/platform/keyboard/fake_layout_service.h"
#include "typing_data/gui/keyboard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

using editortest::FailingStream;

using editor::TAppForm;

// Builds on AppFormTest, whose form, session, install, env, select and child the tests use, and
// adds readers for the new-keys list and the user file plus a fake keyboard layout service for the
// fixture's lifetime.
class NewKeysWindow : public editortest::AppFormTest {
protected:
    // Row texts of ExcNewKeysList in display order; inherited rows keep their " [Inherited]"
    // suffix, because the tests compare whole strings.
    QStringList listed()
    {
        QStringList items;
        auto* list = child<QListWidget>("ExcNewKeysList");
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items;
    }
    // Reads Coursewright.usr again on each call, so it shows what the last save wrote.
    QString userFile() const { return QString::fromUtf8(testsupport::readFile(install.file("Coursewright.usr"))); }

    // Loading a layout activates its system layout: kept private to this test.
    platform::FakeLayoutService layouts;
    // Declared after layouts, so it is constructed after the service it points to and destroyed
    // before it.
    platform::ScopedKeyboardLayouts useLayouts{&layouts};
};

TEST_F(NewKeysWindow, AddKeysThroughTheDialogSavesAndTheNextExerciseInheritsThem)
{
    int shown = 0;
    platform::ScriptedModalRunner runner([&shown](QDialog& dialog) {
        ++shown;
        auto* form = qobject_cast<editor::TNewKeysForm1*>(&dialog);
        // Any other dialog is rejected so that it cannot change the outcome.
        if (!form)
            return int(QDialog::Rejected);
        EXPECT_EQ(form->windowTitle(), "Introduced Keys");
        // The plain prefix means the form opened on its first layout, All Keyboards.
        EXPECT_EQ(form->prefix(), "new keys");
        form->Edit1->setText(QStringLiteral("fj"));
        return int(QDialog::Accepted);
    });
    platform::ScopedModalRunner useRunner(&runner);
    select("english.cnt:1.1");
    ASSERT_TRUE(child<QPushButton>("AddNewKeys")->isEnabled());
    child<QPushButton>("AddNewKeys")->click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(listed(), QStringList{"fj"});
    // No trailing star in the title: the course was saved straight after the add.
    EXPECT_FALSE(form->windowTitle().endsWith(u'*')) << form->windowTitle().toStdString();
    // The selection stays on the node that the keys were added to.
    EXPECT_EQ(QModelIndex(session->selectedNode), editor_session::nodeForPath(session->tree(), "english.cnt:1.1"));
    select("english.cnt:1.2");
    // The next exercise shows the same keys, marked as inherited rather than as its own.
    EXPECT_EQ(listed(), QStringList{"fj [Inherited]"});
}

TEST_F(NewKeysWindow, AFailedSaveKeepsTheStarAndTheListsAndLaterClicksStillWork)
{
    platform::ScriptedModalRunner runner([](QDialog& dialog) {
        if (auto* form = qobject_cast<editor::TNewKeysForm1*>(&dialog))
            form->Edit1->setText(QStringLiteral("fj"));
        return int(QDialog::Accepted);
    });
    platform::ScopedModalRunner useRunner(&runner);
    select("english.cnt:1.1");
    const QByteArray original = testsupport::readFile(install.file("lessons/english.cnt"));
    // Wrapping the save stream in FailingStream makes writing the course fail while the change
    // stays in memory.
    session->currentCourse->saveStreamWrapper = [](std::unique_ptr<fileio::ByteStream>) {
        return std::make_unique<FailingStream>();
    };
    child<QPushButton>("AddNewKeys")->click();
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].contains("could not be written"));
    EXPECT_TRUE(form->windowTitle().endsWith(u'*'));
    EXPECT_EQ(listed(), QStringList{"fj"});
    // The course file on disk is left byte for byte as it was.
    EXPECT_EQ(testsupport::readFile(install.file("lessons/english.cnt")), original);

    // Remove without a row, then with the row: refused, then failing the same way.
    env.dialogs.clear();
    child<QPushButton>("RemoveNewKeys")->click();
    EXPECT_EQ(env.dialogs.messages(), QStringList{"Select one of the New keys rows first"});
    child<QListWidget>("ExcNewKeysList")->setCurrentRow(0);
    // The queued mrYes answers the question the removal puts through env.dialogs.
    env.dialogs.pushAnswer(platform::mrYes);
    child<QPushButton>("RemoveNewKeys")->click();
    // The row leaves the list even though the save fails again, and the star stays in the title.
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(form->windowTitle().endsWith(u'*'));
}

TEST_F(NewKeysWindow, GenerateDrillFillsTheAreaWithSixteenGroupsOfFour)
{
    select("english.cnt:1.2.4");
    auto* generate = child<QPushButton>("GenerateNewKeysDrill");
    ASSERT_TRUE(generate->isEnabled());
    // Undo starts disabled before anything is generated.
    EXPECT_FALSE(form->action("UndoChanges1")->isEnabled());
    generate->click();
    const QString text = child<QPlainTextEdit>("NewKeysEventMemo")->toPlainText();
    const QStringList groups = text.split(u' ', Qt::SkipEmptyParts);
    EXPECT_EQ(groups.size(), 16) << text.toStdString();
    for (const QString& group : groups)
        EXPECT_EQ(group.size(), 4) << text.toStdString();
    // Sixteen groups of four characters, each followed by one space, give 16 * 5 = 80 characters.
    EXPECT_EQ(text.size(), 16 * 5);
    EXPECT_TRUE(text.endsWith(u' '));   // a space after every fourth character, the last one too
    EXPECT_TRUE(session->g_Changed);
    // Only after Edit1Click is Undo checked, and by then it reflects the pending change.
    form->Edit1Click();
    EXPECT_TRUE(form->action("UndoChanges1")->isEnabled());
}

TEST_F(NewKeysWindow, KeyboardWindowFollowsTheDrillAndItsCloseBoxUnchecksTheMenu)
{
    editor::TKeyboardWindow* window = form->keyboardWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    // Triggering ShowVirtualKbd1 checks both menu actions, ShowVirtualKbd1 and ShowVirtualKbd,
    // together.
    form->action("ShowVirtualKbd1")->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(form->action("ShowVirtualKbd1")->isChecked());
    EXPECT_TRUE(form->action("ShowVirtualKbd")->isChecked());

    // Selecting drill 1.2.2 titles the window after the course's layout and hands it the
    // exercise's new keys, fj.
    select("english.cnt:1.2.2");
    EXPECT_EQ(window->windowTitle(), "Active Keyboard: qwerty");
    EXPECT_EQ(window->newkeys, "fj");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    ASSERT_NE(window->keyboardPic(), nullptr);
    EXPECT_EQ(window->keyboardPic()->palette().color(QPalette::Window), QColor(0xA5, 0xCE, 0xAD));

    // Closing through the window's own close box unchecks both menu actions.
    window->close();
    EXPECT_FALSE(form->action("ShowVirtualKbd1")->isChecked());
    EXPECT_FALSE(form->action("ShowVirtualKbd")->isChecked());

    // Hidden, a drill selection keeps it hidden.
    select("english.cnt:1.3.1");
    EXPECT_FALSE(window->isVisible());
}

TEST_F(NewKeysWindow, SettingsStoreTheLayoutAndFilterTheTree)
{
    QString caption;
    platform::ScriptedModalRunner runner([&](QDialog& dialog) {
        auto* dlg = qobject_cast<editor::TTheSettingsDlg*>(&dialog);
        if (!dlg)
            return int(QDialog::Rejected);
        // Picking a named layout must switch the dialog to Manual, and the keyboard caption
        // changes while the dialog is still open, so it is captured here.
        editortest::chooseLayout(*dlg, QStringLiteral("German (QWERTZ)"));
        EXPECT_TRUE(dlg->Manual->isChecked());
        caption = form->keyboardWindow()->windowTitle();
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, as a pick by
        // the user would emit it.
        dlg->LangFilter->setCurrentIndex(0);
        emit dlg->LangFilter->activated(0);
        EXPECT_TRUE(dlg->onelang->isChecked());
        return int(QDialog::Accepted);
    });
    platform::ScopedModalRunner useRunner(&runner);
    select("english.cnt:1.1");
    form->action("Settings1")->trigger();
    EXPECT_EQ(caption, "Active Keyboard: qwertz");
    // The user file stores the layout by name and turns auto-detection off.
    EXPECT_TRUE(userFile().contains("KeyboardLayout=German (QWERTZ)")) << userFile().toStdString();
    EXPECT_TRUE(userFile().contains("KeyboardAutoDetect=0"));
    EXPECT_FALSE(form->keyboardWindow()->isVisible());
    // Filtering to one language keeps the ENG courses only: 2 of the 3 that the unfiltered tree
    // shows.
    EXPECT_EQ(session->g_activelang, "ENG");
    EXPECT_EQ(session->tree().courseCount(), 2);
}

TEST_F(NewKeysWindow, ANewUserGetsTheSettingsDialogOnceTheFirstSelectionHasFinished)
{
    session->newuser = true;   // the editor's user was created at this start
    int dialogs = 0;
    QString selectedWhenShown;
    platform::ScriptedModalRunner runner([&](QDialog& dialog) {
        if (qobject_cast<editor::TTheSettingsDlg*>(&dialog)) {
            // Records which exercise was current when the dialog appeared, to prove that the
            // selection had completed.
            ++dialogs;
            selectedWhenShown = session->currentExercise ? session->currentExercise->ExerciseType : QString();
        }
        return int(QDialog::Accepted);
    });
    platform::ScopedModalRunner useRunner(&runner);
    // Two selections before the window gets back to its event loop.
    select("english.cnt:1.1");
    select("english.cnt:1.2");
    EXPECT_EQ(dialogs, 0);   // never inside the tree's selection handling
    // The dialog appears only after posted events are delivered and the event loop runs.
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(selectedWhenShown, "The keys F and J");   // the selection had finished
    // Showing it clears newuser, so the third selection below brings up no dialog.
    EXPECT_FALSE(session->newuser);
    EXPECT_EQ(session->tree().courseCount(), 3);        // loaded again, all languages
    select("english.cnt:1.3");
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(dialogs, 1);
}

TEST_F(NewKeysWindow, TheLayoutShownWhenTheDialogClosesIsKeptForTheNextUse)
{
    select("english.cnt:1.2");
    // Key lines limited to the QWERTY layout, at both exercise and lesson level, give the Edit
    // call a line that carries a layout.
    session->currentExercise->KeyLevelList << QStringLiteral("new keys_qwerty=asdf");
    session->currentLesson->KeyLevelDataList << QStringLiteral("new keys_qwerty=asdf");
    QList<int> opened;
    int chooseOnClose = -1;
    platform::ScriptedModalRunner runner([&](QDialog& dialog) {
        auto* keys = qobject_cast<editor::TNewKeysForm1*>(&dialog);
        if (!keys)
            return int(QDialog::Rejected);
        // Records the layout index each dialog opens with, then optionally changes it; every
        // dialog is cancelled.
        opened << keys->LayoutCombo->currentIndex();
        if (chooseOnClose >= 0)
            keys->LayoutCombo->setCurrentIndex(chooseOnClose);
        return int(QDialog::Rejected);
    });
    platform::ScopedModalRunner useRunner(&runner);
    using Outcome = editor_session::NewKeysCommands::Outcome;
    editor_session::NewKeysCommands& commands = form->newKeysCommands();
    // Edit opens with the line's layout (1, QWERTY) and leaves it for Add.
    EXPECT_EQ(commands.EditNewkeysClick(QStringLiteral("asdf [qwerty layout only]")), Outcome::Nothing);
    EXPECT_EQ(commands.AddNewkeysClick(), Outcome::Nothing);
    // The author picks DVORAK (4) and cancels: the list still shows it next time.
    chooseOnClose = 4;
    EXPECT_EQ(commands.AddNewkeysClick(), Outcome::Nothing);
    chooseOnClose = -1;
    EXPECT_EQ(commands.AddNewkeysClick(), Outcome::Nothing);
    // Traced: Edit opens on 1, the next Add keeps 1, the Add where DVORAK is chosen still opens on
    // 1, and the last Add opens on 4.
    EXPECT_EQ(opened, (QList<int>{1, 1, 1, 4}));
    // With index 4 shown, the form's prefix carries the dvorak suffix.
    EXPECT_EQ(form->newKeysForm()->prefix(), "new keys_dvorak");
}

} // namespace

namespace {

TEST(NewKeysForm, PrefixFollowsTheLayoutShownAndCancelGivesNothingBack)
{
    editor::TNewKeysForm1 form;
    EXPECT_EQ(form.prefix(), "new keys");
    // Five layouts: index 0 gives the plain prefix, and the others append a suffix, such as 3
    // giving "_azerty" and 4 giving "_dvorak".
    EXPECT_EQ(form.LayoutCombo->count(), 5);
    EXPECT_EQ(form.LayoutCombo->itemText(0), "All Keyboards (recommended)");
    form.LayoutCombo->setCurrentIndex(3);
    EXPECT_EQ(form.prefix(), "new keys_azerty");

    bool focused = false;
    platform::ScriptedModalRunner accept([&](QDialog& dialog) {
        // The dialog is shown inside the runner so that the focus check can see Edit1 focused.
        dialog.show();
        focused = dialog.focusWidget() == static_cast<editor::TNewKeysForm1&>(dialog).Edit1;
        // ask set the combo from entry.layoutIndex 4 before running the dialog.
        EXPECT_EQ(static_cast<editor::TNewKeysForm1&>(dialog).prefix(), "new keys_dvorak");
        static_cast<editor::TNewKeysForm1&>(dialog).Edit1->setText(QStringLiteral(" asdf "));
        dialog.hide();
        return int(QDialog::Accepted);
    });
    {
        platform::ScopedModalRunner use(&accept);
        editor_session::NewKeysEntry entry{4, QStringLiteral("old")};
        ASSERT_TRUE(form.ask(entry));
        EXPECT_EQ(entry.layoutIndex, 4);
        // The text comes back as typed, spaces included.
        EXPECT_EQ(entry.text, " asdf ");
    }
    EXPECT_TRUE(focused);

    platform::ScriptedModalRunner cancel([](QDialog&) { return int(QDialog::Rejected); });
    platform::ScopedModalRunner use(&cancel);
    editor_session::NewKeysEntry entry{1, QStringLiteral("x")};
    // A rejected dialog returns false and leaves the entry's text untouched.
    EXPECT_FALSE(form.ask(entry));
    EXPECT_EQ(entry.text, "x");
}

} // namespace
