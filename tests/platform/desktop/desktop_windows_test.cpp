// The desktop's windows: the fake's rules, finding the window the user came
// from, and the X11 implementation against a private X server whose window
// manager properties the test sets itself.
#include "platform/desktop/desktop_windows.h"
#include "platform/desktop/x11_desktop_windows.h"
#include "support/platform/desktop/fake_desktop_windows.h"
#include "support/scoped_env.h"
#include "support/xvfb.h"

// gtest before Xlib, whose macros (None, Bool) would change gtest's names.
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <cstring>
#include <vector>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using platform::FakeDesktopWindows;
using platform::WindowId;

namespace {

TEST(DesktopWindows, WindowBeforeOursIsTheTopmostOtherTitledOne)
{
    constexpr qint64 kOwn = 42;
    struct Case {
        const char* what;
        QList<std::tuple<WindowId, const char*, qint64>> bottomToTop;
        WindowId expected;
    };
    const Case cases[] = {
        {"editor below our widget", {{1, "Mail", 7}, {2, "Editor", 8}, {3, "Strikewise", kOwn}}, 2},
        {"untitled windows are skipped", {{1, "Mail", 7}, {2, "", 8}, {3, "Widget", kOwn}}, 1},
        {"our other windows are skipped", {{1, "Mail", 7}, {2, "Graph", kOwn}, {3, "Widget", kOwn}}, 1},
        {"windows above ours do not count", {{1, "Mail", 7}, {3, "Widget", kOwn}, {4, "Top", 9}}, 1},
        {"nothing below", {{3, "Widget", kOwn}}, 0},
        {"none of ours", {{1, "Mail", 7}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeDesktopWindows desktop;
        for (const auto& [id, title, process] : c.bottomToTop)
            desktop.open(id, QString::fromUtf8(title), process);
        EXPECT_EQ(platform::windowBefore(desktop, kOwn), c.expected);
    }
}

TEST(DesktopWindows, FakeActivationRaisesTheWindow)
{
    FakeDesktopWindows desktop;
    desktop.open(1, QStringLiteral("Mail"));
    desktop.open(2, QStringLiteral("Editor"));
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("Editor"));
    EXPECT_TRUE(desktop.activate(1));
    EXPECT_FALSE(desktop.activate(99));
    EXPECT_EQ(desktop.activeWindowTitle(), QStringLiteral("Mail"));
    EXPECT_EQ(desktop.stackingOrder(), (QList<WindowId>{2, 1}));
}

TEST(DesktopWindows, NoDisplayGivesTheNullImplementation)
{
    testsupport::ScopedEnv noDisplay("DISPLAY", QByteArray());
    QString message;
    const auto desktop = platform::makeDesktopWindows(&message);
    EXPECT_EQ(desktop->name(), QStringLiteral("none"));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(desktop->activeWindowTitle(), QString());
}

// Sets a window manager's root properties on a private server.
class X11Desktop {
public:
    explicit X11Desktop(Display* d) : d_(d), root_(DefaultRootWindow(d)) {}
    Window window(const char* utf8Title, long pid)
    {
        const Window w = XCreateSimpleWindow(d_, root_, 0, 0, 10, 10, 0, 0, 0);
        if (utf8Title)
            XChangeProperty(d_, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(utf8Title), int(strlen(utf8Title)));
        XChangeProperty(d_, w, atom("_NET_WM_PID"), XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&pid), 1);
        return w;
    }
    void setRoot(const char* name, const QList<Window>& windows)
    {
        std::vector<long> values(windows.begin(), windows.end());
        XChangeProperty(d_, root_, atom(name), XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(values.data()), int(values.size()));
        XSync(d_, False);
    }
    Atom atom(const char* name) { return XInternAtom(d_, name, False); }
    // A new title as a window manager would set it, sent at once.
    void rename(Window w, const char* utf8Title)
    {
        XChangeProperty(d_, w, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8Title), int(strlen(utf8Title)));
        XSync(d_, False);
    }

private:
    Display* d_;
    Window root_;
};

TEST(DesktopWindows, X11ReadsTheWindowManagersProperties)
{
    if (!testsupport::Xvfb::installed())
        GTEST_SKIP() << "Xvfb is not installed";
    testsupport::Xvfb server;
    QString why;
    ASSERT_TRUE(server.start(&why)) << why.toStdString();
    Display* d = XOpenDisplay(server.display().constData());
    ASSERT_NE(d, nullptr);
    X11Desktop wm(d);
    const Window mail = wm.window("Mail \xE2\x80\x93 Inbox", 7);
    const Window editor = wm.window(nullptr, 8);
    XStoreName(d, editor, "Editor");   // only the old WM_NAME
    const Window widget = wm.window("Strikewise", 42);
    wm.setRoot("_NET_CLIENT_LIST_STACKING", {mail, editor, widget});
    wm.setRoot("_NET_ACTIVE_WINDOW", {mail});

    QString message;
    const auto desktop = platform::X11DesktopWindows::open(&message, server.display());
    ASSERT_TRUE(desktop) << message.toStdString();
    EXPECT_EQ(desktop->activeWindow(), WindowId(mail));
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail \u2013 Inbox"));
    EXPECT_EQ(desktop->windowTitle(editor), QStringLiteral("Editor"));
    EXPECT_EQ(desktop->stackingOrder(), (QList<WindowId>{mail, editor, widget}));
    EXPECT_EQ(desktop->windowProcess(widget), 42);
    EXPECT_EQ(platform::windowBefore(*desktop, 42), WindowId(editor));

    // Activation is a request to the window manager: the client message
    // reaches the server without an error.
    EXPECT_TRUE(desktop->activate(editor));

    // A window that is gone, and no active window: empty answers, no end.
    XDestroyWindow(d, editor);
    wm.setRoot("_NET_ACTIVE_WINDOW", {});
    EXPECT_EQ(desktop->windowTitle(editor), QString());
    EXPECT_EQ(desktop->activeWindow(), WindowId(0));
    XCloseDisplay(d);

    // The server goes away: still no end of the program.
    server.kill();
    EXPECT_EQ(desktop->activeWindowTitle(), QString());
    EXPECT_FALSE(desktop->activate(mail));
}

// A server with two windows, "Mail" in front and "Notes" behind, and the
// desktop watching it.
class FrontWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::Xvfb::installed())
            GTEST_SKIP() << "Xvfb is not installed";
        QString why;
        ASSERT_TRUE(server.start(&why)) << why.toStdString();
        d = XOpenDisplay(server.display().constData());
        ASSERT_NE(d, nullptr);
        wm.emplace(d);
        mail = wm->window("Mail", 7);
        notes = wm->window("Notes", 8);
        wm->setRoot("_NET_ACTIVE_WINDOW", {mail});
        QString message;
        desktop = platform::X11DesktopWindows::open(&message, server.display());
        ASSERT_TRUE(desktop) << message.toStdString();
    }
    void TearDown() override { closeDisplay(); }
    void closeDisplay()
    {
        if (d)
            XCloseDisplay(d);
        d = nullptr;
    }

    testsupport::Xvfb server;
    Display* d = nullptr;
    std::optional<X11Desktop> wm;
    Window mail = 0;
    Window notes = 0;
    std::unique_ptr<platform::X11DesktopWindows> desktop;
};

// The title is followed through notifications: a renamed front window, a
// new front window, a renamed window that is no longer in front, a front
// window that vanished.
TEST_F(FrontWindow, X11FollowsTheFrontWindowAndItsTitle)
{
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail"));
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail"));

    wm->rename(mail, "Mail (2)");
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail (2)"));

    wm->setRoot("_NET_ACTIVE_WINDOW", {notes});
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Notes"));
    wm->rename(mail, "Mail (3)");   // behind: no change in front
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Notes"));
    XStoreName(d, notes, "ignored");   // WM_NAME changes too, but _NET_WM_NAME wins
    wm->rename(notes, "Notes 2");
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Notes 2"));

    XDestroyWindow(d, notes);
    wm->setRoot("_NET_ACTIVE_WINDOW", {});
    EXPECT_EQ(desktop->activeWindowTitle(), QString());
    wm->setRoot("_NET_ACTIVE_WINDOW", {mail});
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail (3)"));
}

// Nobody needs to ask on a timer: the change handler hears of a renamed
// front window, a new front window and a lost server, and not of a renamed
// window behind.
TEST_F(FrontWindow, X11SaysWhenTheFrontWindowOrItsTitleChanged)
{
    int changes = 0;
    desktop->setChangeHandler([&] { ++changes; });
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail"));   // watching from now on

    wm->rename(notes, "Notes 2");   // behind: not news
    wm->rename(mail, "Mail (2)");
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 5000));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail (2)"));

    wm->setRoot("_NET_ACTIVE_WINDOW", {notes});
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes > 1; }, 5000));
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Notes 2"));
    closeDisplay();

    const int before = changes;
    server.kill();
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes > before; }, 5000));
    EXPECT_EQ(desktop->activeWindowTitle(), QString());
}

} // namespace

// The front window for the key path: followed from the same notifications
// as the title, which stays right when only the window was asked for.
TEST_F(FrontWindow, X11FrontWindowFollowsWithoutLosingTheTitle)
{
    EXPECT_EQ(desktop->frontWindow(), WindowId(mail));
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail"));
    wm->setRoot("_NET_ACTIVE_WINDOW", {notes});
    EXPECT_EQ(desktop->frontWindow(), WindowId(notes));
    // The title was not read when the window changed: it is read now.
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Notes"));
    wm->setRoot("_NET_ACTIVE_WINDOW", {mail});
    EXPECT_EQ(desktop->frontWindow(), WindowId(mail));
    EXPECT_EQ(desktop->frontWindow(), WindowId(mail));
    EXPECT_EQ(desktop->activeWindowTitle(), QStringLiteral("Mail"));
}

TEST_F(FrontWindow, TheApplicationOfAWindowIsItsProcesssProgram)
{
    // A window of this very process names this test program.
    const Window own = wm->window("Own", long(QCoreApplication::applicationPid()));
    XSync(d, False);
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_EQ(desktop->applicationName(own), self);
    EXPECT_EQ(desktop->applicationName(0), QString());
}

TEST(DesktopWindows, ProgramNameOfAProcess)
{
    EXPECT_EQ(platform::programName(QCoreApplication::applicationPid()),
              QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    EXPECT_EQ(platform::programName(0), QString());
    EXPECT_EQ(platform::programName(-3), QString());
    // A process that has ended: pid_max is at most 2^22.
    EXPECT_EQ(platform::programName(1 << 23), QString());
}
