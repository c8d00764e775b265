// The text drills' own widgets and what they do inside a running drill: the
// rhythm light, the keyboard of the paragraph drill and the layout's
// comma/dot swap during an internal exam.
#include "drill_line_run.h"

#include "drill_engine/drill_factory.h"
#include "drill_engine/event_view.h"
#include "drill_engine/exam_event.h"
#include "drill_engine/text_block_event.h"
#include "drill_engine/traffic_light_lcd.h"
#include "drill_run/event_runner.h"
#include "course_model/event_loader.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user_current.h"

#include <gtest/gtest.h>

namespace {

using drill_engine::TTrafficLightLcd;

TEST(TrafficLight, LampsAndRepaints)
{
    TTrafficLightLcd light;
    light.resize(130, 110);
    light.setCaptions(QStringLiteral("Steady"), QStringLiteral("Uneven"), QStringLiteral("Irregular"));
    // Red on top, green at the bottom, 35 pixels apart from 5.
    EXPECT_EQ(TTrafficLightLcd::lampRect(3), QRect(5, 5, 30, 30));
    EXPECT_EQ(TTrafficLightLcd::lampRect(2), QRect(5, 40, 30, 30));
    EXPECT_EQ(TTrafficLightLcd::lampRect(1), QRect(5, 75, 30, 30));

    const QColor back(0x35, 0x4F, 0xB1);     // $B14F35
    const QColor green(0xA5, 0xCE, 0xAD);    // $ADCEA5
    const QColor red(0xFF, 0x00, 0x80);      // $8000FF
    const auto centre = [](int state) { return TTrafficLightLcd::lampRect(state).center(); };

    QImage none = light.grab().toImage();
    EXPECT_EQ(none.pixelColor(centre(1)), back);
    EXPECT_EQ(none.pixelColor(centre(3)), back);

    light.setState(TTrafficLightLcd::StateGreen);
    light.setState(TTrafficLightLcd::StateGreen);   // no change: no repaint
    EXPECT_EQ(light.repaints(), 1);
    QImage lit = light.grab().toImage();
    EXPECT_EQ(lit.pixelColor(centre(1)), green);
    EXPECT_EQ(lit.pixelColor(centre(3)), back);

    light.setState(TTrafficLightLcd::StateRed);
    EXPECT_EQ(light.repaints(), 2);
    lit = light.grab().toImage();
    EXPECT_EQ(lit.pixelColor(centre(1)), back);
    EXPECT_EQ(lit.pixelColor(centre(3)), red);
}

struct TextDrillFixture : booktest::BookFixture {
    // Runs the drill line in this book (see runDrillLine).
    int run(const QString& line, const std::function<void(drill_run::TEvent*)>& during)
    {
        return booktest::runDrillLine(book.get(), isolation.ws, line, during);
    }

    void send(QEvent::Type type, int key, const QString& text, bool autoRepeat)
    {
        QKeyEvent event(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(booktest::keyTarget(book.get()), &event);
    }
};

TEST(TextDrillWidgets, ParagraphKeyboardShowsTheHeldKey)
{
    TextDrillFixture f;
    QStringList seen;
    f.run(QStringLiteral("EVENT=PARAGRAPH2;0;one two"), [&](drill_run::TEvent* drill) {
        auto* paragraph = dynamic_cast<drill_engine::TParagraphEvent2*>(drill);
        ASSERT_TRUE(paragraph && paragraph->keyboard());
        f.send(QEvent::KeyPress, Qt::Key_O, QStringLiteral("o"), false);
        seen << paragraph->keyboard()->DownKey();
        // Held down, the key repeats: release and press again, both marked auto-repeat.
        f.send(QEvent::KeyRelease, Qt::Key_O, QStringLiteral("o"), true);
        seen << paragraph->keyboard()->DownKey();
        f.send(QEvent::KeyRelease, Qt::Key_O, QStringLiteral("o"), false);
        seen << paragraph->keyboard()->DownKey();
    });
    EXPECT_FALSE(f.watchdogFired);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("o"), QStringLiteral("o"), QString()}));
}

TEST(TextDrillWidgets, InternalExamRestoresTheLayoutsCommaDotSwap)
{
    TextDrillFixture f;
    f.isolation.ws.learner.keyData = std::make_unique<typing_data::TKeyDataExt>();
    f.isolation.ws.learner.keyData->commadot = 1;
    int during = -1;
    const int close = f.run(QStringLiteral("EVENT=EXAMINTERNAL;0;one two three"), [&](drill_run::TEvent* drill) {
        ASSERT_TRUE(dynamic_cast<drill_engine::TExamEvent*>(drill));
        during = f.isolation.ws.learner.keyData->commadot;
    });
    EXPECT_FALSE(f.watchdogFired);
    EXPECT_EQ(close, 0);   // no user: the runner ends there
    EXPECT_EQ(during, 0);
    EXPECT_EQ(f.isolation.ws.learner.keyData->commadot, 1);
    f.isolation.ws.learner.keyData.reset();
}

} // namespace
