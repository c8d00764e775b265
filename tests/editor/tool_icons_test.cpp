// The commands' pictures are drawn when a size is asked for: each size the
// tool bars and menus use comes out at that size, larger requests at the
// largest, and the disabled picture is another drawing than the enabled one.
#include "editor/tool_icons.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <gtest/gtest.h>

namespace {

using editor::ToolIcon;

TEST(ToolIcons, EverySizeAskedForComesOutAtThatSize)
{
    const struct {
        int asked;
        int drawn;
    } cases[] = {{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {20, 20}, {64, 48}, {256, 48}};
    const QIcon icon = editor::toolIcon(ToolIcon::Save, QApplication::palette());
    ASSERT_FALSE(icon.isNull());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            const QPixmap pixmap = icon.pixmap(c.asked, mode);
            EXPECT_EQ(pixmap.size(), QSize(c.drawn, c.drawn));
            EXPECT_EQ(icon.actualSize(QSize(c.asked, c.asked), mode), QSize(c.drawn, c.drawn));
        }
    }
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_EQ(sizes, (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}}));
}

TEST(ToolIcons, DisabledIsAnotherDrawingAndEnabledModesAreOne)
{
    for (ToolIcon which : {ToolIcon::New, ToolIcon::Save, ToolIcon::Reload, ToolIcon::Preview, ToolIcon::MoveUp,
                           ToolIcon::MoveDown, ToolIcon::RunTutor, ToolIcon::Keyboard, ToolIcon::Settings,
                           ToolIcon::Delete, ToolIcon::Find}) {
        SCOPED_TRACE(int(which));
        const QIcon icon = editor::toolIcon(which, QApplication::palette());
        const QImage normal = icon.pixmap(24, QIcon::Normal).toImage();
        EXPECT_EQ(icon.pixmap(24, QIcon::Active).toImage(), normal);
        EXPECT_EQ(icon.pixmap(24, QIcon::Selected).toImage(), normal);
        EXPECT_NE(icon.pixmap(24, QIcon::Disabled).toImage(), normal);
        // Something is drawn: not every pixel is transparent.
        bool inked = false;
        for (int y = 0; y < normal.height() && !inked; ++y)
            for (int x = 0; x < normal.width() && !inked; ++x)
                inked = qAlpha(normal.pixel(x, y)) > 0;
        EXPECT_TRUE(inked);
        // Asked again, the same picture: drawn once and kept.
        EXPECT_EQ(icon.pixmap(24, QIcon::Normal).cacheKey(), icon.pixmap(24, QIcon::Normal).cacheKey());
    }
}

} // namespace
