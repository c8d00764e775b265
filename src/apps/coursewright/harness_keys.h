#pragma once
// Plays a key script into the book window, one step at a time: key presses
// and releases become Qt key events with the characters the active layout
// types, "wait" moves the fake clock on and fires the 100 ms tick for every
// full 100 ms that passed.
#include "platform/capture/key_script.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace platform {
class FakeClock;
class KeyboardLayoutService;
} // namespace platform

namespace coursewright {

class KeyPlayer {
public:
    static constexpr quint32 kTickMs = 100;

    KeyPlayer(platform::KeyboardLayoutService& layouts, platform::FakeClock& clock,
              std::function<QWidget*()> target, std::function<void()> tick,
              std::function<void(int button)> click = {});

    // A game's frame wake-up, when one is pending: milliseconds until it is
    // due (-1: none) and what runs it. "wait" stops the clock at each one.
    std::function<qint64()> nextWake;
    std::function<void()> wake;

    bool load(const QString& script, QString* error);
    bool done() const { return next_ >= steps_.size(); }
    void step();

private:
    void key(int code, bool down);
    void wait(quint32 ms);
    // Runs the wake-ups due by now.
    void wakeDue();

    platform::KeyboardLayoutService& layouts_;
    platform::FakeClock& clock_;
    std::function<QWidget*()> target_;
    std::function<void()> tick_;
    std::function<void(int)> click_;
    QList<platform::capture::ScriptStep> steps_;
    qsizetype next_ = 0;
    quint32 sinceTick_ = 0;
    bool shift_ = false, ctrl_ = false, alt_ = false, altGr_ = false;
    QString pendingAccent_;
};

} // namespace coursewright
