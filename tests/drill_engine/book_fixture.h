#pragma once
// A book window in a test's own isolation, with helpers that type keys into
// it and a watchdog that ends a modal page which would otherwise hang.
#include "support/isolation.h"

#include "drill_engine/book_form.h"
#include "drill_engine/book_view.h"
#include "drill_engine/engine_sounds.h"
#include "drill_engine/form_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

namespace booktest {

inline QWidget* keyTarget(QWidget* window)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window ? focus : window;
}

inline void press(QWidget* window, int key, const QString& text = {}, Qt::KeyboardModifiers modifiers = {})
{
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(keyTarget(window), &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(keyTarget(window), &up);
}

// Runs `step` once the page's loop turns.
inline void later(std::function<void()> step, int ms = 0)
{
    QTimer::singleShot(ms, qApp, std::move(step));
}

struct BookFixture {
    BookFixture()
    {
        sounds->listener = [this](int n) { soundsPlayed.append(n); };
        book = std::make_unique<drill_engine::TBookFormEx>();
        book->show();
        QApplication::processEvents();
        // A page that never ends would hang the test: end it as quitting would.
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            watchdogFired = true;
            drill_engine::TFormView::setApplicationTerminating(true);
        });
        watchdog.start(5000);
    }

    testsupport::Isolation isolation;
    drill_engine::ScopedViewState views;
    drill_engine::ScopedSoundRequests sounds;
    QList<int> soundsPlayed;
    std::unique_ptr<drill_engine::TBookFormEx> book;
    QTimer watchdog;
    bool watchdogFired = false;
};

// A page that writes down what reaches it.
class RecordingView : public drill_engine::TCustomBookView {
public:
    RecordingView()
    {
        Buttons = drill_engine::btnNext;
        holder = std::make_unique<QWidget>();
        label = new QLabel(QStringLiteral("page"), holder.get());
        label->setObjectName(QStringLiteral("PageLabel"));
        label->move(10, 20);
    }

    void Load() override
    {
        TCustomBookView::Load();
        if (book())
            book()->MoveContents(holder.get());
        if (onLoad)
            onLoad();
    }
    void ShortCut(drill_engine::KeyMessage& msg, bool& handled) override
    {
        log << QStringLiteral("ShortCut %1").arg(msg.key);
        TCustomBookView::ShortCut(msg, handled);
    }
    void KeyDown(QObject*, int& key, Qt::KeyboardModifiers) override
    {
        log << QStringLiteral("KeyDown %1").arg(key);
        if (key == consumeInKeyDown)
            key = 0;
    }
    void KeyPressed(QObject*, QChar& key) override { log << QStringLiteral("KeyPressed ") + key; }
    void KeyReleased(QObject*, int& key, Qt::KeyboardModifiers) override
    {
        log << QStringLiteral("KeyReleased %1").arg(key);
    }
    // Character keys go to KeyPressed only when a drill asks for them.
    void listenToCharacters()
    {
        book()->keyRouting().keyPressed = [this](QObject* sender, QChar& key) { KeyPressed(sender, key); };
    }

    std::unique_ptr<QWidget> holder;
    QLabel* label;
    QStringList log;
    int consumeInKeyDown = -1;
    std::function<void()> onLoad;
};

} // namespace booktest
