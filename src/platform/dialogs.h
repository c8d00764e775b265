#pragma once
// Message boxes, questions and file dialogs behind one service, so that tests
// can script the answers and read back what was shown, and nothing ever
// blocks an offscreen run.
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class MsgIcon { None, Information, Warning, Error, Question };

// Windows-style answer codes, which callers compare against.
enum MsgResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

struct FileDialogRequest {
    QString caption;
    QString directory;
    QString filter;       // Qt filter syntax, e.g. "Courses (*.cnt)"
    QString defaultName;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Returns one of MsgResult. A "\r" inside the text is shown as a line break.
    virtual int messageBox(const QString& text, const QString& caption, MsgButtons buttons = MsgButtons::Ok,
                           MsgIcon icon = MsgIcon::None) = 0;
    // Empty when cancelled.
    virtual QString openFileName(const FileDialogRequest& request) = 0;
    virtual QString saveFileName(const FileDialogRequest& request) = 0;
    virtual QString folderName(const FileDialogRequest& request) = 0;
};

// Text as a message box shows it: "\r\n" and lone "\r" become "\n".
QString messageText(const QString& text);
// The answer a box gives when nobody is there to press a button: its first button.
int defaultAnswer(MsgButtons buttons);

// Prints every message to standard error and answers with the default button.
// Programs use it until they install the widget dialogs, and headless tools keep it.
class ConsoleDialogs : public Dialogs {
public:
    int messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon) override;
    QString openFileName(const FileDialogRequest&) override { return {}; }
    QString saveFileName(const FileDialogRequest&) override { return {}; }
    QString folderName(const FileDialogRequest&) override { return {}; }
};

} // namespace platform
