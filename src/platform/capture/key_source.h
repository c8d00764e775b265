#pragma once
// Global keystroke and mouse-click capture: the counterpart of a pair of
// low-level keyboard and mouse hooks.
//
// A source observes the whole desktop, whatever application has the focus.
// Backends that read the display on a thread of their own (capture thread)
// only gather raw events there and hand each read's events over in one batch
// (raw_event_queue.h); a batch wakes the main thread once, and a batch of
// key releases alone not at all (they wait for the next press), nor does any
// batch while the owner polls (setPolled). The main
// thread then works out the modifier state and the virtual keys and emits
// keyEvent / mouseClicked. So every signal is emitted on the thread that
// owns the source, in the order the events happened, and no other state is
// touched by the capture thread.
//
// Nothing here records or logs what was typed.
#include "key_event.h"
#include "modifier_tracker.h"
#include "raw_event_queue.h"

#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <QString>
#include <atomic>
#include <vector>

namespace platform {
class KeyboardLayoutService;
}

namespace platform::capture {

class KeySource : public QObject {
    Q_OBJECT
public:
    // `layouts` gives virtual keys and tells whether right Alt is AltGr; the
    // program-wide service when null.
    explicit KeySource(KeyboardLayoutService* layouts = nullptr, QObject* parent = nullptr);
    ~KeySource() override;

    // Starts observing. False, with errorString() saying why, when it cannot.
    virtual bool start() = 0;
    // Stops observing; events already queued are still delivered.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
    // A short name for messages: "XInput2", "XRecord", "script".
    virtual QString name() const = 0;

    QString errorString() const { return error_; }

    // While the owner polls, captured events wait without waking the main
    // thread, and the owner takes them with deliverWaiting() at a pace it
    // keeps anyway (a refresh that runs while typing goes on): a burst of
    // typing then costs the program no wake-ups of its own, and a capture
    // thread need not wake for it at all (the X backends let it rest and
    // read the display in deliverWaiting()). Polling may only be on while
    // that pace is kept; turning it off wakes the main thread for whatever
    // waits.
    void setPolled(bool on);
    // Delivers every event captured so far, now.
    void deliverWaiting();

signals:
    void keyEvent(const platform::capture::KeyEvent& event);
    void mouseClicked(const platform::capture::MouseClick& click);
    // The source stopped on its own (e.g. the display went away).
    void failed(const QString& message);

protected:
    // Capture thread: add one event to the batch being gathered; `arrived`
    // is steadyMs() at the moment it happened, -1 for now.
    void queueKey(int evdevCode, bool down, quint32 time, qint64 arrived = -1);
    void queueButton(int x11Button, quint32 time, qint64 arrived = -1);
    // Main thread, before a capture thread starts: sets up the wake-up of
    // the main thread. False when the system refuses it.
    bool prepareHandOver();
    // Capture thread: hand the gathered batch over, waking the main thread
    // when it has to be. False when the batch was empty.
    bool handOver();
    // Capture thread: report that capturing ended by itself.
    void queueFailure(const QString& message);
    // Main thread, once the capture thread has ended: events still queued
    // (releases wait for the next press) are delivered from the event loop.
    void deliverQueuedLater();

    // Main thread, from deliverWaiting(): a backend whose capture thread
    // rests while the owner polls reads what has arrived here, and hands it
    // over.
    virtual void readWaiting() {}
    // Main thread, from setPolled(false): the owner no longer takes the events
    // at its pace.
    virtual void pollingEnded() {}

    // Main thread: turns one raw event into a signal right away; `now` is
    // steadyMs() at delivery (for the time the event waited).
    void deliver(const RawEvent& event, qint64 now = -1);
    // Main thread: forget the held modifiers and set the Caps Lock state.
    void resetModifiers(bool capsLockOn) { tracker_.reset(capsLockOn); }
    void setError(const QString& message) { error_ = message; }
    // Either thread: the owner polls.
    bool polled() const { return polled_.load(std::memory_order_relaxed); }
    KeyboardLayoutService& layouts() const { return *layouts_; }

private:
    void drain();
    void woken();
    // Either thread: the main thread must drain.
    void wakeMainThread();
    bool rightAltIsAltGr();

    KeyboardLayoutService* layouts_;
    RawEventQueue queue_;
    std::vector<RawEvent> delivering_;   // main thread: the batch being delivered
    bool draining_ = false;
    // The capture thread wakes the main thread through an eventfd: a write
    // there costs no allocation and no lock, unlike a queued call.
    int wakeFd_ = -1;
    std::unique_ptr<QSocketNotifier> wakeNotifier_;
    std::atomic<bool> polled_{false};
    ModifierTracker tracker_;
    QHash<QString, bool> altGrLayouts_;
    QString error_;
};

} // namespace platform::capture
