#pragma once
// The hand-over between a capture thread and the main thread. The capture
// thread gathers the events of one read in a batch and hands the batch over
// in one piece; the main thread takes everything handed over at once.
//
// Keystrokes come at up to a few dozen a second for hours, so the hand-over
// allocates nothing once it is warm: the three buffers (the batch being
// gathered, the events handed over, the events being delivered) only swap
// places and keep their capacity.
#include <QtGlobal>
#include <chrono>
#include <mutex>
#include <vector>

namespace platform::capture {

// The local monotonic clock in ms, on which both threads judge how long an
// event waited before it was delivered.
inline qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct RawEvent {
    enum Kind { Key, Button };
    Kind kind = Key;
    int code = 0;        // Key: evdev code; Button: X button number (1 left, 2 middle, 3 right, 4-7 wheel)
    bool down = true;    // Key only: press or release
    quint32 time = 0;
    qint64 arrived = -1; // steadyMs() when the event happened here, as well as known; -1: delivered at once
};

class RawEventQueue {
public:
    // Capture thread: adds an event to the batch being gathered. Events that
    // are not `urgent` (key releases, which only matter for the keys after
    // them) wake nobody by themselves.
    void add(const RawEvent& event, bool urgent = true);
    // Capture thread: hands the batch over. True when the main thread has to
    // be woken for it: the events handed over hold an urgent one and no
    // wake-up is pending yet. So a batch costs the main thread at most one
    // wake-up, and a burst that arrives before the main thread got round to
    // the last one costs none. `handed`, when given, tells whether the batch
    // held any event.
    bool handOver(bool* handed = nullptr);
    // Main thread: replaces the contents of `into` with every event handed
    // over, oldest first.
    void takeAll(std::vector<RawEvent>& into);
    // Main thread: while polled, a hand-over wakes nobody: the main thread
    // takes the events at a pace of its own. Turning polling off returns
    // true when urgent events wait and no wake-up is pending: the caller
    // must then wake the main thread itself, exactly as handOver() asks.
    bool setPolled(bool on);
    bool isEmpty() const;

private:
    // Capture thread only.
    std::vector<RawEvent> batch_;
    bool batchUrgent_ = false;

    mutable std::mutex mutex_;
    std::vector<RawEvent> handedOver_;
    bool urgent_ = false;        // handedOver_ holds an urgent event
    bool wakePending_ = false;   // a wake-up is on its way to the main thread
    bool polled_ = false;        // the main thread takes the events unasked
};

} // namespace platform::capture
