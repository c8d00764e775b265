#pragma once
// What the harness prints: message boxes as they are shown, answered from
// the --answer list, else with their first button.
#include "platform/dialogs.h"

#include <QQueue>

namespace coursewright {

// The answer --answer names (yes, no, ok, cancel); false for any other word.
bool answerNamed(const QString& word, int* answer);

class HarnessDialogs : public platform::Dialogs {
public:
    explicit HarnessDialogs(const QList<int>& answers);
    int messageBox(const QString& text, const QString& caption, platform::MsgButtons buttons,
                   platform::MsgIcon icon) override;
    // The next of `files` (printed), or empty: nobody chose a file.
    QString openFileName(const platform::FileDialogRequest& request) override { return nextFile(request); }
    QString saveFileName(const platform::FileDialogRequest& request) override { return nextFile(request); }
    QString folderName(const platform::FileDialogRequest&) override { return {}; }

    // What the file dialogs answer, in order.
    void setFiles(const QStringList& files);
    // Every message box is also drawn and grabbed into prefix + n + ".png".
    // `dark`: drawn as a dark desktop shows them.
    void setMessageShots(const QString& prefix, bool dark)
    {
        messageShots_ = prefix;
        darkShots_ = dark;
    }

private:
    QString nextFile(const platform::FileDialogRequest& request);
    void grabMessage(const QString& text, const QString& caption, platform::MsgIcon icon);

    QQueue<int> answers_;
    QQueue<QString> files_;
    QString messageShots_;
    int messageShotCount_ = 0;
    bool darkShots_ = false;
};

// One line of output, flushed at once so that it keeps its order with
// standard error.
void printLine(const QString& line);

} // namespace coursewright
