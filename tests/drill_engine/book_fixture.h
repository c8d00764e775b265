#pragma once
// A book window in a test's own isolation, with helpers that type keys into
// it and a watchdog that ends a modal page which would otherwise hang.
#include "support/test_workspace.h"
#include "support/toolbox/recording_sound_sink.h"

#include "drill_engine/book_form.h"
#include "drill_engine/book_view.h"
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
        // Sounds are played only when their files exist.
        isolation.sounds->SoundsOn = true;
        for (int n = 1; n <= 5; ++n)
            isolation.sounds->files[size_t(n - 1)] =
                isolation.root.write(QStringLiteral("sound%1.wav").arg(n), "RIFF");
        isolation.sounds->sink = &soundSink;
        book = std::make_unique<drill_engine::TBookFormEx>(isolation.texts);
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
    // Quitting is the process's; the next test starts a program afresh.
    ~BookFixture() { drill_engine::TFormView::setApplicationTerminating(false); }

    testsupport::TestWorkspace isolation;
    toolbox::RecordingSoundSink soundSink;
    // The numbers of the sounds played, from their file names.
    QList<int> soundsPlayed() const
    {
        QList<int> numbers;
        for (const QString& file : soundSink.played)
            numbers << file.section(QLatin1String("sound"), -1).left(1).toInt();
        return numbers;
    }
    std::unique_ptr<drill_engine::TBookFormEx> book;
    QTimer watchdog;
    bool watchdogFired = false;
};

// A page that writes down what reaches it, in the fixture's book and workspace.
class RecordingView : public drill_engine::TCustomBookView {
public:
    explicit RecordingView(BookFixture& f) : TCustomBookView(*f.book, f.isolation.ws)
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
