#include "platform/gui/widget_dialogs.h"
namespace platform {
// Placeholder until the widget implementation lands.
int WidgetDialogs::messageBox(const QString&, const QString&, MsgButtons b, MsgIcon) { return defaultAnswer(b); }
QString WidgetDialogs::openFileName(const FileDialogRequest&) { return {}; }
QString WidgetDialogs::saveFileName(const FileDialogRequest&) { return {}; }
QString WidgetDialogs::folderName(const FileDialogRequest&) { return {}; }
}
