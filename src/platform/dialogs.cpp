/*
 * Normalises message text, picks the answer a box gives unattended, and prints console message
 * boxes to standard error.
 */
#include "platform/dialogs.h"

#include <cstdio>

namespace platform {

QString messageText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Runs after the "\r\n" pass, so a Windows line break becomes one "\n", not two.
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
    // Reached only for a value outside the enum.
    return mrOk;
}

int ConsoleDialogs::messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(messageText(text)));
    return defaultAnswer(buttons);
}

} // namespace platform
