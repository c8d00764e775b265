/*
 * Every message box and file dialog appends a Shown record before it answers, so the records keep
 * the order of all dialogs. Answers come from one queue for messages and one for file names.
 */
#include "support/platform/scripted_dialogs.h"

namespace platform {

QStringList ScriptedDialogs::messages() const
{
    QStringList out;
    for (const Shown& s : shown_)
        if (s.kind == Shown::Message)
            out << s.text;
    return out;
}

int ScriptedDialogs::messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon)
{
    shown_.append({Shown::Message, messageText(text), caption, buttons, icon, {}});
    // An empty queue falls back to defaultAnswer for these buttons.
    return answers_.isEmpty() ? defaultAnswer(buttons) : answers_.dequeue();
}

QString ScriptedDialogs::nextFileName(Shown::Kind kind, const FileDialogRequest& request)
{
    // For file dialogs, the caption fills both text and caption, and an empty queue gives an empty
    // name.
    shown_.append({kind, request.caption, request.caption, MsgButtons::Ok, MsgIcon::None, request.defaultName});
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

QString ScriptedDialogs::openFileName(const FileDialogRequest& r) { return nextFileName(Shown::OpenFile, r); }
QString ScriptedDialogs::saveFileName(const FileDialogRequest& r) { return nextFileName(Shown::SaveFile, r); }
QString ScriptedDialogs::folderName(const FileDialogRequest& r) { return nextFileName(Shown::Folder, r); }

} // namespace platform
