#pragma once
// The part the X11 backends share: a capture thread that waits on the X
// connection and a wake-up descriptor, and hands each read's events to the
// main thread in one batch.
//
// While keys come in a burst (typing), the thread does not wake for every
// press and release: after a read it pauses for kGatherMs and then takes
// everything that came meanwhile in one read. Nothing the analysis sees
// changes by it: each event keeps the server's own time stamp, and the
// moment it arrived is worked out from that stamp (KeyEvent::waitedMs), so
// the wait before the hand-over can be taken off where the local clock
// counts. A key that comes after a pause is read, and handed over, at once.
// While the main thread polls (KeySource::setPolled), the thread does not
// read during a burst at all: it rests, and the main thread reads the
// display itself each time it takes the keys (readWaiting), so that typing
// wakes one thread at the main thread's pace instead of two. Only one
// thread reads at a time: the main thread only while this one rests, and
// this one again only after the main thread let it go on (polling ended,
// the source stops, or the display was lost).
#include "key_source.h"

#include <QByteArray>
#include <atomic>
#include <thread>

namespace platform::capture {

class X11KeySource : public KeySource {
    Q_OBJECT
public:
    // The longest an event waits in the X connection while a burst is
    // gathered: short against the 6 s idle time and the human eye, long
    // against the gap between the events of fast typing (two per key).
    static constexpr int kGatherMs = 100;

    bool start() override;
    void stop() override;
    bool isRunning() const override { return thread_.joinable(); }

protected:
    void readWaiting() override;
    void pollingEnded() override;

    // `displayName` is an X display such as ":1"; empty means DISPLAY.
    X11KeySource(QByteArray displayName, KeyboardLayoutService* layouts, QObject* parent);
    // Derived classes call stop() in their destructor, while their parts exist.

    // Main thread: connect and ask for the events. False with a message
    // when the server cannot deliver them.
    virtual bool open(QString* error) = 0;
    // The descriptor the capture thread waits on.
    virtual int fd() const = 0;
    // Capture thread: read everything that has arrived and queue it, and
    // queue the events the backend makes itself that are due. False when
    // the connection is lost.
    virtual bool pump() = 0;
    // Capture thread: how long to wait for input before pump() must run
    // anyway, in ms; -1 for as long as it takes.
    virtual int waitLimitMs() const { return -1; }
    // Capture thread: the connection's descriptor reports that the server
    // is gone; mark the connections broken.
    virtual void lost() = 0;
    // Main thread, after the capture thread has ended: disconnect.
    virtual void close() = 0;

    QByteArray displayName() const { return displayName_; }

    // Capture thread, from pump(): an event with this server time was read.
    // Events read the moment they arrived tie the server's clock to the
    // local one.
    void sawServerTime(quint32 serverTime);
    // Capture thread: steadyMs() at which the server's clock showed
    // `serverTime`, judged from events read the moment they arrived: never
    // earlier than the real moment, since events arrive after they happen.
    qint64 localTimeOf(quint32 serverTime) const;
    // Capture thread: the server's clock now, by the same judgement (never
    // ahead of the server).
    quint32 serverNow() const;
    // Capture thread: when the event with this server time arrived here,
    // for RawEvent::arrived: within the pause before the current read.
    qint64 arrivalOf(quint32 serverTime) const;
    // Capture thread, from pump(): the events from here on are read now
    // (after a round trip to the server, say).
    void readingNow() { readAt_ = steadyMs(); }

private:
    void run();
    // Reads with pump() and hands the events over; false when the
    // connection is lost. `late`: the read follows a gathering pause.
    bool read(bool late, bool* handed);
    // Capture thread: the source is being stopped. What has arrived is
    // still handed over.
    void finish();
    // Capture thread: leaves the reading to the main thread until it says
    // why this thread goes on.
    enum class Rest { Resume, Stop, Lost };
    Rest rest();
    // Main thread: ends the rest.
    void endRest();

    QByteArray displayName_;
    std::thread thread_;
    int wakeFd_ = -1;     // the source stops
    int resumeFd_ = -1;   // the rest ends
    std::atomic<bool> resting_{false};
    std::atomic<bool> lostWhileResting_{false};

    // The thread that reads: the capture thread, or the main thread while
    // the capture thread rests.
    qint64 readAt_ = 0;          // steadyMs() of the current read
    qint64 pausedAt_ = 0;        // steadyMs() when the pause before a late read began
    bool lateRead_ = false;
    bool anchored_ = false;
    quint32 anchorServer_ = 0;   // a server time and the local time it was read at
    qint64 anchorLocal_ = 0;
};

} // namespace platform::capture
