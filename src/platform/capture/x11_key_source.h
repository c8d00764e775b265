#pragma once
// The part the X11 backends share: a capture thread that waits on the X
// connection and a wake-up descriptor, and hands each event to the backend's
// reader, which queues it.
#include "key_source.h"

#include <QByteArray>
#include <atomic>
#include <thread>

namespace platform::capture {

class X11KeySource : public KeySource {
    Q_OBJECT
public:
    bool start() override;
    void stop() override;
    bool isRunning() const override { return thread_.joinable(); }

protected:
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

private:
    void run();

    QByteArray displayName_;
    std::thread thread_;
    int wakeFd_ = -1;
};

} // namespace platform::capture
