#include "monitor/gui/notify_form.h"
#include "monitor/notify_content.h"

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

QString fakeText(int id) { return QStringLiteral("T%1").arg(id); }

NotifyFigures figures(int keys, int keyIndex, int caps, int capIndex, int words, int wordIndex, int combined)
{
    NotifyFigures f;
    f.difficultKeys = keys;
    f.keyIndex = keyIndex;
    f.difficultCapitals = caps;
    f.capitalIndex = capIndex;
    f.difficultWords = words;
    f.wordIndex = wordIndex;
    f.combinedIndex = combined;
    return f;
}

} // namespace

TEST(NotifyContent, GaugeColoursAgainstTheLimits)
{
    using C = NotifyGauge::Colour;
    const struct {
        int index;
        C colour;
    } cases[] = {{-3, C::LightBlue}, {0, C::LightBlue}, {32, C::LightBlue}, {33, C::Yellow},
                 {65, C::Yellow},    {66, C::Red},      {100, C::Red}};
    for (const auto& c : cases)
        EXPECT_EQ(gaugeColour(c.index, 33, 66), c.colour) << c.index;
}

TEST(NotifyContent, LinesAndComment)
{
    struct Case {
        NotifyFigures figures;
        QString keys, capitals, words, comment;
    };
    const Case cases[] = {
        // Nothing typed yet: "not enough" lines, the default comment.
        {figures(0, 0, 0, 0, 0, 0, 0), "T1761", "T1764", "T1767", "T1334"},
        // Typed, nothing difficult.
        {figures(0, 12, 0, 5, 0, 8, 25), "T1760", "T1763", "T1766", "T1334"},
        // Counts, and the two comment steps at their boundaries.
        {figures(3, 50, 1, 40, 2, 30, 26), "3 T1759", "1 T1762", "2 T1765", "T307"},
        {figures(10, 90, 0, -1, 5, 70, 40), "10 T1759", "T1764", "5 T1765", "T307"},
        {figures(10, 90, 0, 7, 5, 70, 41), "10 T1759", "T1763", "5 T1765", "T308"},
    };
    for (const Case& c : cases) {
        const NotifyContent content = makeNotifyContent(c.figures, QStringLiteral("why"), true, fakeText);
        EXPECT_EQ(content.keysLine, c.keys);
        EXPECT_EQ(content.capitalsLine, c.capitals);
        EXPECT_EQ(content.wordsLine, c.words);
        EXPECT_EQ(content.comment, c.comment);
        EXPECT_EQ(content.description, QStringLiteral("why"));
    }
}

TEST(NotifyContent, GaugesAndCaptions)
{
    NotifyFigures f = figures(4, 70, 0, 33, 0, 120, 45);
    const NotifyContent translated = makeNotifyContent(f, QString(), false, fakeText);
    EXPECT_EQ(translated.keys, (NotifyGauge{70, NotifyGauge::Colour::Red}));
    EXPECT_EQ(translated.capitals, (NotifyGauge{33, NotifyGauge::Colour::Yellow}));
    // Kept within the gauge.
    EXPECT_EQ(translated.words, (NotifyGauge{100, NotifyGauge::Colour::Red}));
    EXPECT_FALSE(translated.english);
    const QStringList captions{translated.caption,     translated.keysLabel,  translated.capitalsLabel,
                               translated.wordsLabel,  translated.beginButton, translated.skipButton,
                               translated.customizeButton, translated.secondComment};
    EXPECT_EQ(captions, (QStringList{"T566", "T656", "T657", "T658", "T1330", "T1284", "T631", "T312"}));
    const NotifyContent english = makeNotifyContent(f, QString(), true, fakeText);
    EXPECT_TRUE(english.english);
    EXPECT_TRUE(english.caption.isEmpty());
}

namespace {

// Runs the modal window and acts once it shows.
int runWith(TNotifyForm& form, std::function<void()> act)
{
    QTimer::singleShot(0, &form, act);
    return form.exec();
}

} // namespace

TEST(NotifyForm, ResultsOfTheWaysOut)
{
    TNotifyForm form;
    form.prepare(makeNotifyContent(NotifyFigures{}, QStringLiteral("Why"), true, fakeText));
    EXPECT_EQ(runWith(form, [&] { form.beginButton()->click(); }), 5);
    EXPECT_EQ(runWith(form, [&] { form.customizeButton()->click(); }), 7);
    EXPECT_EQ(runWith(form, [&] { form.skipButton()->click(); }), 1);
    EXPECT_EQ(runWith(form, [&] { QTest::keyClick(&form, Qt::Key_Escape); }), 1);
    EXPECT_EQ(runWith(form, [&] { QTest::keyClick(&form, Qt::Key_Return); }), 1);
    EXPECT_EQ(runWith(form, [&] { form.close(); }), 1);
}

TEST(NotifyForm, TheTickBoxStartsClearEachTime)
{
    TNotifyForm form;
    form.prepare(NotifyContent{});
    EXPECT_FALSE(form.doNotShowAgain());
    form.doNotShowBox()->setChecked(true);
    EXPECT_TRUE(form.doNotShowAgain());
    form.prepare(NotifyContent{});
    EXPECT_FALSE(form.doNotShowAgain());
}

TEST(NotifyForm, ShowsTheContent)
{
    NotifyContent content = makeNotifyContent(figures(4, 70, 0, 33, 0, 0, 45), QStringLiteral("Why"), false, fakeText);
    TNotifyForm form;
    form.prepare(content);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("T566"));
    EXPECT_EQ(form.label(1)->text(), QStringLiteral("T657"));
    EXPECT_EQ(form.beginButton()->text(), QStringLiteral("T1330"));
    EXPECT_EQ(form.skipButton()->text(), QStringLiteral("T1284"));
    EXPECT_EQ(form.customizeButton()->text(), QStringLiteral("T631"));
    EXPECT_EQ(form.gauge(0)->value(), 70);
    // The three colours, by their red, green and blue parts.
    EXPECT_EQ(form.gauge(0)->colour(), QColor(255, 1, 79));
    EXPECT_EQ(form.gauge(1)->colour(), QColor(255, 210, 29));
    EXPECT_EQ(form.gauge(2)->colour(), QColor(167, 180, 247));
    EXPECT_EQ(form.line(0)->text(), QStringLiteral("4 T1759"));
    EXPECT_EQ(form.line(1)->text(), QStringLiteral("T1763"));
    EXPECT_EQ(form.line(2)->text(), QStringLiteral("T1767"));
    EXPECT_EQ(form.comment()->text(), QStringLiteral("T308"));
    EXPECT_EQ(form.description()->text(), QStringLiteral("Why"));
    content.english = true;
    form.prepare(content);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Time for Training?"));
    EXPECT_EQ(form.label(1)->text(), QStringLiteral("Capital letters"));
    EXPECT_EQ(form.beginButton()->text(), QStringLiteral("Begin Training"));
    EXPECT_EQ(form.customizeButton()->text(), QStringLiteral("Customize Settings.."));
}
