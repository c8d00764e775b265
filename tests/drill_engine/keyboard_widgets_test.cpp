// The keyboard drills' own controls: the hand with its finger spots, the
// repetition lamps, the drawn pictures and the drills' non-blocking waits.
#include "drill_engine/drill_delay.h"
#include "drill_engine/fingers.h"
#include "drill_engine/key_routing.h"
#include "drill_engine/keyboard_drill_pictures.h"
#include "drill_engine/missed_lcd.h"
#include "platform/clock.h"
#include "platform/services.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

using drill_engine::fingerTipColors;
using drill_engine::TFingers;
using drill_engine::TMissedLcd;

// $BBGGRR to QColor, worked out by hand for the table below.
QColor bgr(int r, int g, int b) { return QColor(r, g, b); }

// Each case gives a finger number, whether it is marked, and the pen and brush expected with the
// third argument false. The two middle fingers (3 and 6) share a marked brush but have different
// marked pens.
TEST(Fingers, SpotColoursFollowTheFingerFamily)
{
    struct Case {
        int finger;
        bool marked;
        QColor pen, brush;
    } cases[] = {
        {1, true, bgr(0x47, 0x57, 0xB2), bgr(0x7D, 0x99, 0xFF)},    // little: $B25747/$FF997D
        {8, false, bgr(0x90, 0x9A, 0xCE), bgr(0xC4, 0xD0, 0xFF)},   // little pale: $CE9A90/$FFD0C4
        {2, true, bgr(0x86, 0x31, 0x31), bgr(0xDC, 0x57, 0x57)},    // ring: $313186/$5757DC
        {7, false, bgr(0xBC, 0x90, 0x90), bgr(0xEC, 0xAF, 0xAF)},   // ring pale: $9090BC/$AFAFEC
        {3, true, bgr(0x81, 0xAF, 0x28), bgr(0xAD, 0xDD, 0x37)},    // left middle: $28AF81/$37DDAD
        {6, true, bgr(0x64, 0x87, 0x1F), bgr(0xAD, 0xDD, 0x37)},    // right middle: $1F8764
        {6, false, bgr(0x9C, 0xB5, 0x8F), bgr(0xCE, 0xEA, 0x9D)},   // middle pale: $8FB59C/$9DEACE
        {4, true, bgr(0x78, 0x5B, 0xB2), bgr(0xCB, 0x9F, 0xFE)},    // index: $B25B78/$FE9FCB
        {5, false, bgr(0xB5, 0x99, 0xB8), bgr(0xE4, 0xCB, 0xFB)},   // index pale: $B899B5/$FBCBE4
        {9, true, bgr(0x75, 0x70, 0x68), bgr(0xBF, 0xB8, 0xAA)},    // thumb: $687075/$AAB8BF
        {10, false, bgr(0xA6, 0xB1, 0x93), bgr(0xE0, 0xD9, 0xCB)},  // thumb pale: $93B1A6/$CBD9E0
    };
    for (const Case& c : cases) {
        // The third argument is false here. The next test passes true and gets one colour for
        // every marked finger.
        const drill_engine::FingerTipColors colors = fingerTipColors(c.finger, c.marked, false);
        EXPECT_EQ(colors.pen, c.pen) << c.finger << ' ' << c.marked;
        EXPECT_EQ(colors.brush, c.brush) << c.finger << ' ' << c.marked;
    }
}

TEST(Fingers, OneColourMarksEveryFingerLikeTheLittleOnes)
{
    // With the third argument true, each finger 1 to 10, when marked, gets the little finger's
    // marked pair from the table above.
    for (int finger = 1; finger <= 10; ++finger) {
        const drill_engine::FingerTipColors marked = fingerTipColors(finger, true, true);
        EXPECT_EQ(marked.pen, bgr(0x47, 0x57, 0xB2)) << finger;
        EXPECT_EQ(marked.brush, bgr(0x7D, 0x99, 0xFF)) << finger;
    }
    // Pale spots keep their family.
    EXPECT_EQ(fingerTipColors(2, false, true).brush, bgr(0xEC, 0xAF, 0xAF));
}

TEST(Fingers, OneFingerOrAMaskIsMarkedOnThePicture)
{
    // oneColor is cleared so the spots use the per-family colours checked above.
    TFingers hand;
    hand.oneColor = false;
    // The widget takes exactly the size of its hand picture, so fingerTip points can be sampled
    // straight from the grab.
    EXPECT_EQ(hand.size(), hand.HandPic().size());
    hand.SetFinger(4);
    EXPECT_TRUE(hand.marked(4));
    EXPECT_FALSE(hand.marked(5));
    QImage shown = hand.grab().toImage();
    // Marked finger 4 is painted in the index brush, and its unmarked neighbour 5 in the pale
    // index brush.
    EXPECT_EQ(shown.pixelColor(drill_engine::fingerTip(4)), bgr(0xCB, 0x9F, 0xFE));
    EXPECT_EQ(shown.pixelColor(drill_engine::fingerTip(5)), bgr(0xE4, 0xCB, 0xFB));

    // A mask (bits 2^5 and 2^9) clears the single finger.
    hand.SetFingers(quint16(1u << 5 | 1u << 9));
    // Setting a mask leaves no single finger, so Finger() reports -1.
    EXPECT_EQ(hand.Finger(), -1);
    EXPECT_FALSE(hand.marked(4));
    EXPECT_TRUE(hand.marked(5));
    EXPECT_TRUE(hand.marked(9));
    shown = hand.grab().toImage();
    // With the mask, 5 takes the index brush and 9 the thumb brush, while 4 falls back to the pale
    // index brush.
    EXPECT_EQ(shown.pixelColor(drill_engine::fingerTip(5)), bgr(0xCB, 0x9F, 0xFE));
    EXPECT_EQ(shown.pixelColor(drill_engine::fingerTip(9)), bgr(0xBF, 0xB8, 0xAA));
    EXPECT_EQ(shown.pixelColor(drill_engine::fingerTip(4)), bgr(0xE4, 0xCB, 0xFB));

    // Setting a finger clears the mask again.
    hand.SetFinger(-1);
    // SetFinger(-1) zeroes the whole mask as well, so nothing stays marked.
    EXPECT_EQ(hand.Fingers(), 0);
    EXPECT_FALSE(hand.marked(5));
}

TEST(Fingers, EveryStyleOfTheHandHasTheSameSizeAndItsTipsLieOnIt)
{
    const QImage normal = drill_engine::handPicture(drill_engine::HandStyle::Normal);
    for (auto style : {drill_engine::HandStyle::Dark, drill_engine::HandStyle::LowColor})
        EXPECT_EQ(drill_engine::handPicture(style).size(), normal.size());
    // Every style must match the normal picture's size, because the fingerTip points are shared by
    // all of them.
    EXPECT_EQ(normal.height(), 156);
    // Each style has its own skin (the middle of the left palm), and round
    // the hands every style lets the page show through.
    const QPoint palm(100, 120);
    EXPECT_NE(drill_engine::handPicture(drill_engine::HandStyle::Dark).pixelColor(palm), normal.pixelColor(palm));
    EXPECT_NE(drill_engine::handPicture(drill_engine::HandStyle::LowColor).pixelColor(palm), normal.pixelColor(palm));
    for (auto style : {drill_engine::HandStyle::Normal, drill_engine::HandStyle::Dark, drill_engine::HandStyle::LowColor}) {
        const QImage hand = drill_engine::handPicture(style);
        // The palm point is opaque in every style, while the corners and the top centre are fully
        // transparent.
        EXPECT_EQ(hand.pixelColor(palm).alpha(), 255);
        for (const QPoint corner : {QPoint(0, 0), QPoint(hand.width() - 1, 0), QPoint(0, hand.height() - 1),
                                    QPoint(hand.width() - 1, hand.height() - 1), QPoint(hand.width() / 2, 5)})
            EXPECT_EQ(hand.pixelColor(corner).alpha(), 0) << corner.x() << ',' << corner.y();
    }
    for (int finger = 1; finger <= 10; ++finger)
        EXPECT_TRUE(normal.rect().contains(drill_engine::fingerTip(finger))) << finger;
    // Only fingers 1 to 10 have tips. Out-of-range numbers such as 0 or 11 give a null point.
    EXPECT_TRUE(drill_engine::fingerTip(0).isNull());
    EXPECT_TRUE(drill_engine::fingerTip(11).isNull());
}

TEST(MissedLcd, LightsTheFirstLampsAndTakesTheirWidth)
{
    TMissedLcd lamps;
    const QImage off = drill_engine::lampPicture(false);
    const QImage on = drill_engine::lampPicture(true);
    lamps.SetPictures(off, on);
    lamps.SetTotal(2);
    // The width is the total times one lamp's width. With 2 lamps that is 2 * off.width(), at one
    // lamp's height.
    EXPECT_EQ(lamps.size(), QSize(2 * off.width(), off.height()));
    lamps.SetMissed(1);
    const QImage shown = lamps.grab().toImage();
    const QPoint middle(off.width() / 2, off.height() / 2);
    // SetMissed(1) lights only the first lamp, so the second lamp's middle still shows the off
    // picture.
    EXPECT_EQ(shown.pixelColor(middle), on.pixelColor(middle));
    EXPECT_EQ(shown.pixelColor(middle + QPoint(off.width(), 0)), off.pixelColor(middle));
    EXPECT_NE(on.pixelColor(middle), off.pixelColor(middle));

    lamps.SetTotal(0);
    EXPECT_EQ(lamps.width(), 0);
    lamps.SetTotal(-5);
    // A negative total is stored as 0.
    EXPECT_EQ(lamps.Total(), 0);
}

TEST(DrillDelay, RunsOnceWhenTheClockPassesTheDeadline)
{
    platform::FakeClock clock;
    // The 400-tick wait crosses zero: 0xFFFFFF00 + 400 wraps to 0x90. The delay is still expected
    // to fire exactly after 400 ticks, not earlier and not never.
    clock.setTickCount(0xFFFFFF00u);   // the wait crosses the wrap of the tick count
    int runs = 0;
    drill_engine::DrillDelay delay([&clock] { return clock.tickCount(); }, 400, [&runs] { ++runs; });
    // Polling before start never runs the action.
    delay.poll();
    EXPECT_EQ(runs, 0);
    delay.start(true);
    EXPECT_TRUE(delay.active());
    clock.advance(399);
    delay.poll();
    EXPECT_EQ(runs, 0);
    clock.advance(1);
    delay.poll();
    // At exactly 400 ticks the action runs once and the delay goes inactive. Later polls, even
    // 1000 ticks on, do not run it again.
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(delay.active());
    clock.advance(1000);
    delay.poll();
    EXPECT_EQ(runs, 1);

    // Fired at once (the next key clears the lamps), or stopped: never again.
    delay.start(true);
    // fireNow runs the action at once and ends the wait, so the second fireNow does nothing.
    delay.fireNow();
    EXPECT_EQ(runs, 2);
    delay.fireNow();
    EXPECT_EQ(runs, 2);
    delay.start(true);
    // stop cancels a started wait, so a poll long past the deadline does not run the action.
    delay.stop();
    clock.advance(1000);
    delay.poll();
    EXPECT_EQ(runs, 2);
}

} // namespace

namespace {

// Only a real key release reaches keyReleased. A release flagged as auto-repeat is filtered out
// before the callback.
TEST(KeyRouting, KeyUpIsTheRealReleaseNotTheAutoRepeat)
{
    QWidget window;
    drill_engine::KeyRouting routing;
    int releases = 0;
    routing.keyReleased = [&releases](QObject*, int&, Qt::KeyboardModifiers) { ++releases; };
    drill_engine::BookKeyFilter filter(&window, &routing);
    QKeyEvent repeated(QEvent::KeyRelease, Qt::Key_F, Qt::NoModifier, QString(), true);
    filter.routeKey(&window, &repeated);
    EXPECT_EQ(releases, 0);
    QKeyEvent real(QEvent::KeyRelease, Qt::Key_F, Qt::NoModifier, QString(), false);
    filter.routeKey(&window, &real);
    EXPECT_EQ(releases, 1);
}

} // namespace
