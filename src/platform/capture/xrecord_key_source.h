#pragma once
// Keystrokes and clicks through the X RECORD extension: the fallback when the
// server has no XInput 2.1. A context records the core KeyPress, KeyRelease
// and ButtonPress events of all clients; they are read asynchronously on a
// second connection, as RECORD requires.
#include "x11_key_source.h"

#include <memory>

namespace platform::capture {

class X11Display;

class XRecordKeySource : public X11KeySource {
    Q_OBJECT
public:
    explicit XRecordKeySource(QByteArray displayName = {}, KeyboardLayoutService* layouts = nullptr,
                              QObject* parent = nullptr);
    ~XRecordKeySource() override;

    QString name() const override { return QStringLiteral("XRecord"); }

    // True when the display offers the RECORD extension; otherwise false with the reason.
    static bool available(const QByteArray& displayName, QString* why);

protected:
    bool open(QString* error) override;
    int fd() const override;
    bool pump() override;
    void lost() override;
    void close() override;

private:
    // Capture thread: one recorded protocol block (an XRecordInterceptData).
    void intercept(void* data);

    std::unique_ptr<X11Display> control_;   // creates and removes the context
    std::unique_ptr<X11Display> data_;      // receives the recorded events
    unsigned long context_ = 0;
    bool started_ = false;   // the server has begun recording (set during open)
};

} // namespace platform::capture
