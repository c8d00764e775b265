// Key scripts: parsing, and the replay of keys, clicks and pauses in order on
// the script's own clock, through the same modifier tracking as the desktop.
#include "platform/capture/scripted_key_source.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"

#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace capture = platform::capture;

namespace {

platform::XkbLayoutService& layouts(const char* windowsId)
{
    static platform::XkbLayoutService s(std::make_unique<platform::NoDisplayProbe>());
    EXPECT_TRUE(s.activateLayout(QString::fromLatin1(windowsId)));
    return s;
}

// Every event as "key SCAN/VK down|up t=TIME m=MODIFIERS" or "click BUTTON t=TIME".
class Recorder {
public:
    explicit Recorder(capture::KeySource& source)
    {
        QObject::connect(&source, &capture::KeySource::keyEvent, [this](const capture::KeyEvent& e) {
            lines.append(QStringLiteral("key %1/%2 %3 t=%4 m=%5")
                             .arg(e.scanCode)
                             .arg(e.virtualKey)
                             .arg(e.down ? "down" : "up")
                             .arg(e.time)
                             .arg(e.modifiers));
        });
        QObject::connect(&source, &capture::KeySource::mouseClicked, [this](const capture::MouseClick& c) {
            lines.append(QStringLiteral("click %1 t=%2").arg(int(c.button)).arg(c.time));
        });
    }
    QStringList lines;
};

const char* const kScript = R"(# a short session
interval 100
time 2026-12-12T09:00:00
type hI
  wait 250
click right
key Shift+1
press Shift
release Shift
)";

const QStringList kExpected = {
    "key 35/72 down t=0 m=0",      "key 35/72 up t=0 m=0",     // h
    "key 42/160 down t=100 m=1",   "key 23/73 down t=100 m=1", // I with Shift
    "key 23/73 up t=100 m=1",      "key 42/160 up t=100 m=0",
    "click 2 t=450",                                           // right button, after 100 + 250 ms
    "key 42/160 down t=450 m=1",   "key 2/49 down t=450 m=1",  // Shift+1
    "key 2/49 up t=450 m=1",       "key 42/160 up t=450 m=0",
    "key 42/160 down t=550 m=1",   "key 42/160 up t=550 m=0",  // Shift alone
};

TEST(ScriptedKeySource, ReplaysInOrderOnItsClock)
{
    capture::ScriptedKeySource source(&layouts("00000409"));
    ASSERT_TRUE(source.load(QString::fromUtf8(kScript))) << source.errorString().toStdString();
    Recorder recorder(source);
    source.replayAll();
    EXPECT_EQ(recorder.lines, kExpected);
    EXPECT_TRUE(source.atEnd());
    EXPECT_EQ(source.clock().tickCount(), 550u);
    const QDateTime end = platform::fromDayNumber(source.clock().now());
    EXPECT_EQ(end.date(), QDate(2026, 12, 12));
    EXPECT_EQ(end.time().hour(), 9);
}

TEST(ScriptedKeySource, StartReplaysTheSameOnTheEventLoop)
{
    capture::ScriptedKeySource source(&layouts("00000409"));
    ASSERT_TRUE(source.load(QString::fromUtf8(kScript)));
    source.setSpeed(0);
    Recorder recorder(source);
    QSignalSpy finished(&source, &capture::ScriptedKeySource::finished);
    ASSERT_TRUE(source.start());
    EXPECT_TRUE(source.isRunning());
    EXPECT_TRUE(recorder.lines.isEmpty()) << "nothing is emitted before the event loop runs";
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(source.isRunning());
    EXPECT_EQ(recorder.lines, kExpected);
}

TEST(ScriptedKeySource, StopHaltsTheReplay)
{
    capture::ScriptedKeySource source(&layouts("00000409"));
    ASSERT_TRUE(source.load(QStringLiteral("type abc\n")));
    source.setSpeed(0);
    Recorder recorder(source);
    QObject::connect(&source, &capture::KeySource::keyEvent, [&](const capture::KeyEvent& e) {
        if (!e.down)
            source.stop();
    });
    source.start();
    QTest::qWait(50);
    EXPECT_EQ(recorder.lines.size(), 2);   // "a" pressed and released, nothing more
    EXPECT_FALSE(source.atEnd());
}

TEST(ScriptedKeySource, RightAltIsAltGrOnlyOnLayoutsThatTypeWithIt)
{
    // German: "@" is AltGr+Q; the right Alt key counts as AltGr (bit 8).
    capture::ScriptedKeySource german(&layouts("00000407"));
    ASSERT_TRUE(german.load(QStringLiteral("type @\n")));
    Recorder de(german);
    german.replayAll();
    EXPECT_EQ(de.lines,
              QStringList({"key 100/165 down t=0 m=8", "key 16/81 down t=0 m=8", "key 16/81 up t=0 m=8",
                           "key 100/165 up t=0 m=0"}));

    // US: the same key is a plain Alt (bit 4).
    capture::ScriptedKeySource us(&layouts("00000409"));
    ASSERT_TRUE(us.load(QStringLiteral("key AltGr+q\n")));
    Recorder usLines(us);
    us.replayAll();
    EXPECT_EQ(usLines.lines.value(1), QStringLiteral("key 16/81 down t=0 m=4"));
}

TEST(ScriptedKeySource, KeyNamesAndDeadKeys)
{
    capture::ScriptedKeySource french(&layouts("0000040C"));
    ASSERT_TRUE(french.load(QStringLiteral("interval 0\ntype ^e\nkey BackSpace\nkey sc:0x1e\nkey Ctrl+Alt+F10\nkey +\n")));
    Recorder r(french);
    french.replayAll();
    QStringList downs;
    for (const QString& line : r.lines)
        if (line.contains(QLatin1String(" down ")))
            downs.append(line.section(QLatin1Char(' '), 1, 1));
    // The accent key (26) then e (18), BackSpace, scan code 30, Ctrl Alt F10, and the key that types "+".
    EXPECT_EQ(downs, QStringList({"26/219", "18/69", "14/8", "30/81", "29/162", "56/164", "68/121", "13/187"}))
        << downs.join(QLatin1Char(' ')).toStdString();
}

struct BadScript {
    const char* script;
    const char* expectedInMessage;
};

TEST(ScriptedKeySource, BadScriptsAreRefusedWithTheLine)
{
    const BadScript cases[] = {
        {"wiggle 3", "line 1: unknown command"},
        {"type ok\nwait -5", "line 2: \"wait\" needs"},
        {"wait 86400001", "line 1: \"wait\" needs"},
        {"interval 70000", "line 1: \"interval\" needs"},
        {"key Hyper+a", "line 1: unknown modifier"},
        {"key NoSuchKey", "line 1: unknown key"},
        {"key", "line 1: \"key\" needs a key"},
        {"click sideways", "line 1: \"click\" needs"},
        {"time yesterday", "line 1: \"time\" needs"},
        {"# fine\n\ntype he\xd0\xb6", "line 3: character 3 of \"type\" is typed by no key of layout \"us\""},
    };
    capture::ScriptedKeySource source(&layouts("00000409"));
    ASSERT_TRUE(source.load(QStringLiteral("type a")));
    for (const BadScript& c : cases) {
        EXPECT_FALSE(source.load(QString::fromUtf8(c.script))) << c.script;
        EXPECT_TRUE(source.errorString().contains(QString::fromUtf8(c.expectedInMessage)))
            << c.script << " gave: " << source.errorString().toStdString();
        // A typed character never appears in a message.
        EXPECT_FALSE(source.errorString().contains(QChar(0x0436)));
    }
    // The script loaded before stays.
    Recorder r(source);
    source.replayAll();
    EXPECT_EQ(r.lines.size(), 2);
}

} // namespace
