// Where the widget goes from its stored geometry, on screens of known size.
#include "monitor/widget_placement.h"

#include <gtest/gtest.h>

using monitor::StoredGeometry;

namespace {

TEST(WidgetPlacement, StoredGeometryNeverLosesTheWidget)
{
    const QSize paintArea(204, 204);
    const QList<QRect> oneScreen{QRect(0, 0, 800, 800)};
    const QList<QRect> twoScreens{QRect(0, 0, 800, 800), QRect(800, 0, 1024, 768)};
    struct Case {
        const char* what;
        StoredGeometry stored;
        QList<QRect> screens;
        QRect expected;
    };
    const Case cases[] = {
        // Bottom right of 800 x 800: 800 - 295 = 505, 800 - 213 = 587.
        {"new user: the default place", {-1, -1, 295, 213}, oneScreen, {505, 587, 295, 213}},
        {"top -1 alone", {10, -1, 295, 213}, oneScreen, {505, 587, 295, 213}},
        {"on the screen: kept", {20, 30, 300, 220}, oneScreen, {20, 30, 300, 220}},
        {"width 0: the default width", {20, 30, 0, 213}, oneScreen, {20, 30, 295, 213}},
        {"height -5: the default height", {20, 30, 295, -5}, oneScreen, {20, 30, 295, 213}},
        {"too small: the paint area", {20, 30, 100, 50}, oneScreen, {20, 30, 204, 204}},
        {"width 99999: the screen's width", {0, 30, 99999, 213}, oneScreen, {0, 30, 800, 213}},
        {"left 5000: off every screen, default place", {5000, 30, 295, 213}, oneScreen, {505, 587, 295, 213}},
        {"above the screens", {10, -900, 295, 213}, oneScreen, {505, 587, 295, 213}},
        {"partly on screen: kept", {700, 700, 295, 213}, oneScreen, {700, 700, 295, 213}},
        {"on the second screen", {900, 100, 295, 213}, twoScreens, {900, 100, 295, 213}},
        {"huge on the second screen: its size", {900, 100, 5000, 5000}, twoScreens, {900, 100, 1024, 768}},
        {"no screen at all", {5000, 30, 0, 213}, {}, {5000, 30, 295, 213}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(monitor::placeWidget(c.stored, c.screens, paintArea), c.expected);
    }
}

} // namespace
