/*
 * Tests TNotifyForm, which prepare() fills from a NotifyContent and exec() runs as a modal dialog
 * returning a code. The tests check which code each button, key or close returns, and that the
 * tick box is cleared on every prepare. They also check how captions, gauges and lines are shown
 * with a non-English content and then with an English one.
 */
#include "monitor/gui/notify_form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace monitor;
using monitor::gui::Gauge;
using monitor::gui::TNotifyForm;

namespace {

// Builds content marked as non-English, so the captions given here must appear on the form exactly
// as written; the three gauges use the three different colours.
NotifyContent translatedContent()
{
    NotifyContent c;
    c.keys = NotifyGauge{70, NotifyGauge::Colour::Red};
    c.capitals = NotifyGauge{33, NotifyGauge::Colour::Yellow};
    c.words = NotifyGauge{0, NotifyGauge::Colour::LightBlue};
    c.keysLine = QStringLiteral("4 difficult keys");
    c.capitalsLine = QStringLiteral("No difficult capital letters");
    c.wordsLine = QStringLiteral("Not enough words yet");
    c.comment = QStringLiteral("Clear difficulties");
    c.description = QStringLiteral("Why");
    c.english = false;
    c.caption = QStringLiteral("T566");
    c.keysLabel = QStringLiteral("T656");
    c.capitalsLabel = QStringLiteral("T657");
    c.wordsLabel = QStringLiteral("T658");
    c.beginButton = QStringLiteral("T1330");
    c.skipButton = QStringLiteral("T1284");
    c.customizeButton = QStringLiteral("T631");
    c.secondComment = QStringLiteral("T312");
    return c;
}

} // namespace

namespace {

// Runs the modal window and acts once it shows.
int runWith(TNotifyForm& form, std::function<void()> act)
{
    // The zero-delay timer uses the form as its context, so the action runs once exec's event loop
    // has started and the form is showing.
    QTimer::singleShot(0, &form, act);
    return form.exec();
}

} // namespace

TEST(NotifyForm, ResultsOfTheWaysOut)
{
    TNotifyForm form;
    form.prepare(translatedContent());
    // Begin returns 5, Customize returns 7, and Skip returns 1.
    EXPECT_EQ(runWith(form, [&] { form.beginButton()->click(); }), 5);
    EXPECT_EQ(runWith(form, [&] { form.customizeButton()->click(); }), 7);
    EXPECT_EQ(runWith(form, [&] { form.skipButton()->click(); }), 1);
    EXPECT_EQ(runWith(form, [&] { QTest::keyClick(&form, Qt::Key_Escape); }), 1);
    // Return gives 1, the same as Skip and not Begin's 5; closing the window gives 1 as well.
    EXPECT_EQ(runWith(form, [&] { QTest::keyClick(&form, Qt::Key_Return); }), 1);
    EXPECT_EQ(runWith(form, [&] { form.close(); }), 1);
}

TEST(NotifyForm, TheTickBoxStartsClearEachTime)
{
    TNotifyForm form;
    // Empty content is enough, since only the tick box is examined.
    form.prepare(NotifyContent{});
    EXPECT_FALSE(form.doNotShowAgain());
    form.doNotShowBox()->setChecked(true);
    EXPECT_TRUE(form.doNotShowAgain());
    // A second prepare clears a box that was ticked.
    form.prepare(NotifyContent{});
    EXPECT_FALSE(form.doNotShowAgain());
}

TEST(NotifyForm, ShowsTheContent)
{
    NotifyContent content = translatedContent();
    TNotifyForm form;
    form.prepare(content);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("T566"));
    // label(1) is the capital letters label, here showing the given caption unchanged.
    EXPECT_EQ(form.label(1)->text(), QStringLiteral("T657"));
    EXPECT_EQ(form.beginButton()->text(), QStringLiteral("T1330"));
    EXPECT_EQ(form.skipButton()->text(), QStringLiteral("T1284"));
    EXPECT_EQ(form.customizeButton()->text(), QStringLiteral("T631"));
    // Gauge 0 shows the keys value, 70.
    EXPECT_EQ(form.gauge(0)->value(), 70);
    // The three colours, by their red, green and blue parts.
    EXPECT_EQ(form.gauge(0)->colour(), QColor(255, 1, 79));
    EXPECT_EQ(form.gauge(1)->colour(), QColor(255, 210, 29));
    EXPECT_EQ(form.gauge(2)->colour(), QColor(167, 180, 247));
    EXPECT_EQ(form.line(0)->text(), QStringLiteral("4 difficult keys"));
    EXPECT_EQ(form.line(1)->text(), QStringLiteral("No difficult capital letters"));
    EXPECT_EQ(form.line(2)->text(), QStringLiteral("Not enough words yet"));
    EXPECT_EQ(form.comment()->text(), QStringLiteral("Clear difficulties"));
    EXPECT_EQ(form.description()->text(), QStringLiteral("Why"));
    // With english set, the form shows its built-in English captions in place of the given ones;
    // the lines and comments are not rechecked.
    content.english = true;
    form.prepare(content);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Time for Training?"));
    EXPECT_EQ(form.label(1)->text(), QStringLiteral("Capital letters"));
    EXPECT_EQ(form.beginButton()->text(), QStringLiteral("Begin Training"));
    EXPECT_EQ(form.customizeButton()->text(), QStringLiteral("Customize Settings.."));
}
