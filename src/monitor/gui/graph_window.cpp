/*
 * A frameless, translucent, always-on-top tool window that holds the speed graph, can be dragged
 * with the left button, and doubles as the taskbar entry. minimiseToTaskbar() and leaveTaskbar()
 * swap the window flags, and inTaskbar_ decides whether setHistoryShown() changes visibility at
 * once or leaves it for leaveTaskbar(). changeEvent() notices the restore from the taskbar and
 * defers leaveTaskbar() to the event loop.
 */
#include "monitor/gui/graph_window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace monitor::gui {

Qt::WindowFlags GraphWindow::toolFlags()
{
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;
}

GraphWindow::GraphWindow(QWidget* parent) : QWidget(parent, toolFlags()), graph_(new NervoGraphView(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Strikewise"));
    // kOpacity is on a 0 to 255 scale: 100 / 255 is about 0.39.
    setWindowOpacity(kOpacity / 255.0);
    resize(kWidth, kHeight);
    // A hidden window gets its resize event only when shown.
    applyShape();
}

void GraphWindow::placeAtCentreOf(const QRect& workArea) { move(workArea.center()); }

void GraphWindow::setHistoryShown(bool shown)
{
    if (historyShown_ == shown)
        return;
    historyShown_ = shown;
    // While minimised to the taskbar, the new choice is only stored; leaveTaskbar() applies it.
    if (!inTaskbar_)
        setVisible(shown);
    emit historyShownChanged(shown);
}

void GraphWindow::minimiseToTaskbar()
{
    if (inTaskbar_)
        return;
    inTaskbar_ = true;
    // A normal window has a taskbar entry; the tool window has none.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowOpacity(kOpacity / 255.0);
    showProgress();
    // A flags change hides the widget, so it is shown again here, minimised.
    showMinimized();
}

void GraphWindow::setProgress(int value)
{
    if (value == progress_)
        return;
    progress_ = value;
    showProgress();
}

void GraphWindow::showProgress()
{
    const QString name = QStringLiteral("Strikewise");
    // For example, progress 57 in the taskbar gives "Strikewise (57)"; a progress of 0, or the
    // tool window, gives the bare name.
    setWindowTitle(inTaskbar_ && progress_ > 0 ? name + QStringLiteral(" (%1)").arg(progress_) : name);
}

void GraphWindow::leaveTaskbar()
{
    inTaskbar_ = false;
    showProgress();
    setWindowFlags(toolFlags());
    setWindowOpacity(kOpacity / 255.0);
    // The flags change hid the window; it comes back shown or hidden as the history setting says.
    setVisible(historyShown_);
    emit restored();
}

void GraphWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && inTaskbar_ && !(windowState() & Qt::WindowMinimized)) {
        // Changing the flags re-creates the window: not inside its own
        // state-change notification.
        QTimer::singleShot(0, this, [this] {
            // Checked again because an earlier deferred call may already have left the taskbar.
            if (inTaskbar_)
                leaveTaskbar();
        });
    }
}

void GraphWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyShape();
}

void GraphWindow::applyShape()
{
    // A 22 margin leaves 22 at the sides and 11 at the top and bottom, which matches kWidth and
    // kHeight, so the graph keeps its own size.
    graph_->setGeometry(rect().adjusted(kMargin, kMargin / 2, -kMargin, -kMargin / 2));
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kCornerEllipse / 2.0, kCornerEllipse / 2.0);
    setMask(QRegion(path.toFillPolygon().toPolygon()));
}

void GraphWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void GraphWindow::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    dragging_ = true;
    // The grab point is kept so that the window moves with the cursor instead of jumping its
    // corner to it.
    dragOffset_ = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void GraphWindow::mouseMoveEvent(QMouseEvent* event)
{
    if (dragging_ && (event->buttons() & Qt::LeftButton))
        move(event->globalPosition().toPoint() - dragOffset_);
}

void GraphWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

} // namespace monitor::gui
