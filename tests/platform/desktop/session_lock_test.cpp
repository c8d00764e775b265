// The session's lock state: the D-Bus backend against a screen saver service
// on a private bus, the X screen saver extension on a private X server, and
// the combination of both.
#include "platform/desktop/dbus_session_lock.h"
#include "platform/desktop/session_lock.h"
#include "platform/desktop/x11_screen_saver_lock.h"
#include "support/platform/desktop/fake_session_lock.h"
#include "support/private_bus.h"
#include "support/scoped_env.h"
#include "support/xvfb.h"

#include <QDBusConnection>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>
// Last: Xlib's macros would change Qt's and gtest's names.
#include <X11/Xlib.h>

namespace {

constexpr int kTimeoutMs = 10000;

// Waits until the lock reports `locked`, letting the event loop run.
bool becomes(const platform::SessionLock& lock, bool locked)
{
    return QTest::qWaitFor([&] { return lock.isLocked() == locked; }, kTimeoutMs);
}

} // namespace

TEST(SessionLock, DBusFollowsTheScreenSaverServiceWheneverItStarts)
{
    if (!testsupport::PrivateBus::installed())
        GTEST_SKIP() << "dbus-daemon is not installed";
    testsupport::PrivateBus bus;
    QString why;
    ASSERT_TRUE(bus.start(&why)) << why.toStdString();
    // Our connection to it, let go of at the end.
    const QString busName = QStringLiteral("session-lock-test");
    const QDBusConnection connection = QDBusConnection::connectToBus(bus.address(), busName);
    const auto disconnect = qScopeGuard([&busName] { QDBusConnection::disconnectFromBus(busName); });
    ASSERT_TRUE(connection.isConnected());
    const QDBusConnection noSystemBus(QStringLiteral("no-such-bus"));

    // Before any screen saver runs: reachable, not locked.
    QString message;
    const auto lock = platform::DBusSessionLock::open(connection, noSystemBus, &message);
    ASSERT_TRUE(lock) << message.toStdString();
    EXPECT_EQ(lock->name(), QStringLiteral("dbus"));
    EXPECT_FALSE(lock->isLocked());
    QSignalSpy changes(lock.get(), &platform::SessionLock::lockedChanged);

    // The service appears later, as a desktop's start-up may have it.
    ASSERT_TRUE(bus.startScreenSaver(QStringLiteral(KORVALA_FAKE_SCREEN_SAVER_EXE)));
    ASSERT_TRUE(bus.tell("lock"));
    ASSERT_TRUE(becomes(*lock, true));
    ASSERT_TRUE(bus.tell("unlock"));
    ASSERT_TRUE(becomes(*lock, false));
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(0).at(0).toBool(), true);
    EXPECT_EQ(changes.at(1).at(0).toBool(), false);

    // A lock object made while the screen is locked starts locked.
    ASSERT_TRUE(bus.tell("lock"));
    ASSERT_TRUE(becomes(*lock, true));
    const auto later = platform::DBusSessionLock::open(connection, noSystemBus);
    ASSERT_TRUE(later);
    EXPECT_TRUE(later->isLocked());

    // A service that goes away leaves nobody locked out.
    bus.stopScreenSaver();
    EXPECT_TRUE(becomes(*lock, false));
    EXPECT_TRUE(becomes(*later, false));
}

TEST(SessionLock, DBusWithoutAnyBusIsRefused)
{
    const QDBusConnection none(QStringLiteral("no-such-bus"));
    QString message;
    EXPECT_FALSE(platform::DBusSessionLock::open(none, none, &message));
    EXPECT_FALSE(message.isEmpty());
}

TEST(SessionLock, TheXScreenSaverExtensionSaysWhenTheSaverTakesTheScreen)
{
    if (!testsupport::Xvfb::installed())
        GTEST_SKIP() << "Xvfb is not installed";
    testsupport::Xvfb server;
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    QString message;
    const auto lock = platform::X11ScreenSaverLock::open(&message, server.display());
    ASSERT_TRUE(lock) << message.toStdString();
    EXPECT_FALSE(lock->isLocked());

    Display* d = XOpenDisplay(server.display().constData());
    ASSERT_NE(d, nullptr);
    XForceScreenSaver(d, ScreenSaverActive);
    XFlush(d);
    EXPECT_TRUE(becomes(*lock, true));
    XForceScreenSaver(d, ScreenSaverReset);
    XFlush(d);
    EXPECT_TRUE(becomes(*lock, false));

    // The server goes away while the saver has the screen: nobody stays
    // locked out, and the program goes on. (Our own connection to the dead
    // server is left alone: Xlib would end the process on it.)
    XForceScreenSaver(d, ScreenSaverActive);
    XFlush(d);
    ASSERT_TRUE(becomes(*lock, true));
    server.kill();
    EXPECT_TRUE(becomes(*lock, false));
}

TEST(SessionLock, CombinedItIsLockedWhileAnyPartIs)
{
    auto first = std::make_unique<platform::FakeSessionLock>();
    auto second = std::make_unique<platform::FakeSessionLock>();
    platform::FakeSessionLock* a = first.get();
    platform::FakeSessionLock* b = second.get();
    std::vector<std::unique_ptr<platform::SessionLock>> parts;
    parts.push_back(std::move(first));
    parts.push_back(std::move(second));
    platform::AnySessionLock any(std::move(parts));
    QSignalSpy changes(&any, &platform::SessionLock::lockedChanged);
    EXPECT_EQ(any.name(), QStringLiteral("fake+fake"));

    struct Step {
        platform::FakeSessionLock* part;
        bool locked;
        bool expected;
    };
    const Step steps[] = {{a, true, true}, {b, true, true}, {a, false, true}, {b, false, false}, {b, true, true}};
    for (const Step& s : steps) {
        s.part->setLocked(s.locked);
        EXPECT_EQ(any.isLocked(), s.expected);
    }
    // Told only of changes: on, off, on.
    EXPECT_EQ(changes.size(), 3);
}

TEST(SessionLock, WithoutBusOrDisplayItIsNeverLocked)
{
    testsupport::ScopedEnv noDisplay("DISPLAY", QByteArray());
    // No session bus in a process that was given none; the system bus may
    // exist, but this process belongs to no logind session.
    QString message;
    const auto lock = platform::makeSessionLock(&message);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->isLocked());
}
