#pragma once
// Keystrokes and clicks from XInput 2 raw events on the root window: the
// primary backend. Raw events reach every client that asks for them, even
// while another client grabs the keyboard, and carry the key (X keycode) and
// the server time but no modifier state, which KeySource rebuilds.
//
// The events are read with xcb, straight from the wire: each wake-up costs
// one read of the connection, and nothing is converted or copied that the
// capture does not use.
//
// Raw events report a held key once; the repeated presses the server makes
// for it are made here as well (key_repeater.h), from the server's own
// repeat controls, which are read at the start and again whenever the server
// reports that they changed.
#include "key_repeater.h"
#include "x11_key_source.h"

#include <memory>
#include <xcb/xcb.h>

namespace platform::capture {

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
    int waitLimitMs() const override;
    void lost() override;
    void close() override;

private:
    // Handles `first` and the events that came with it, without reading.
    void handleEvents(xcb_generic_event_t* first);
    bool broken() const;
    void handleRaw(int type, int device, int keycode, quint32 time);
    void loadRepeatControls();

    xcb_connection_t* connection_ = nullptr;
    bool lost_ = false;
    int opcode_ = 0;
    int xkbEventBase_ = -1;   // -1: the server has no XKB, nothing repeats
    KeyRepeater repeater_;
};

} // namespace platform::capture
