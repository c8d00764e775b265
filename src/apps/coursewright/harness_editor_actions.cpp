/*
 * Carries out the editor's scripted actions: buttons on the New Keys page, the Generate Drill
 * button, the Settings dialog, the virtual keyboard window and its picture, and the command list.
 * EditorActions::take parses one option at a time for the caller's loop, advancing the index and
 * flagging bad values. prepareEditorActions shows the keyboard window when it is wanted.
 * runEditorActions performs the actions in a fixed order and stops at the first nonzero result.
 * During the New Keys and Settings actions, dialogs are answered by a ScriptedModalRunner instead
 * of a user.
 */
#include "harness_editor_actions.h"

#include "harness_commands.h"
#include "harness_output.h"

#include "editor/app_form.h"
#include "editor/keyboard_window.h"
#include "platform/gui/fakes/scripted_modal_runner.h"
#include "editor/new_keys_form.h"
#include "editor/settings_dlg.h"
#include "course_model/contents.h"
#include "editor_session/editor_session.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace coursewright {

namespace {

// Flushes after every line so a script reading the output sees each line as it is printed.
void print(const QString& text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Empty when the page has no ExcNewKeysList.
QStringList pageItems(editor::TAppForm& form)
{
    QStringList items;
    if (auto* list = form.findChild<QListWidget*>(QStringLiteral("ExcNewKeysList")))
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
    return items;
}

int runNewKeys(editor::TAppForm& form, editor_session::EditorSession& session, const EditorActions& actions)
{
    // "add:ab" gives verb add and keys "ab", and "remove:ab" takes the whole rest as the item.
    // Without a colon, left(-1) returns the whole value as the verb and rest is empty.
    const qsizetype colon = actions.newKeys.indexOf(u':');
    const QString verb = actions.newKeys.left(colon);
    const QString rest = colon < 0 ? QString() : actions.newKeys.mid(colon + 1);
    QString item;
    QString keys = rest;
    if (verb == QLatin1String("edit")) {
        // "edit:ab=xy" gives item "ab" and keys "xy". Splitting at the last '=' lets the item
        // contain '=' but not the keys. Without any '=', left(-1) takes the whole rest as the item
        // and the keys are empty.
        const qsizetype eq = rest.lastIndexOf(u'=');
        item = rest.left(eq);
        keys = eq < 0 ? QString() : rest.mid(eq + 1);
    }
    else if (verb == QLatin1String("remove"))
        item = rest;
    else if (verb != QLatin1String("add")) {
        std::fprintf(stderr, "coursewright: --new-keys add:KEYS, edit:ITEM=KEYS or remove:ITEM\n");
        return 2;
    }
    bool layoutOk = true;
    // An empty option gives -1 and leaves the dialog's layout as it is; "5", "-1" and non-numbers
    // are all refused.
    const int layout = actions.newKeysLayout.isEmpty() ? -1 : actions.newKeysLayout.toInt(&layoutOk);
    if (!layoutOk || layout > 4 || (layout < 0 && !actions.newKeysLayout.isEmpty())) {
        std::fprintf(stderr, "coursewright: --new-keys-layout takes 0 to 4\n");
        return 2;
    }
    // Sets the layout index (when one was given) and the key text on the New Keys dialog, then
    // accepts it; any other dialog is rejected.
    platform::ScriptedModalRunner runner([&](QDialog& dialog) {
        auto* keysForm = qobject_cast<editor::TNewKeysForm1*>(&dialog);
        if (!keysForm)
            return int(QDialog::Rejected);
        if (layout >= 0)
            keysForm->LayoutCombo->setCurrentIndex(layout);
        keysForm->Edit1->setText(keys);
        return int(QDialog::Accepted);
    });
    platform::ScopedModalRunner useRunner(&runner);
    // The buttons' own route, so that the page and the caption follow as after a click.
    if (auto* list = form.findChild<QListWidget*>(QStringLiteral("ExcNewKeysList")))
        if (!item.isEmpty())
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->text() == item)
                    list->setCurrentRow(i);
    const char* button = verb == QLatin1String("add")    ? "AddNewKeys"
                         : verb == QLatin1String("edit") ? "EditNewKeys"
                                                         : "RemoveNewKeys";
    auto* push = form.findChild<QPushButton*>(QString::fromLatin1(button));
    // A missing or disabled button is reported but still returns 0, so the later actions run.
    if (!push || !push->isEnabled()) {
        print(QStringLiteral("new-keys: button %1 not available").arg(QString::fromLatin1(button)));
        return 0;
    }
    // Read before the click, so the printed line shows whether the course already had unsaved
    // changes before this action.
    const bool wasChanged = session.currentCourse && session.currentCourse->EditorChanges;
    push->click();
    print(QStringLiteral("new-keys: ") + verb + QStringLiteral(" pressed")
          + (wasChanged ? QStringLiteral(" (course had unsaved changes)") : QString()));
    print(QStringLiteral("caption: ") + form.windowTitle());
    print(QStringLiteral("items: ") + pageItems(form).join(QStringLiteral(" | ")));
    return 0;
}

int runSettings(editor::TAppForm& form, editor_session::EditorSession& session, const EditorActions& actions)
{
    QString keyboardCaption;
    bool known = true;
    // known turns false when findText does not find a requested layout or language name; a dialog
    // of another type is accepted untouched.
    platform::ScriptedModalRunner runner([&](QDialog& dialog) {
        auto* settings = qobject_cast<editor::TTheSettingsDlg*>(&dialog);
        if (!settings)
            return int(QDialog::Accepted);
        if (!actions.settingsLayout.isEmpty()) {
            const int index = settings->Keyboardbase->findText(actions.settingsLayout);
            known = index >= 0;
            if (known) {
                settings->Keyboardbase->setCurrentIndex(index);
                // setCurrentIndex does not emit activated, so it is emitted by hand for the slots
                // connected to a user's pick.
                emit settings->Keyboardbase->activated(index);
            }
        }
        if (actions.settingsLang == QLatin1String("all")) {
            settings->alllangs->setChecked(true);
            emit settings->alllangs->clicked(true);
        }
        else if (!actions.settingsLang.isEmpty()) {
            const int index = settings->LangFilter->findText(actions.settingsLang);
            known = known && index >= 0;
            if (index >= 0) {
                settings->LangFilter->setCurrentIndex(index);
                emit settings->LangFilter->activated(index);
            }
        }
        // Read inside the runner, while the dialog is still open and after the choices have been
        // applied.
        keyboardCaption = form.keyboardWindow()->windowTitle();
        return int(QDialog::Accepted);
    });
    platform::ScopedModalRunner useRunner(&runner);
    form.Settings1Click();
    if (!known)
        print(QStringLiteral("settings: a name was not in its list"));
    print(QStringLiteral("settings: keyboard window ") + keyboardCaption);
    print(QStringLiteral("settings: courses %1, language filter \"%2\"")
              .arg(session.tree().courseCount())
              .arg(session.g_activelang));
    return 0;
}

} // namespace

bool EditorActions::any() const
{
    // keyboardShot counts on its own because the keyboard window is shown and reported when either
    // it or --keyboard-window is given.
    return !newKeys.isEmpty() || generateDrill || keyboardWindow || !keyboardShot.isEmpty()
           || !settingsLayout.isEmpty() || !settingsLang.isEmpty() || !commands.isEmpty() || !answers.isEmpty()
           || dump;
}

void EditorActions::resolvePaths()
{
    if (!keyboardShot.isEmpty())
        keyboardShot = QFileInfo(keyboardShot).absoluteFilePath();
}

// Returns false without moving i for an option it does not own, so the caller can try other
// parsers. Otherwise it moves i past the option and its value and sets bad for a repeated flag, an
// unknown command or answer name, or a missing, empty or repeated value.
bool EditorActions::take(const QStringList& args, qsizetype& i, bool& bad)
{
    const QString& option = args[i];
    if (option == QLatin1String("--generate-drill") || option == QLatin1String("--keyboard-window")
        || option == QLatin1String("--dump")) {
        bool& flag = option == QLatin1String("--generate-drill")    ? generateDrill
                     : option == QLatin1String("--keyboard-window") ? keyboardWindow
                                                                    : dump;
        // bad is set when the flag was already set by an earlier occurrence.
        bad = flag;
        flag = true;
        ++i;
        return true;
    }
    if (option == QLatin1String("--command") || option == QLatin1String("--answer")) {
        // value() returns an empty string past the end of the list, so a trailing --command is
        // flagged instead of being read out of range; i still advances by 2.
        const QString value = args.value(i + 1);
        int answer = 0;
        if (option == QLatin1String("--command")) {
            bad = !editorCommandNames().contains(value);
            commands << value;
        } else {
            bad = !answerNamed(value, &answer);
            answers << answer;
        }
        i += 2;
        return true;
    }
    QString* target = nullptr;
    if (option == QLatin1String("--new-keys"))
        target = &newKeys;
    else if (option == QLatin1String("--new-keys-layout"))
        target = &newKeysLayout;
    else if (option == QLatin1String("--keyboard-shot"))
        target = &keyboardShot;
    else if (option == QLatin1String("--settings-layout"))
        target = &settingsLayout;
    else if (option == QLatin1String("--settings-lang"))
        target = &settingsLang;
    if (!target)
        return false;
    // Each of these options may be given once; a second occurrence is flagged and the first value
    // is kept.
    bad = i + 1 >= args.size() || args[i + 1].isEmpty() || !target->isEmpty();
    if (!bad)
        *target = args[i + 1];
    i += 2;
    return true;
}

QString editorActionsUsage()
{
    return QStringLiteral(
        "coursewright --screenshot FILE --select PATH [--new-keys add:KEYS|edit:ITEM=KEYS|remove:ITEM "
        "[--new-keys-layout N]] [--generate-drill] [--keyboard-window [--keyboard-shot FILE]] "
        "[--settings-layout NAME] [--settings-lang all|NAME]\n"
        "coursewright --select PATH [--command NAME]... [--answer yes|no|ok|cancel]... [--dump] [--screenshot FILE]\n"
        "  --command presses an editor command on the selected node, in order: ")
        + editorCommandNames().join(QStringLiteral(", "))
        + QStringLiteral(
            ".\n"
            "  Each prints \"command NAME: done\", the node selected afterwards, the caption and the status bar;\n"
            "  --answer answers the questions in turn (else the first button), and dialogs are accepted.\n"
            "  --dump prints every visible control of the window with its text (a label's, a button's, an\n"
            "  edit's, a list's items, a typing canvas's words, a gauge's value) after the actions.\n"
            "  The settings chosen by --settings-layout/--settings-lang are stored in the user's file.\n");
}

void prepareEditorActions(editor::TAppForm& form, const EditorActions& actions)
{
    if (actions.keyboardWindow || !actions.keyboardShot.isEmpty())
        form.ShowVirtualKbdClick();
}

int runEditorActions(editor::TAppForm& form, editor_session::EditorSession& session, const EditorActions& actions)
{
    // Order: New Keys, Generate Drill, Settings, keyboard window, commands. A nonzero result from
    // New Keys, Settings, the keyboard picture or the commands skips the rest.
    if (!actions.newKeys.isEmpty())
        if (const int result = runNewKeys(form, session, actions); result != 0)
            return result;
    if (actions.generateDrill) {
        auto* button = form.findChild<QPushButton*>(QStringLiteral("GenerateNewKeysDrill"));
        if (!button || !button->isVisible() || !button->isEnabled()) {
            print(QStringLiteral("generate-drill: no Generate Drill button on this page"));
        }
        else {
            button->click();
            // Opening the Edit menu brings its items up to date, so the Undo state printed below
            // reflects the generated drill.
            form.Edit1Click();
            const auto* memo = form.findChild<QPlainTextEdit*>(QStringLiteral("NewKeysEventMemo"));
            print(QStringLiteral("drill text: \"") + (memo ? memo->toPlainText() : QString()) + u'"');
            print(QStringLiteral("undo: ")
                  + (form.action(QStringLiteral("UndoChanges1"))->isEnabled() ? QStringLiteral("enabled")
                                                                               : QStringLiteral("disabled")));
        }
    }
    if (!actions.settingsLayout.isEmpty() || !actions.settingsLang.isEmpty())
        if (const int result = runSettings(form, session, actions); result != 0)
            return result;
    if (actions.keyboardWindow || !actions.keyboardShot.isEmpty()) {
        editor::TKeyboardWindow* window = form.keyboardWindow();
        print(QStringLiteral("keyboard window: ") + window->windowTitle()
              + (window->isVisible() ? QStringLiteral(" (shown)") : QStringLiteral(" (hidden)")));
        print(QStringLiteral("menu Show Virtual Keyboard: ")
              + (form.action(QStringLiteral("ShowVirtualKbd1"))->isChecked() ? QStringLiteral("checked")
                                                                              : QStringLiteral("unchecked")));
        if (!actions.keyboardShot.isEmpty()) {
            // Pending events are processed so the window is painted before it is grabbed.
            QApplication::processEvents();
            const QString path = QFileInfo(actions.keyboardShot).absoluteFilePath();
            // A failed save returns 1, so the commands do not run.
            if (!actions.grabber.save(*window, path))
                return 1;
            print(QStringLiteral("keyboard picture: ") + path);
        }
    }
    if (!actions.commands.isEmpty())
        if (const int result = runEditorCommands(form, session, actions.commands); result != 0)
            return result;
    return 0;
}

} // namespace coursewright
