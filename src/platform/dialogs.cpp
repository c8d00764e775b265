#include "platform/dialogs.h"

#include <cstdio>

namespace platform {

QString messageText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

int defaultAnswer(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok:
    case MsgButtons::OkCancel: return mrOk;
    case MsgButtons::YesNo:
    case MsgButtons::YesNoCancel: return mrYes;
    case MsgButtons::RetryCancel: return mrRetry;
    case MsgButtons::AbortRetryIgnore: return mrAbort;
    }
    return mrOk;
}

int ConsoleDialogs::messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(messageText(text)));
    return defaultAnswer(buttons);
}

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
    return answers_.isEmpty() ? defaultAnswer(buttons) : answers_.dequeue();
}

QString ScriptedDialogs::nextFileName(Shown::Kind kind, const FileDialogRequest& request)
{
    shown_.append({kind, request.caption, request.caption, MsgButtons::Ok, MsgIcon::None, request.defaultName});
    return fileNames_.isEmpty() ? QString() : fileNames_.dequeue();
}

QString ScriptedDialogs::openFileName(const FileDialogRequest& r) { return nextFileName(Shown::OpenFile, r); }
QString ScriptedDialogs::saveFileName(const FileDialogRequest& r) { return nextFileName(Shown::SaveFile, r); }
QString ScriptedDialogs::folderName(const FileDialogRequest& r) { return nextFileName(Shown::Folder, r); }

} // namespace platform
