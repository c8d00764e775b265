#include "monitor/gui/info_paint.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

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
