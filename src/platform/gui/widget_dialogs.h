#pragma once
// Message boxes and file dialogs shown with Qt widgets.
#include "platform/dialogs.h"

namespace platform {

class WidgetDialogs : public Dialogs {
public:
    int messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon) override;
    QString openFileName(const FileDialogRequest& request) override;
    QString saveFileName(const FileDialogRequest& request) override;
    QString folderName(const FileDialogRequest& request) override;
};

} // namespace platform
