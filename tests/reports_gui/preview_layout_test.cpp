// The page panel's place and size, and the scales typed into the scale box.
#include "reports/gui/preview_layout.h"

#include <gtest/gtest.h>

using namespace reports;

namespace {

struct LayoutCase {
    const char* what;
    int scale;
    QSize client;
    QSize page;
    int screenPpi;
    int printerPpi;
    QRect expected;
};

} // namespace

TEST(PreviewLayout, PanelFollowsTheScale)
{
    const QSize virtualPage(768, 1014);
    const QSize a4(4960, 7016);   // A4 at 600 ppi
    const LayoutCase cases[] = {
        // 1000 - 40 - 40 = 920 wide; 920 x 1014 / 768 = 1214.69 -> 1215
        {"fit width", -3, {1000, 700}, virtualPage, 96, 96, {40, 40, 920, 1215}},
        // bottom at 700 - 80 = 620, so 620 - 40 = 580 high; 580 x 768 / 1014 = 439.29 -> 439
        {"whole page", -2, {1000, 700}, virtualPage, 96, 96, {40, 40, 439, 580}},
        // 96 x 768 x 100 / (96 x 100) = 768, 96 x 1014 x 100 / (96 x 100) = 1014
        {"100 % of the virtual page", 100, {1000, 700}, virtualPage, 96, 96, {40, 40, 768, 1014}},
        // 768 x 75 / 100 = 576, 1014 x 75 / 100 = 760.5 -> 760 (halves to even)
        {"75 % of the virtual page", 75, {1000, 700}, virtualPage, 96, 96, {40, 40, 576, 760}},
        // 96 x 4960 x 50 / (600 x 100) = 396.8 -> 397; 96 x 7016 x 50 / 60000 = 561.28 -> 561
        {"50 % of a 600-ppi page", 50, {1000, 700}, a4, 96, 600, {40, 40, 397, 561}},
        // 144 x 768 x 200 / (96 x 100) = 2304; 144 x 1014 x 200 / 9600 = 3042
        {"200 % on a 144-ppi screen", 200, {1000, 700}, virtualPage, 144, 96, {40, 40, 2304, 3042}},
        // a printer resolution of 0 counts as 96: as the 100 % case
        {"printer ppi 0", 100, {1000, 700}, virtualPage, 96, 0, {40, 40, 768, 1014}},
        // a screen resolution of 0 counts as 96 too
        {"screen ppi 0", 100, {1000, 700}, virtualPage, 0, 96, {40, 40, 768, 1014}},
        // 100000 % is held at 400 %: 768 x 4 = 3072, 1014 x 4 = 4056
        {"too large a percentage", 100000, {1000, 700}, virtualPage, 96, 96, {40, 40, 3072, 4056}},
        // 0 % is no scale: shown at 100 %
        {"0 %", 0, {1000, 700}, virtualPage, 96, 96, {40, 40, 768, 1014}},
        // a client narrower than the margins still gives a 1-pixel page, 1 x 1014 / 768 -> 1
        {"tiny client, fit width", -3, {50, 50}, virtualPage, 96, 96, {40, 40, 1, 1}},
        {"tiny client, whole page", -2, {50, 50}, virtualPage, 96, 96, {40, 40, 1, 1}},
        // an empty page counts as the virtual page: as the fit width case
        {"empty page", -3, {1000, 700}, QSize(0, 0), 96, 96, {40, 40, 920, 1215}},
    };
    for (const LayoutCase& c : cases) {
        EXPECT_EQ(pagePanelRect(c.scale, c.client, c.page, c.screenPpi, c.printerPpi), c.expected) << c.what;
    }
}

TEST(PreviewLayout, TypedScales)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"150%", 150},
        {" 75 %", 75},
        {"150", 150},          // no "%": the whole text is the number
        {"5%", 10},            // held at the smallest scale
        {"100000%", 400},      // held at the largest scale
        {"99999999999999%", 400},
        {"0%", std::nullopt},  // ignored
        {"-5%", std::nullopt},
        {"abc", std::nullopt},
        {"12abc%", std::nullopt},
        {"%", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaleFromText(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(PreviewLayout, ScaleCodes)
{
    EXPECT_EQ(usableScale(-3), -3);
    EXPECT_EQ(usableScale(-2), -2);
    EXPECT_EQ(usableScale(-1), std::nullopt);
    EXPECT_EQ(usableScale(0), std::nullopt);
    EXPECT_EQ(usableScale(9), 10);
    EXPECT_EQ(usableScale(401), 400);
    EXPECT_EQ(percentText(75), QStringLiteral("75%"));
}

// The window takes the screen's whole available area, on whichever screen
// and wherever that lies; the page then fits at "Whole page" with room to read.
TEST(PreviewLayout, WindowTakesTheAvailableAreaOfItsScreen)
{
    struct Case {
        const char* what;
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {"full HD under a 28-pixel top panel", {0, 28, 1920, 1052}, {0, 28, 1920, 1052}},
        {"second screen right of the first", {1920, 0, 1280, 1024}, {1920, 0, 1280, 1024}},
        {"screen above and left of the primary", {-1024, -768, 1024, 728}, {-1024, -768, 1024, 728}},
        {"no screen known", QRect(), {0, 0, 1024, 768}},
        {"an empty area", {100, 100, 0, 0}, {0, 0, 1024, 768}},
    };
    for (const Case& c : cases) {
        const QRect window = previewWindowRect(c.available);
        EXPECT_EQ(window, c.expected) << c.what;
        // Less the tool row and status bar (about 80 pixels), the whole virtual
        // page is at least 500 pixels high: every line of it can be read.
        const QSize client(window.width(), window.height() - 80);
        const QRect page = pagePanelRect(kWholePage, client, QSize(768, 1014), 96, 96);
        EXPECT_GE(page.height(), 500) << c.what;
        EXPECT_LE(page.bottom(), client.height()) << c.what;
    }
}
