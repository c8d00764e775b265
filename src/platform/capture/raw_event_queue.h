#pragma once
// The hand-over between a capture thread and the main thread: the capture
// thread appends raw events, the main thread takes all of them at once.
#include <QList>
#include <QtGlobal>
#include <mutex>

namespace platform::capture {

struct RawEvent {
    enum Kind { Key, Button };
    Kind kind = Key;
    int code = 0;        // Key: evdev code; Button: X button number (1 left, 2 middle, 3 right, 4-7 wheel)
    bool down = true;    // Key only: press or release
    quint32 time = 0;
};

class RawEventQueue {
public:
    // Appends an event. True when the main thread has to be woken for it:
    // the event is `urgent` and no wake-up is pending yet. Events that are
    // not urgent wait for the next urgent one (or the end of capturing), so
    // that a burst costs the main thread one wake-up.
    bool push(const RawEvent& event, bool urgent = true);
    // Removes and returns every queued event, oldest first.
    QList<RawEvent> takeAll();
    bool isEmpty() const;

private:
    mutable std::mutex mutex_;
    QList<RawEvent> events_;
    bool wakePending_ = false;
};

} // namespace platform::capture
