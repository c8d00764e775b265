#pragma once
// What the drill harness prints: message boxes as they are shown (answered
// from the --answer list, else with their first button) and the visible
// controls of a window.
#include "platform/dialogs.h"

#include <QQueue>

class QWidget;

namespace coursewright {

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

// One line per visible named control: its path of named parents, geometry
// in its parent and its text.
void dumpControls(QWidget* window);

// One line of output, flushed at once so that it keeps its order with
// standard error.
void printLine(const QString& line);

} // namespace coursewright
