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
    QString openFileName(const platform::FileDialogRequest&) override { return {}; }
    QString saveFileName(const platform::FileDialogRequest&) override { return {}; }
    QString folderName(const platform::FileDialogRequest&) override { return {}; }

private:
    QQueue<int> answers_;
};

// One line of output, flushed at once so that it keeps its order with
// standard error.
void printLine(const QString& line);

} // namespace coursewright
