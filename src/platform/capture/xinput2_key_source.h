#pragma once
// Keystrokes and clicks from XInput 2 raw events on the root window: the
// primary backend. Raw events reach every client that asks for them, even
// while another client grabs the keyboard, and carry the key (X keycode) and
// the server time but no modifier state, which KeySource rebuilds.
#include "x11_key_source.h"

#include <memory>

namespace platform::capture {

class X11Display;

class XInput2KeySource : public X11KeySource {
    Q_OBJECT
public:
    explicit XInput2KeySource(QByteArray displayName = {}, KeyboardLayoutService* layouts = nullptr,
                              QObject* parent = nullptr);
    ~XInput2KeySource() override;

    QString name() const override { return QStringLiteral("XInput2"); }

    // True when the display offers XInput 2.1 or later (raw events for every
    // client); otherwise false with the reason.
    static bool available(const QByteArray& displayName, QString* why);

protected:
    bool open(QString* error) override;
    int fd() const override;
    bool pump() override;
    void lost() override;
    void close() override;

private:
    std::unique_ptr<X11Display> display_;
    int opcode_ = 0;
};

} // namespace platform::capture
