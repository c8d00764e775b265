#include "monitor/gui/notify_form.h"

#include "gui_texts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace monitor::gui;

namespace {

QString fakeText(int id) { return QStringLiteral("T%1").arg(id); }

} // namespace

TEST(NotifyTexts, GaugeColoursAgainstTheLimits)
{
    const QColor red(255, 1, 79), blue(167, 180, 247), yellow(255, 210, 29);
    const struct {
        int index;
        QColor colour;
    } cases[] = {{0, blue}, {32, blue}, {33, yellow}, {65, yellow}, {66, red}, {100, red}};
    for (const auto& c : cases)
        EXPECT_EQ(gaugeColour(c.index, 33, 66), c.colour) << c.index;
}

TEST(NotifyTexts, LinesAndComment)
{
    struct Case {
        NotifyFigures figures;
        NotifyLines lines;
    };
    auto figures = [](int keys, int keyIndex, int caps, int capIndex, int words, int wordIndex, int combined) {
        NotifyFigures f;
        f.difficultKeys = keys;
        f.keyIndex = keyIndex;
        f.difficultCapitals = caps;
        f.capitalIndex = capIndex;
        f.difficultWords = words;
        f.wordIndex = wordIndex;
        f.combinedIndex = combined;
        return f;
    };
    const Case cases[] = {
        // Nothing typed yet: "not enough" lines, the default comment.
        {figures(0, 0, 0, 0, 0, 0, 0), {"T1761", "T1764", "T1767", "T1334"}},
        // Typed, nothing difficult.
        {figures(0, 12, 0, 5, 0, 8, 25), {"T1760", "T1763", "T1766", "T1334"}},
        // Counts, and the two comment steps with their boundaries.
        {figures(3, 50, 1, 40, 2, 30, 26), {"3 T1759", "1 T1762", "2 T1765", "T307"}},
        {figures(10, 90, 0, -1, 5, 70, 40), {"10 T1759", "T1764", "5 T1765", "T307"}},
        {figures(10, 90, 0, 7, 5, 70, 41), {"10 T1759", "T1763", "5 T1765", "T308"}},
    };
    for (const Case& c : cases) {
        const NotifyLines lines = notifyLines(c.figures, fakeText);
        EXPECT_EQ(lines.keys, c.lines.keys);
        EXPECT_EQ(lines.capitals, c.lines.capitals);
        EXPECT_EQ(lines.words, c.lines.words);
        EXPECT_EQ(lines.comment, c.lines.comment);
    }
}

namespace {

// Runs the modal window and presses `act` once it shows.
int runWith(TNotifyForm& form, std::function<void()> act)
{
    QTimer::singleShot(0, &form, act);
    return form.exec();
}

} // namespace

TEST(NotifyForm, ResultsOfTheThreeWaysOut)
{
    testsupport::Isolation isolation;
    TNotifyForm form(true);
    form.prepare(NotifyFigures{}, QStringLiteral("Why"));
    EXPECT_EQ(runWith(form, [&] { form.beginButton()->click(); }), 5);
    EXPECT_EQ(runWith(form, [&] { form.customizeButton()->click(); }), 7);
    EXPECT_EQ(runWith(form, [&] { form.skipButton()->click(); }), 1);
    EXPECT_EQ(runWith(form, [&] { QTest::keyClick(&form, Qt::Key_Escape); }), 1);
    EXPECT_EQ(runWith(form, [&] { QTest::keyClick(&form, Qt::Key_Return); }), 1);
    EXPECT_EQ(runWith(form, [&] { form.close(); }), 1);
}

TEST(NotifyForm, TheTickBoxAsksToSwitchOff)
{
    testsupport::Isolation isolation;
    TNotifyForm form(true);
    form.prepare(NotifyFigures{}, QString());
    EXPECT_FALSE(form.doNotShowAgain());
    form.doNotShowBox()->setChecked(true);
    EXPECT_TRUE(form.doNotShowAgain());
    // Each showing starts unticked.
    form.prepare(NotifyFigures{}, QString());
    EXPECT_FALSE(form.doNotShowAgain());
}

TEST(NotifyForm, GaugesLinesAndCaptions)
{
    testsupport::Isolation isolation;
    monitor_gui_test::loadNumberedTexts(isolation, {566, 656, 657, 658, 1330, 1284, 312, 631, 1334, 1759, 1763, 1767, 308});
    NotifyFigures figures;
    figures.keyIndex = 70;
    figures.difficultKeys = 4;
    figures.capitalIndex = 33;
    figures.wordIndex = 0;
    figures.combinedIndex = 45;
    TNotifyForm translated(false);
    translated.prepare(figures, QStringLiteral("Why"));
    EXPECT_EQ(translated.windowTitle(), QStringLiteral("T566"));
    EXPECT_EQ(translated.beginButton()->text(), QStringLiteral("T1330"));
    EXPECT_EQ(translated.skipButton()->text(), QStringLiteral("T1284"));
    EXPECT_EQ(translated.customizeButton()->text(), QStringLiteral("T631"));
    EXPECT_EQ(translated.gauge(0)->value(), 70);
    EXPECT_EQ(translated.gauge(0)->colour(), QColor(255, 1, 79));
    EXPECT_EQ(translated.gauge(1)->colour(), QColor(255, 210, 29));
    EXPECT_EQ(translated.gauge(2)->colour(), QColor(167, 180, 247));
    EXPECT_EQ(translated.line(0)->text(), QStringLiteral("4 T1759"));
    EXPECT_EQ(translated.line(1)->text(), QStringLiteral("T1763"));
    EXPECT_EQ(translated.line(2)->text(), QStringLiteral("T1767"));
    EXPECT_EQ(translated.comment()->text(), QStringLiteral("T308"));
    TNotifyForm english(true);
    EXPECT_EQ(english.windowTitle(), QStringLiteral("Time for Training?"));
    EXPECT_EQ(english.beginButton()->text(), QStringLiteral("Begin Training"));
    EXPECT_EQ(english.customizeButton()->text(), QStringLiteral("Customize Settings.."));
}
