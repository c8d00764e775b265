/*
 * Shows a frameless tooltip-style note with a bold title and a wrapped text. The note sits beside
 * an anchor window or at the bottom right of the screen. It hides itself after a timeout or on a
 * click.
 */
#include "monitor/gui/balloon_popup.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace monitor::gui {

BalloonPopup::BalloonPopup(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      title_(new QLabel(this)), text_(new QLabel(this))
{
    // Showing the note does not activate it, so the focus stays where it was.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setBackgroundRole(QPalette::ToolTipBase);
    setForegroundRole(QPalette::ToolTipText);
    setAutoFillBackground(true);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    text_->setWordWrap(true);
    text_->setMaximumWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addWidget(title_);
    layout->addWidget(text_);
    hideTimer_.setSingleShot(true);
    connect(&hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

QString BalloonPopup::text() const { return text_->text(); }
QString BalloonPopup::title() const { return title_->text(); }

void BalloonPopup::showNote(const QString& text, const QString& title, int timeoutMs, const QWidget* anchor)
{
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    text_->setText(text);
    // Sizes the popup to the new texts first, since the placement below uses its width and height.
    adjustSize();
    QScreen* screen = anchor && anchor->screen() ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    QPoint at = area.bottomRight() - QPoint(width(), height());
    if (anchor && anchor->isVisible()) {
        const QRect box = anchor->frameGeometry();
        constexpr int kGap = 4;
        at = QPoint(box.left() - width() - kGap, box.top());
        if (at.x() < area.left())
            at.setX(box.right() + 1 + kGap);
    }
    // Clamps the note into the screen's available area. When the note is wider or taller than the
    // area, qMax pins it to the left or top edge.
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() - width())));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() - height())));
    move(at);
    show();
    raise();
    // Each call restarts the countdown; a zero or negative timeout still hides the note after 1
    // ms.
    hideTimer_.start(qMax(1, timeoutMs));
}

void BalloonPopup::mousePressEvent(QMouseEvent*) { hide(); }

} // namespace monitor::gui
