#include "monitor/gui/info_paint.h"
#include "monitor/needle.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>

using monitor::WidgetPaintState;
using monitor::gui::paintInfo;

namespace {

QImage paint(const WidgetPaintState& state)
{
    QImage image(monitor::kWidgetPaintArea, QImage::Format_RGB32);
    QPainter painter(&image);
    monitor::gui::paintPanel(painter, image.size());
    paintInfo(painter, state);
    return image;
}

bool reddish(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool yellowish(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80; }

int count(const QImage& image, const QRect& area, bool (*test)(QRgb))
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y));
    return n;
}

} // namespace

TEST(InfoPaint, TheNeedleOnlyWhileActive)
{
    WidgetPaintState state;
    state.active = true;
    state.needleAngle = 90;   // to the right, along y = 50
    state.needleTip = QPoint(93, 50);
    state.wordLine = QStringLiteral("sample");
    const QImage active = paint(state);
    EXPECT_TRUE(reddish(active.pixel(80, 50)));
    EXPECT_TRUE(reddish(active.pixel(90, 50)));
    state.active = false;
    const QImage inactive = paint(state);
    EXPECT_EQ(count(inactive, QRect(0, 0, 100, 100), reddish), 0);
}

TEST(InfoPaint, TheWordLineIsYellowWhileInactiveAndGoneWithoutScroll)
{
    const QRect wordLine(109, 80, 90, 20);
    WidgetPaintState state;
    state.wordLine = QStringLiteral("Strikewise Launched!");
    state.active = false;
    EXPECT_GT(count(paint(state), wordLine, yellowish), 10);
    state.active = true;
    EXPECT_EQ(count(paint(state), wordLine, yellowish), 0);
    auto light = [](QRgb c) { return qGray(c) > 120; };
    const int withScroll = count(paint(state), wordLine, +light);
    state.scroll = false;
    EXPECT_GT(withScroll, 10);
    EXPECT_EQ(count(paint(state), wordLine, +light), 0);
}

TEST(InfoPaint, LanguageLabelsOnlyWithoutTheEnglishArtwork)
{
    WidgetPaintState state;
    state.active = true;
    state.titleLabel = QStringLiteral("XXXXXXXX");
    state.englishArtwork = false;
    state.wordsLabel = state.timeLabel = state.speedLabel = QStringLiteral("WWWW");
    const QImage language = paint(state);
    state.englishArtwork = true;
    const QImage english = paint(state);
    // The title row differs: the artwork's "Strikewise" against the language's text.
    EXPECT_NE(language.copy(95, 4, 100, 16), english.copy(95, 4, 100, 16));
}

namespace {

void setDial(WidgetPaintState& state, int dial)
{
    state.dial = dial;
    state.needleAngle = monitor::needleAngle(dial);
    state.needleTip = monitor::needleTip(dial);
}

WidgetPaintState shown(int dial)
{
    WidgetPaintState state;
    state.active = true;
    setDial(state, dial);
    state.words = QStringLiteral("120");
    state.typingTime = QStringLiteral("00:01:05");
    state.averageSpeed = QStringLiteral("38");
    state.wordLine = QStringLiteral("sample");
    return state;
}

// The panel and the dial, as the widget keeps them.
QImage background(bool englishArtwork, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    monitor::gui::paintPanel(painter, size);
    monitor::gui::paintDialBackground(painter, englishArtwork);
    return image;
}

// A whole repaint: everything over the kept background.
QImage paintWhole(const WidgetPaintState& state, const QSize& size)
{
    QImage image = background(state.englishArtwork, size);
    QPainter painter(&image);
    monitor::gui::paintInfoOverBackground(painter, state);
    return image;
}

} // namespace

// A window repaints only the changed area over what it showed: that must
// give exactly the picture a whole repaint gives.
TEST(InfoPaint, TheChangedAreaHoldsEveryChangedPixel)
{
    const QSize size(295, 213);   // the widget's default size
    struct Case {
        const char* what;
        std::function<void(WidgetPaintState&)> change;
        bool whole;   // the whole window, or only a part
    };
    const Case cases[] = {
        {"the needle moves a little", [](WidgetPaintState& s) { setDial(s, 43); }, false},
        {"from one digit to three", [](WidgetPaintState& s) { setDial(s, 5); }, false},
        {"to three digits and the top", [](WidgetPaintState& s) { setDial(s, 200); }, false},
        {"the words", [](WidgetPaintState& s) { s.words = QStringLiteral("1121"); }, false},
        {"the time", [](WidgetPaintState& s) { s.typingTime = QStringLiteral("00:01:06"); }, false},
        {"the speed", [](WidgetPaintState& s) { s.averageSpeed = QStringLiteral("1000"); }, false},
        {"a longer word", [](WidgetPaintState& s) { s.wordLine = QStringLiteral("Wyjątkowo-długie-słowo"); }, false},
        {"no word", [](WidgetPaintState& s) { s.wordLine.clear(); }, false},
        {"a short burst", [](WidgetPaintState& s) { s.wordLine = QStringLiteral(" (...) "); }, false},
        {"the other look", [](WidgetPaintState& s) { s.active = !s.active; }, true},
        {"no scroll", [](WidgetPaintState& s) { s.scroll = false; }, true},
        {"language labels",
         [](WidgetPaintState& s) {
             s.englishArtwork = false;
             s.titleLabel = s.wordsLabel = s.timeLabel = s.speedLabel = QStringLiteral("Jgq");
         },
         true},
    };
    monitor::gui::InfoTexts texts;   // kept between repaints, as the widget keeps it
    for (const bool active : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (active ? " (active)" : " (inactive)"));
            WidgetPaintState from = shown(42);
            from.active = active;
            WidgetPaintState to = from;
            c.change(to);
            const QRegion area = monitor::gui::changedArea(from, to, size);
            EXPECT_EQ(area == QRegion(QRect(QPoint(0, 0), size)), c.whole);
            // As the widget repaints: its kept background under the area,
            // then only the parts that reach into it.
            QImage partly = paintWhole(from, size);
            {
                QPainter painter(&partly);
                painter.setClipRegion(area);
                painter.drawImage(0, 0, background(to.englishArtwork, size));
                monitor::gui::paintInfoOverBackground(painter, to, area, texts);
            }
            EXPECT_TRUE(partly == paintWhole(to, size));
        }
    }
    EXPECT_TRUE(monitor::gui::changedArea(shown(42), shown(42), size).isEmpty());
    // A new time, the figure that changes every second, is a small part.
    WidgetPaintState later = shown(42);
    later.typingTime = QStringLiteral("00:01:06");
    const QRect time = monitor::gui::changedArea(shown(42), later, size).boundingRect();
    EXPECT_LT(time.width() * time.height(), size.width() * size.height() / 4);
}

// The laid-out texts are kept, but not without end: a day of typing times
// would otherwise pile up.
TEST(InfoPaint, KeptTextsStayFew)
{
    QImage image(monitor::kWidgetPaintArea, QImage::Format_RGB32);
    QPainter painter(&image);
    monitor::gui::InfoTexts texts;
    texts.draw(painter, monitor::gui::InfoTexts::Bold20, 41, 56, QStringLiteral("42"));
    texts.draw(painter, monitor::gui::InfoTexts::Bold20, 41, 56, QStringLiteral("42"));
    EXPECT_EQ(texts.size(), 1);
    for (int i = 0; i < monitor::gui::InfoTexts::kMaxTexts; ++i)
        texts.draw(painter, monitor::gui::InfoTexts::Regular14, 145, 42, QString::number(i));
    // 1 + 400 texts: the 400th new one found the cache full and started it afresh.
    EXPECT_EQ(texts.size(), 1);
}

// The dial value is centred by its measured width, which is measured once
// per text: the same as measuring it at every repaint, and kept within the
// same limit as the laid-out texts.
TEST(InfoPaint, MeasuredWidthsAreTheFontMetricsOwn)
{
    using monitor::gui::InfoTexts;
    InfoTexts texts;
    const QString samples[] = {QStringLiteral("00"), QStringLiteral("05"), QStringLiteral("11"),
                               QStringLiteral("99"), QStringLiteral("120"), QStringLiteral("Jgq")};
    for (const InfoTexts::Style style : {InfoTexts::Regular14, InfoTexts::Bold14, InfoTexts::Bold20, InfoTexts::Regular16})
        for (const QString& text : samples) {
            const int measured = QFontMetrics(texts.font(style)).horizontalAdvance(text);
            EXPECT_EQ(texts.advance(style, text), measured) << int(style) << ' ' << text.toStdString();
            EXPECT_EQ(texts.advance(style, text), measured) << int(style) << ' ' << text.toStdString();
        }
    EXPECT_EQ(texts.size(), 4 * 6);
    for (int i = 0; i < InfoTexts::kMaxTexts; ++i)
        texts.advance(InfoTexts::Bold20, QString::number(1000 + i));
    EXPECT_LE(texts.size(), InfoTexts::kMaxTexts);
    EXPECT_EQ(texts.advance(InfoTexts::Bold20, QStringLiteral("42")),
              QFontMetrics(texts.font(InfoTexts::Bold20)).horizontalAdvance(QStringLiteral("42")));
}

// Figures put together from the glyphs of their characters land on exactly
// the pixels of the same figures laid out as a whole, in every style, so the
// cheaper way changes nothing that shows. Every number up to 1000, the dial's "05", and
// typing times; a text with other characters is simply laid out.
TEST(InfoPaint, FiguresPutTogetherFromGlyphsLookExactlyLikeLaidOutText)
{
    QStringList figures{QStringLiteral("05"), QStringLiteral("0:00"), QStringLiteral("0:59"),
                        QStringLiteral("12:34"), QStringLiteral("1:02:03"), QStringLiteral("99:59:59"),
                        QStringLiteral("WPM 40")};
    for (int i = 0; i <= 1000; ++i)
        figures << QString::number(i);
    // Speeds with their unit: the figures and the unit apart, as a speed
    // that changes at every refresh is drawn.
    const QString units[] = {QStringLiteral(" WPM"), QStringLiteral(" CPM"), QStringLiteral(" AWPM"),
                             QStringLiteral(" Anschläge/min"), QStringLiteral(" зн/мин"), QStringLiteral("Wj")};
    for (const QString& unit : units)
        for (int i = 0; i <= 400; i += 7)
            figures << QString::number(i) + unit;
    using monitor::gui::InfoTexts;
    for (const InfoTexts::Style style : {InfoTexts::Regular14, InfoTexts::Bold14, InfoTexts::Bold20, InfoTexts::Regular16}) {
        InfoTexts whole;
        InfoTexts byCharacter;
        for (const QString& text : figures) {
            QImage expected(160, 30, QImage::Format_RGB32);
            QImage actual(160, 30, QImage::Format_RGB32);
            expected.fill(Qt::black);
            actual.fill(Qt::black);
            {
                QPainter painter(&expected);
                painter.setPen(Qt::white);
                whole.draw(painter, style, 3, 2, text);
            }
            {
                QPainter painter(&actual);
                painter.setPen(Qt::white);
                byCharacter.drawFigures(painter, style, 3, 2, text);
            }
            ASSERT_EQ(actual, expected) << "style " << int(style) << ", \"" << text.toStdString() << '"';
        }
        // Only the one text that starts with letters, and the units, were laid out.
        EXPECT_EQ(byCharacter.size(), 1 + 6);
    }
}


// The needle sweeps the whole dial and the dial value sits in its middle: at
// no value does the needle cross the figures.
TEST(InfoPaint, TheNeedleNeverCrossesTheDialValue)
{
    const QPoint centre(51, 50);
    auto distance = [&centre](int x, int y) { return std::hypot(double(x - centre.x()), double(y - centre.y())); };
    for (int dial : {0, 7, 20, 40, 41, 60, 88, 100, 125, 126, 150, 199, 200, 260}) {
        SCOPED_TRACE(dial);
        WidgetPaintState state;
        state.active = true;
        state.dial = dial;
        state.needleAngle = monitor::needleAngle(dial);
        state.needleTip = monitor::needleTip(dial);
        const QImage image = paint(state);
        double nearestRed = 100, farthestFigure = 0;
        for (int y = 0; y < 104; ++y)
            for (int x = 0; x < 104; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (reddish(c.rgb()))
                    nearestRed = std::min(nearestRed, distance(x, y));
                // The figures are white; the marks of the dial begin 36 out.
                else if (c.lightness() > 230 && distance(x, y) < 34)
                    farthestFigure = std::max(farthestFigure, distance(x, y));
            }
        EXPECT_GT(farthestFigure, 3);   // the value is drawn in the middle
        EXPECT_LT(farthestFigure + 1, nearestRed);
    }
}
