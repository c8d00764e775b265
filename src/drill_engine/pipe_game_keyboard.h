#pragma once
// TPipeGameKeyboard: the pipe game's board, drawn as an on-screen keyboard
// whose 40 main keys are pipe cells. It paints the cells of the game's
// rules (tiles turned to their angle, water and shading in each tile's
// water channel, the key labels), the end marker and the feed pipe; it
// changes nothing in the game.
#include "drill_run/pipe_rules.h"
#include "typing_data/gui/keyboard.h"

#include <QImage>
#include <array>
#include <vector>

namespace drill_engine {

// The eight tiles cut from the tileset, each with its water channel.
class PipeTiles {
public:
    static constexpr int kTileSize = 64, kTileCount = 8;
    static constexpr int kEndTile = 4, kWaterTile = 5;

    // The tileset file; a missing or unreadable one gives plain tiles.
    explicit PipeTiles(const QString& file);
    bool plain() const { return plain_; }

    enum class Fill { None, Water, Shade };
    // Tile `index` turned clockwise by `angle`, its channel filled over the
    // first `extent` columns (64: all) as `fill` says.
    QImage tile(int index, int angle, Fill fill, int extent, int animFrame, bool wave) const;

private:
    struct Turned {
        QImage image;
        std::vector<bool> channel;   // per pixel, row by row
    };
    std::array<std::array<Turned, 4>, kTileCount> tiles_;
    bool plain_ = false;
};

class TPipeGameKeyboard : public typing_data::gui::TKeyboard {
public:
    TPipeGameKeyboard(const drill_run::PipeGameRules& game, const QString& tilesetFile, QWidget* parent = nullptr);

    static constexpr int GridWidth = drill_run::pipes::GridWidth, GridHeight = drill_run::pipes::GridHeight;
    static constexpr int kLeft = 20, kTop = 60;

    // One animation step (a frame of the game).
    void advanceAnimation();
    int waterAnimFrame() const { return FWaterAnimFrame; }
    bool plainTiles() const { return tiles_.plain(); }
    // Once a cell was turned in the level the flowing line shows.
    bool rotatedInLevel = false;

    QSize sizeHint() const override;
    // The board drawn smaller when the control is smaller than sizeHint().
    double boardScale() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void DrawGameBoard(QPainter& painter);
    void DrawMasterPipe(QPainter& painter);
    QRect cellRect(int x, int y) const;

    const drill_run::PipeGameRules& game_;
    PipeTiles tiles_;
    int FWaterAnimFrame = 0;
};

} // namespace drill_engine
