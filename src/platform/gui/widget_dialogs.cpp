/*
 * Implements the Dialogs interface with Qt widgets. A message box turns the portable button set
 * and icon into QMessageBox's own, runs parented to the active window, and maps the button pressed
 * back to an mr code. The file dialogs wrap QFileDialog's static functions, passing on the
 * request's caption, directory and filter.
 */
#include "platform/gui/widget_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace platform {

namespace {

QMessageBox::StandardButtons standardButtons(MsgButtons buttons)
{
    switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgButtons::RetryCancel: return QMessageBox::Retry | QMessageBox::Cancel;
    case MsgButtons::AbortRetryIgnore: return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    }
    // Reached only for a value outside the enum.
    return QMessageBox::Ok;
}

QMessageBox::Icon boxIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::None: return QMessageBox::NoIcon;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

// Closing a box with Escape or its title bar answers with its escape button,
// which Windows reports as Cancel (or No / Abort where there is no Cancel).
int resultCode(int pressed, MsgButtons buttons)
{
    switch (pressed) {
    case QMessageBox::Ok: return mrOk;
    case QMessageBox::Cancel: return mrCancel;
    case QMessageBox::Abort: return mrAbort;
    case QMessageBox::Retry: return mrRetry;
    case QMessageBox::Ignore: return mrIgnore;
    case QMessageBox::Yes: return mrYes;
    case QMessageBox::No: return mrNo;
    default: break;
    }
    // Reached when exec returns no standard button. The fallback follows the button set: YesNo
    // gives mrNo, AbortRetryIgnore gives mrAbort, and OkCancel or RetryCancel give mrCancel.
    switch (buttons) {
    case MsgButtons::Ok: return mrOk;
    case MsgButtons::YesNo: return mrNo;
    case MsgButtons::AbortRetryIgnore: return mrAbort;
    default: return mrCancel;
    }
}

// This is null when none of the application's windows is active, and the dialogs are then
// top-level.
QWidget* parentWindow() { return QApplication::activeWindow(); }

} // namespace

int WidgetDialogs::messageBox(const QString& text, const QString& caption, MsgButtons buttons, MsgIcon icon)
{
    QMessageBox box(boxIcon(icon), caption, messageText(text), standardButtons(buttons), parentWindow());
    box.setTextFormat(Qt::PlainText);  // texts may contain "<" from file names and typed input
    return resultCode(box.exec(), buttons);
}

QString WidgetDialogs::openFileName(const FileDialogRequest& r)
{
    return QFileDialog::getOpenFileName(parentWindow(), r.caption, r.directory, r.filter);
}

QString WidgetDialogs::saveFileName(const FileDialogRequest& r)
{
    // With a default name the dialog opens on that file inside the directory: "docs" and "a.txt"
    // give "docs/a.txt". Without one it opens on the directory itself.
    const QString start = r.defaultName.isEmpty() ? r.directory : QDir(r.directory).filePath(r.defaultName);
    return QFileDialog::getSaveFileName(parentWindow(), r.caption, start, r.filter);
}

QString WidgetDialogs::folderName(const FileDialogRequest& r)
{
    return QFileDialog::getExistingDirectory(parentWindow(), r.caption, r.directory);
}

} // namespace platform
