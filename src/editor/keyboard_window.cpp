#include "editor/keyboard_window.h"

#include "editor_session/editor_session.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user_current.h"

#include <QColor>
#include <QHideEvent>
#include <QPalette>

namespace editor {

TKeyboardWindow::TKeyboardWindow(editor_session::EditorSession& session, QWidget* parent)
    : QWidget(parent, Qt::Tool), session_(session)
{
    setObjectName(QStringLiteral("KeyboardWindow"));
    setWindowTitle(QStringLiteral("Active Keyboard"));
    resize(411, 165);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    setPalette(pal);
    setAutoFillBackground(true);
}

bool TKeyboardWindow::Showit()
{
    // The new layout replaces the workspace's one only once it has loaded.
    if (!session_.reloadKeyboard())
        return false;
    typing_data::TKeyDataExt* layout = session_.workspace().learner.keyData.get();
    if (!layout)
        return false;
    delete KeyboardPic;
    KeyboardPic = new typing_data::gui::TKeyboard(layout, this, false);
    KeyboardPic->setObjectName(QStringLiteral("KeyboardPic"));
    KeyboardPic->OneColor = session_.workspace().settings.DisableColorKeyboard;
    setWindowTitle(QStringLiteral("Active Keyboard: ") + layout->materialBase);
    if (!newkeys.isEmpty())
        KeyboardPic->MarkKeys(newkeys, QString(), QString(), 0);
    placeKeyboard();
    QPalette pal = KeyboardPic->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    KeyboardPic->setPalette(pal);
    KeyboardPic->setAutoFillBackground(true);
    if (!keys.isEmpty())
        KeyboardPic->ActivateChars(keys);
    else
        KeyboardPic->ActivateAll();
    KeyboardPic->raise();
    KeyboardPic->show();
    KeyboardPic->update();
    return true;
}

void TKeyboardWindow::setStayOnTop(bool onTop)
{
    if (bool(windowFlags() & Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flag hides the window: only a shown one comes back.
    const bool wasVisible = isVisible();
    changingFlags_ = true;
    setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        show();
    changingFlags_ = false;
}

void TKeyboardWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Changing the stay-on-top flag hides the window for a moment, and a
    // minimised main window takes it along: neither is the author hiding it.
    if (hidden && !changingFlags_ && !event->spontaneous())
        hidden();
}

void TKeyboardWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeKeyboard();
}

void TKeyboardWindow::placeKeyboard()
{
    // A one-pixel frame of the window's colour all round; the keyboard scales
    // its keys to the rest, so none is cut off whatever size the window has.
    if (KeyboardPic)
        KeyboardPic->setGeometry(rect().adjusted(1, 1, -1, -1));
}

} // namespace editor
