#include "drill_engine/key_routing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QWidget>

namespace drill_engine {

BookKeyFilter::BookKeyFilter(QWidget* window, KeyRouting* routing) : window_(window), routing_(routing)
{
    qApp->installEventFilter(this);
}

BookKeyFilter::~BookKeyFilter()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

// A key event travels from the focused control up to its parents while they
// ignore it, and passes this filter at each step: only its first receiver
// routes it, so that no page sees one key twice.
bool BookKeyFilter::firstReceiver(QObject* watched) const
{
    if (!window_ || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_)
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == window_)
        return widget == focus;
    return widget == window_;
}

bool BookKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        if (firstReceiver(watched))
            return routeKey(watched, static_cast<QKeyEvent*>(event));
        return false;
    case QEvent::InputMethod:
        if (firstReceiver(watched))
            return routeText(watched, static_cast<QInputMethodEvent*>(event)->commitString());
        return false;
    default:
        return false;
    }
}

bool BookKeyFilter::routeText(QObject* receiver, const QString& text)
{
    if (!routing_->keyPressed || text.isEmpty())
        return false;
    bool consumed = true;
    for (QChar ch : text) {
        // The page may end during a character (the book's Exit): the rest
        // of a commit then goes nowhere.
        if (!routing_->keyPressed)
            break;
        routing_->keyPressed(receiver, ch);
        consumed = consumed && ch.isNull();
    }
    return consumed;
}

bool BookKeyFilter::routeKey(QObject* receiver, QKeyEvent* event)
{
    if (routing_->empty())
        return false;
    int key = event->key();
    if (event->type() == QEvent::KeyRelease) {
        // A held key repeats as press-release pairs; only the real key-up counts.
        if (!routing_->keyReleased || event->isAutoRepeat())
            return false;
        routing_->keyReleased(receiver, key, event->modifiers());
        return key == 0;
    }
    if (routing_->shortCut) {
        KeyMessage message{key, event->modifiers(), event->text()};
        bool handled = false;
        routing_->shortCut(message, handled);
        if (handled)
            return true;
    }
    if (routing_->keyDown) {
        routing_->keyDown(receiver, key, event->modifiers());
        if (key == 0)
            return true;
    }
    const bool consumed = routeText(receiver, event->text());
    // Tab belongs to the drill that listens to characters, never to the
    // focus chain of the page.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    return consumed || (tab && routing_->keyPressed);
}

} // namespace drill_engine
