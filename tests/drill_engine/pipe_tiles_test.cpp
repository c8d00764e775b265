// The pipe game's tiles: cut from the installation's tileset, turned to
// their angle, the water channel (green above red and blue by more than 20)
// filled with water or shaded up to the fill's extent; without a tileset
// plain tiles of one colour that hold no channel.
#include "drill_engine/pipe_game_keyboard.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

using drill_engine::PipeTiles;

const QString kTileset = QStringLiteral(KORVALA_SOURCE_DIR "/data/install/pipe_tileset.bmp");

bool channel(QRgb p) { return qGreen(p) - qRed(p) > 20 && qGreen(p) - qBlue(p) > 20; }

TEST(PipeTiles, AMissingTilesetGivesPlainTilesWithoutWater)
{
    const PipeTiles tiles(QStringLiteral("/no/such/pipe_tileset.bmp"));
    EXPECT_TRUE(tiles.plain());
    for (int index = 0; index < PipeTiles::kTileCount; ++index) {
        const QImage tile = tiles.tile(index, 90, PipeTiles::Fill::Water, 64, 30, false);
        ASSERT_EQ(tile.size(), QSize(64, 64));
        // $886644 is blue 88, green 66, red 44.
        EXPECT_EQ(QColor(tile.pixel(32, 32)), QColor(0x44, 0x66, 0x88)) << index;
    }
}

TEST(PipeTiles, TheStraightPipeTurnsAndItsChannelFills)
{
    const PipeTiles tiles(kTileset);
    ASSERT_FALSE(tiles.plain());
    const QImage across = tiles.tile(0, 0, PipeTiles::Fill::None, 64, 0, false);
    const QImage upright = tiles.tile(0, 90, PipeTiles::Fill::None, 64, 0, false);
    // Drawn from left to right; turned by 90 it runs from top to bottom.
    EXPECT_TRUE(channel(across.pixel(2, 32)));
    EXPECT_FALSE(channel(across.pixel(32, 2)));
    EXPECT_TRUE(channel(upright.pixel(32, 2)));
    EXPECT_FALSE(channel(upright.pixel(2, 32)));

    // Shading: R/2, G/3, and blue takes the old green.
    const QRgb before = across.pixel(32, 32);
    const QRgb shaded = tiles.tile(0, 0, PipeTiles::Fill::Shade, 64, 0, false).pixel(32, 32);
    EXPECT_EQ(qRed(shaded), qRed(before) / 2);
    EXPECT_EQ(qGreen(shaded), qGreen(before) / 3);
    EXPECT_EQ(qBlue(shaded), qGreen(before));
    // Water at animation frame 0: pulse round((sin 0 * 0.5 + 0.5) * 60) = 30.
    const QRgb water = tiles.tile(0, 0, PipeTiles::Fill::Water, 64, 0, false).pixel(32, 32);
    EXPECT_EQ(qRed(water), 30 / 3 + qRed(before) / 2);
    EXPECT_EQ(qGreen(water), qGreen(before) / 4 + 30 / 2);
    EXPECT_EQ(qBlue(water), std::min(255, qGreen(before) + 30));
    // Water filling the first 10 columns leaves the rest of the channel as it was.
    const QImage partly = tiles.tile(0, 0, PipeTiles::Fill::Water, 10, 0, false);
    EXPECT_NE(partly.pixel(5, 32), across.pixel(5, 32));
    EXPECT_EQ(partly.pixel(40, 32), across.pixel(40, 32));
    // Outside the channel nothing changes.
    EXPECT_EQ(tiles.tile(0, 0, PipeTiles::Fill::Water, 64, 0, false).pixel(2, 2), across.pixel(2, 2));
}

TEST(PipeTiles, EveryPipeTileHasAChannelAndTheCornerOpensTopAndRight)
{
    const PipeTiles tiles(kTileset);
    const QImage corner = tiles.tile(1, 0, PipeTiles::Fill::None, 64, 0, false);
    EXPECT_TRUE(channel(corner.pixel(32, 1)));    // top
    EXPECT_TRUE(channel(corner.pixel(62, 32)));   // right
    EXPECT_FALSE(channel(corner.pixel(1, 32)));   // not left
    EXPECT_FALSE(channel(corner.pixel(32, 62)));  // not bottom
    const QImage tee = tiles.tile(3, 0, PipeTiles::Fill::None, 64, 0, false);
    EXPECT_TRUE(channel(tee.pixel(1, 32)) && channel(tee.pixel(62, 32)) && channel(tee.pixel(32, 1)));
    EXPECT_FALSE(channel(tee.pixel(32, 62)));
}

} // namespace
