#pragma once
// Key routing of the book window: one event filter for the whole window
// hands every key to the page that is shown, in the order short-cut, key
// down, key pressed (the characters, input-method commits included), key
// released. A page that acts on a key consumes it; otherwise the key goes
// on to the focused control.
#include <QChar>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

namespace drill_engine {

// A key as the short-cut handler sees it. Qt key codes (Qt::Key_Return ...).
struct KeyMessage {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

// What the shown page listens to. Empty members: nobody listens.
struct KeyRouting {
    std::function<void(KeyMessage& message, bool& handled)> shortCut;
    // Setting `key` to 0 consumes it.
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> keyDown;
    // Setting the character to 0 consumes it.
    std::function<void(QObject* sender, QChar& key)> keyPressed;
    std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)> keyReleased;

    bool empty() const { return !shortCut && !keyDown && !keyPressed && !keyReleased; }
};

// Installed on the application for the lifetime of a book window; looks
// only at events whose first receiver lies in that window.
class BookKeyFilter : public QObject {
    Q_OBJECT
public:
    BookKeyFilter(QWidget* window, KeyRouting* routing);
    ~BookKeyFilter() override;

    // Routes one key event; true when the page consumed it.
    bool routeKey(QObject* receiver, QKeyEvent* event);
    bool routeText(QObject* receiver, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool firstReceiver(QObject* watched) const;
    QPointer<QWidget> window_;
    KeyRouting* routing_;
};

} // namespace drill_engine
