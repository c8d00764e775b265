#include "platform/capture/key_repeater.h"

#include <QList>
#include <gtest/gtest.h>
#include <tuple>

using platform::capture::KeyRepeater;
using platform::capture::RepeatControls;

namespace {

constexpr int kBackSpace = 22;   // X keycodes (evdev + 8)
constexpr int kLetterA = 38;
constexpr int kShift = 50;

RepeatControls controls(quint32 delay = 660, quint32 interval = 40)
{
    RepeatControls c;
    c.delayMs = delay;
    c.intervalMs = interval;
    c.perKey.set(kBackSpace);
    c.perKey.set(kLetterA);   // Shift does not repeat, as in the server's keymaps
    return c;
}

struct Repeat {
    int device;
    int keycode;
    quint32 time;
    bool operator==(const Repeat&) const = default;
};

class Recorder {
public:
    KeyRepeater::Sink sink()
    {
        return [this](int device, int keycode, quint32 time) { repeats.append({device, keycode, time}); };
    }
    QList<Repeat> repeats;
};

} // namespace

// Repeats at press + delay + k * interval, strictly before the release. The
// expected counts are worked out by hand from the server's defaults (660 ms,
// then every 40 ms).
TEST(KeyRepeater, AHeldKeyRepeatsAfterTheDelayAtTheInterval)
{
    struct Case {
        quint32 holdMs;
        int repeats;
    };
    const Case cases[] = {
        {100, 0},    // a normal stroke
        {660, 0},    // released exactly when the first repeat would come
        {661, 1},
        {700, 1},
        {701, 2},
        {1980, 33},  // 660, 700, ..., 1940
        {1981, 34},  // ... and 1980
        {2000, 34},
    };
    for (const Case& c : cases) {
        KeyRepeater repeater;
        repeater.setControls(controls());
        Recorder out;
        const quint32 start = 5000;
        repeater.press(3, kBackSpace, start, out.sink());
        repeater.release(3, kBackSpace, start + c.holdMs, out.sink());
        EXPECT_EQ(out.repeats.size(), c.repeats) << c.holdMs;
        for (qsizetype i = 0; i < out.repeats.size(); ++i)
            EXPECT_EQ(out.repeats[i], (Repeat{3, kBackSpace, quint32(start + 660 + 40 * i)})) << c.holdMs << " " << i;
        EXPECT_FALSE(repeater.nextRepeat().has_value());
    }
}

TEST(KeyRepeater, RepeatsAreHandedOutAsTheyFallDue)
{
    KeyRepeater repeater;
    repeater.setControls(controls(500, 30));
    Recorder out;
    repeater.press(3, kLetterA, 1000, out.sink());
    EXPECT_EQ(repeater.nextRepeat(), std::optional<quint32>(1500));
    repeater.repeatUntil(1499, out.sink());
    EXPECT_TRUE(out.repeats.isEmpty());
    repeater.repeatUntil(1500, out.sink());
    repeater.repeatUntil(1565, out.sink());
    EXPECT_EQ(out.repeats, (QList<Repeat>{{3, kLetterA, 1500}, {3, kLetterA, 1530}, {3, kLetterA, 1560}}));
    EXPECT_EQ(repeater.nextRepeat(), std::optional<quint32>(1590));
    // The release hands out nothing twice.
    repeater.release(3, kLetterA, 1591, out.sink());
    EXPECT_EQ(out.repeats.size(), 4);
    EXPECT_EQ(out.repeats.last(), (Repeat{3, kLetterA, 1590}));
}

TEST(KeyRepeater, FollowsTheServersRulesForSeveralKeys)
{
    using Step = std::tuple<bool /*press*/, int /*keycode*/, quint32 /*time*/>;
    struct Case {
        const char* what;
        QList<Step> steps;
        QList<quint32> repeatTimes;   // of the keycode given below
        int keycode;
    };
    const Case cases[] = {
        {"a key that does not repeat", {{true, kShift, 0}, {false, kShift, 2000}}, {}, kShift},
        {"Shift pressed during a repeat leaves it alone",
         {{true, kBackSpace, 0}, {true, kShift, 100}, {false, kShift, 770}, {false, kBackSpace, 781}},
         {660, 700, 740, 780},
         kBackSpace},
        {"another repeating key takes the repeat over",
         {{true, kBackSpace, 0}, {true, kLetterA, 700}, {false, kLetterA, 1400}, {false, kBackSpace, 2000}},
         {660},
         kBackSpace},
        {"... and repeats from its own press", {{true, kBackSpace, 0}, {true, kLetterA, 700}, {false, kLetterA, 1400}},
         {1360},
         kLetterA},
        {"releasing another key does not end the repeat",
         {{true, kLetterA, 0}, {false, kShift, 10}, {false, kLetterA, 701}},
         {660, 700},
         kLetterA},
        {"a second press of the repeating key is ignored",
         {{true, kLetterA, 0}, {true, kLetterA, 500}, {false, kLetterA, 701}},
         {660, 700},
         kLetterA},
    };
    for (const Case& c : cases) {
        KeyRepeater repeater;
        repeater.setControls(controls());
        Recorder out;
        for (const auto& [press, keycode, time] : c.steps) {
            if (press)
                repeater.press(1, keycode, time, out.sink());
            else
                repeater.release(1, keycode, time, out.sink());
        }
        QList<quint32> times;
        for (const Repeat& r : out.repeats)
            if (r.keycode == c.keycode)
                times.append(r.time);
        EXPECT_EQ(times, c.repeatTimes) << c.what;
    }
}

TEST(KeyRepeater, EachDeviceRepeatsOnItsOwnAndInTimeOrder)
{
    KeyRepeater repeater;
    repeater.setControls(controls(100, 50));
    Recorder out;
    repeater.press(1, kBackSpace, 0, out.sink());
    repeater.press(2, kLetterA, 20, out.sink());
    repeater.release(1, kBackSpace, 201, out.sink());
    repeater.release(2, kLetterA, 221, out.sink());
    EXPECT_EQ(out.repeats, (QList<Repeat>{{1, kBackSpace, 100}, {2, kLetterA, 120}, {1, kBackSpace, 150},
                                          {2, kLetterA, 170}, {1, kBackSpace, 200}, {2, kLetterA, 220}}));
}

TEST(KeyRepeater, NothingRepeatsWhileRepeatIsSwitchedOff)
{
    RepeatControls off = controls();
    off.enabled = false;
    KeyRepeater repeater;
    repeater.setControls(controls());
    Recorder out;
    repeater.press(1, kBackSpace, 0, out.sink());
    repeater.setControls(off);   // xset r off while the key is held
    repeater.release(1, kBackSpace, 2000, out.sink());
    repeater.press(1, kBackSpace, 3000, out.sink());
    repeater.release(1, kBackSpace, 5000, out.sink());
    EXPECT_TRUE(out.repeats.isEmpty());
}

TEST(KeyRepeater, CountsAcrossTheWrapOfTheServerClock)
{
    KeyRepeater repeater;
    repeater.setControls(controls());
    Recorder out;
    const quint32 start = 0xFFFFFF00u;   // 256 ms before the wrap
    repeater.press(1, kBackSpace, start, out.sink());
    repeater.release(1, kBackSpace, start + 2000, out.sink());
    ASSERT_EQ(out.repeats.size(), 34);
    EXPECT_EQ(out.repeats.first().time, quint32(start + 660));
    EXPECT_EQ(out.repeats.last().time, quint32(start + 1980));
}
