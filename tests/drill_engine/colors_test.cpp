// Colour values of the stored $BBGGRR form and their dark counterparts.
#include "drill_engine/dark_mode.h"
#include "drill_engine/win_color.h"

#include <QApplication>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

using drill_engine::GetDarkModeColor;
using drill_engine::winColor;

TEST(WinColor, ReadsBlueFirstAndDropsTheHighByte)
{
    struct Case {
        quint32 value;
        QRgb rgb;
    } cases[] = {
        {0x0000FF, qRgb(0xFF, 0, 0)},          // red is the low byte
        {0xFF0000, qRgb(0, 0, 0xFF)},
        {0x3B3D40, qRgb(0x40, 0x3D, 0x3B)},
        {0x02252525, qRgb(0x25, 0x25, 0x25)},  // palette-relative
        {0x01ABCDEF, qRgb(0xEF, 0xCD, 0xAB)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(winColor(c.value).rgb(), c.rgb) << std::hex << c.value;
    EXPECT_EQ(drill_engine::toWinColor(QColor(0x40, 0x3D, 0x3B)), 0x3B3D40u);
}

TEST(WinColor, SystemColoursTakeThePaletteRoles)
{
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(winColor(drill_engine::clWindow), palette.color(QPalette::Active, QPalette::Base));
    EXPECT_EQ(winColor(drill_engine::clBtnFace), palette.color(QPalette::Active, QPalette::Button));
    EXPECT_EQ(winColor(drill_engine::clWindowText), palette.color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(winColor(drill_engine::clHighlight), palette.color(QPalette::Active, QPalette::Highlight));
}

TEST(DarkModeColor, Table)
{
    struct Case {
        quint32 light, dark;
    } cases[] = {
        {0xFFFFFF, 0x1E1E1E},          // white
        {drill_engine::clWindow, 0x1E1E1E},
        {drill_engine::clBtnFace, 0x2D2D2D},
        {0xC9D0E1, 0x1E1E1E},          // all three above 200
        {0xC8FFFF, 0x323F3F},          // blue byte 200 is not above: each byte / 4
        {0x00A0FF, 0x00283F},          // one byte above 150: 255/4=63, 160/4=40
        {0x969696, 0xBEBEBE},          // 150 is not above: + 40
        {0x000000, 0x282828},
        {0x8C2214, 0xB44A3C},          // 0x8C=140 -> 180, 0x22 -> 0x4A, 0x14 -> 0x3C
        {0x40D700, 0x103500},          // 215/4 = 53, 64/4 = 16
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDarkModeColor(c.light), c.dark) << std::hex << c.light;
}

} // namespace
