// The X11 probe on a private X server, and the layout service with and
// without it: a service asks the display only when it was given the probe,
// as the desktop programs do at start. Skipped only when Xvfb is not installed.
#include "platform/keyboard/x11/x11_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "support/scoped_env.h"
#include "support/xvfb.h"

#include <QByteArray>
#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

using testsupport::ScopedEnv;
using testsupport::Xvfb;

namespace {

// Names the layouts the way setxkbmap does: the root window property
// _XKB_RULES_NAMES, NUL-separated rules, model, layouts, variants, options.
// The connection stays open while the object lives: an X server resets
// itself, and the property, when its last client goes.
class RulesNames {
public:
    explicit RulesNames(const QByteArray& display)
        : connection_(xcb_connect(display.constData(), nullptr))
    {
    }
    ~RulesNames() { xcb_disconnect(connection_); }
    RulesNames(const RulesNames&) = delete;
    RulesNames& operator=(const RulesNames&) = delete;

    bool set(const QByteArray& value)
    {
        if (xcb_connection_has_error(connection_))
            return false;
        static const char atomName[] = "_XKB_RULES_NAMES";
        xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, sizeof atomName - 1, atomName), nullptr);
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        bool ok = false;
        if (atom && screen) {
            xcb_generic_error_t* error = xcb_request_check(
                connection_, xcb_change_property_checked(connection_, XCB_PROP_MODE_REPLACE, screen->root, atom->atom,
                                                         XCB_ATOM_STRING, 8, quint32(value.size()), value.constData()));
            ok = error == nullptr;
            std::free(error);
        }
        std::free(atom);
        return ok;
    }

private:
    xcb_connection_t* connection_;
};

class X11Probe : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!Xvfb::installed())
            GTEST_SKIP() << "Xvfb is not installed";
        QString why;
        ASSERT_TRUE(server_.start(&why)) << why.toStdString();
        display_.set(server_.display());
    }

    Xvfb server_;
    ScopedEnv display_{"DISPLAY", QByteArray()};
    ScopedEnv layoutVariable_{"KORVALA_XKB_LAYOUT", QByteArray()};
};

TEST_F(X11Probe, ReadsTheActiveLayoutWithItsVariant)
{
    static const char rules[] = "evdev\0pc105\0de,fr\0nodeadkeys,\0";
    RulesNames names(server_.display());
    ASSERT_TRUE(names.set(QByteArray(rules, sizeof rules - 1)));
    const std::unique_ptr<platform::DisplayLayoutProbe> probe = platform::makeX11LayoutProbe();
    EXPECT_EQ(probe->activeLayout(), std::optional<QString>(QStringLiteral("de(nodeadkeys)")));

    platform::XkbLayoutService probed(platform::makeX11LayoutProbe());
    EXPECT_EQ(probed.activeLayoutName(), QStringLiteral("de(nodeadkeys)"));
    EXPECT_EQ(probed.translate(0x15, {}).text, QStringLiteral("z"));
    // A service made without a probe never asks the display.
    platform::XkbLayoutService plain;
    EXPECT_EQ(plain.activeLayoutName(), QStringLiteral("us"));
}

TEST_F(X11Probe, CapsLockIsTheServersOnlyWithTheProbe)
{
    platform::XkbLayoutService probed(platform::makeX11LayoutProbe());
    platform::XkbLayoutService plain;
    ASSERT_EQ(probed.capsLockOn(), false);

    probed.setCapsLock(true);
    // A second connection sees the lock: it was set on the server.
    EXPECT_EQ(platform::makeX11LayoutProbe()->capsLock(), std::optional<bool>(true));
    EXPECT_TRUE(probed.capsLockOn());
    EXPECT_EQ(probed.charOfScanCode(0x1E, 0), QStringLiteral("A"));
    EXPECT_FALSE(plain.capsLockOn());
    EXPECT_EQ(plain.charOfScanCode(0x1E, 0), QStringLiteral("a"));

    probed.setCapsLock(false);
    EXPECT_EQ(platform::makeX11LayoutProbe()->capsLock(), std::optional<bool>(false));
}

TEST(X11ProbeWithoutDisplay, FindsNoDisplay)
{
    const ScopedEnv noDisplay("DISPLAY", QByteArray());
    const std::unique_ptr<platform::DisplayLayoutProbe> probe = platform::makeX11LayoutProbe();
    EXPECT_EQ(probe->activeLayout(), std::nullopt);
    EXPECT_EQ(probe->capsLock(), std::nullopt);
    EXPECT_FALSE(probe->setCapsLock(true));
}

} // namespace
