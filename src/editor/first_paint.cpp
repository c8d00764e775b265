#include "editor/first_paint.h"

#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

namespace editor {

namespace {

// Watches the window's paint events; the first one hands the rest of the
// work to the event loop. The paint event arrives while the window's frame
// is being drawn: the frame reaches the display when that drawing returns,
// so the call is queued behind it rather than made from the event itself.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> then) : QObject(&window), then_(std::move(then))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched == parent() && !painted_) {
            painted_ = true;
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> then = std::move(then_);
                    deleteLater();
                    then();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
    bool painted_ = false;
};

} // namespace

void afterFirstPaint(QWidget& window, std::function<void()> then) { new FirstPaintWatch(window, std::move(then)); }

} // namespace editor
