/*
 * Draws the pipe game board from the state of the PipeGameRules it is given. PipeTiles cuts eight
 * tiles out of a tileset image and keeps each in four quarter turns. It also records which pixels
 * belong to the green channel, so tile() can tint only those pixels for water or for a
 * passed-through shade. The widget scales the board to fit, then draws each cell's tile and key
 * label, the end marker with water spilling past it, and the feed pipe into the first cell;
 * advanceAnimation drives the pulse and wave.
 */
#include "drill_engine/pipe_game_keyboard.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace drill_engine {

namespace {

using drill_run::pipes::TPipeCell;

// (column, row) of each tile in the tileset, in tile units.
constexpr int kPlaces[PipeTiles::kTileCount][2] = {{5, 3}, {0, 4}, {5, 3}, {1, 4}, {5, 4}, {0, 0}, {1, 0}, {2, 0}};
// A missing or unreadable tileset is replaced by a 512-pixel square of the plain colour, so every
// tile comes out flat.
constexpr int kPlainSize = 512;
// The plain tile colour: $886644, blue-green-red.
const QColor kPlain(0x44, 0x66, 0x88);
const QColor kBoardBack(0x1E, 0x1E, 0x1E);
const QColor kLime(0x00, 0xFF, 0x00);
const QColor kInactiveLabel(0x66, 0x66, 0x66);

// Green must exceed both red and blue by more than 20: (40, 90, 50) is channel, (40, 60, 50) is
// not.
bool isChannel(QRgb p) { return qGreen(p) - qRed(p) > 20 && qGreen(p) - qBlue(p) > 20; }

// Tint sums can pass 255 (green plus a pulse of up to 60), so each channel is capped.
int cap(int v) { return std::min(v, 255); }

} // namespace

PipeTiles::PipeTiles(const QString& file)
{
    QImage set = file.isEmpty() ? QImage() : QImage(file);
    if (set.isNull()) {
        set = QImage(kPlainSize, kPlainSize, QImage::Format_RGB32);
        set.fill(kPlain);
        plain_ = true;
    }
    // RGB32 lets the scan lines be read as QRgb words below.
    set = set.convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < kTileCount; ++i) {
        // Drawing onto a plain-filled tile keeps it plain wherever the source rectangle runs off
        // the set.
        QImage base(kTileSize, kTileSize, QImage::Format_RGB32);
        base.fill(kPlain);
        {
            QPainter p(&base);
            p.drawImage(0, 0, set, kPlaces[i][0] * kTileSize, kPlaces[i][1] * kTileSize, kTileSize, kTileSize);
        }
        for (int turn = 0; turn < 4; ++turn) {
            Turned& t = tiles_[size_t(i)][size_t(turn)];
            // Quarter turns are made once here; tile() only picks one of them.
            t.image = turn == 0 ? base : base.transformed(QTransform().rotate(90.0 * turn)).convertToFormat(QImage::Format_RGB32);
            // The channel map is built from the turned image, so it matches that turn's pixels.
            t.channel.resize(size_t(kTileSize * kTileSize));
            for (int y = 0; y < kTileSize; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(t.image.constScanLine(y));
                for (int x = 0; x < kTileSize; ++x)
                    t.channel[size_t(y * kTileSize + x)] = isChannel(line[x]);
            }
        }
    }
}

QImage PipeTiles::tile(int index, int angle, Fill fill, int extent, int animFrame, bool wave) const
{
    // The index is clamped to the table, and the angle is folded to a quarter turn, negatives
    // included: -90 gives ((-1 % 4) + 4) % 4 = 3.
    const Turned& t = tiles_[size_t(std::clamp(index, 0, kTileCount - 1))][size_t(((angle / 90) % 4 + 4) % 4)];
    // Unfilled tiles are returned as stored, with no pixel work.
    if (fill == Fill::None)
        return t.image;
    QImage out = t.image.copy();
    // pulse swings between 0 and 60 with the frame: sin is scaled to 0..1, then multiplied by 60.
    const int pulse = int(std::lround((std::sin(animFrame * 0.15) * 0.5 + 0.5) * 60));
    // Only columns left of extent are tinted, so water seems to enter from the left: extent 32
    // tints columns 0 to 31.
    const int columns = std::clamp(extent, 0, kTileSize);
    for (int y = 0; y < kTileSize; ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < columns; ++x) {
            if (!t.channel[size_t(y * kTileSize + x)])
                continue;
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            Q_UNUSED(b);
            int nr, ng, nb;
            // Shade is a dim blue built from the channel's green: (40, 120, 50) becomes (20, 40,
            // 120).
            if (fill == Fill::Shade) {
                nr = r / 2;
                ng = g / 3;
                nb = g;
            } else if (wave) {
                const int w = int(std::lround(std::sin((x + animFrame + y) * 0.2) * 40 + 40));
                nr = r / 3 + w / 4;
                ng = w / 3 + g / 4;
                nb = g + w;
            } else {
                nr = pulse / 3 + r / 2;
                ng = g / 4 + pulse / 2;
                nb = g + pulse;
            }
            line[x] = qRgb(cap(nr), cap(ng), cap(nb));
        }
    }
    return out;
}

TPipeGameKeyboard::TPipeGameKeyboard(const drill_run::PipeGameRules& game, const QString& tilesetFile, QWidget* parent)
    : TKeyboard(parent), game_(game), tiles_(tilesetFile)
{
    setObjectName(QStringLiteral("GameKeyboard"));
    // Opaque painting is declared because paintEvent fills every pixel with the board colour
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TPipeGameKeyboard::sizeHint() const
{
    // The grid, the end marker beside its last column, margins as on the left.
    return QSize(kLeft + (GridWidth + 1) * PipeTiles::kTileSize + kLeft, 370);
}

double TPipeGameKeyboard::boardScale() const
{
    const QSize full = sizeHint();
    // Only shrinks, never enlarges: a widget half the hinted width gives 0.5, a larger one 1.0.
    return std::min({1.0, double(width()) / full.width(), double(height()) / full.height()});
}

void TPipeGameKeyboard::advanceAnimation()
{
    // The frame counter wraps back to 0 after 360.
    if (++FWaterAnimFrame > 360)
        FWaterAnimFrame = 0;
}

QRect TPipeGameKeyboard::cellRect(int x, int y) const
{
    // Grid coordinates become unscaled board pixels, offset by the margins; the painter's scale
    // does the fitting.
    return QRect(x * PipeTiles::kTileSize + kLeft, y * PipeTiles::kTileSize + kTop, PipeTiles::kTileSize,
                 PipeTiles::kTileSize);
}

void TPipeGameKeyboard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kBoardBack);
    // The board keeps its proportions in whatever room the page gives it.
    const double s = boardScale();
    painter.scale(s, s);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawGameBoard(painter);
    DrawMasterPipe(painter);
}

void TPipeGameKeyboard::DrawGameBoard(QPainter& painter)
{
    QFont labelFont(QStringLiteral("Arial Black"));
    labelFont.setPixelSize(19);   // 14 points
    labelFont.setBold(true);
    QFont wideFont(QStringLiteral("Segoe UI"));
    wideFont.setPixelSize(15);    // 11 points
    wideFont.setBold(true);
    const int anim = FWaterAnimFrame;
    for (int i = 0; i < drill_run::pipes::CellCount; ++i) {
        const TPipeCell& c = game_.cell(i);
        const QRect r = cellRect(c.GridX, c.GridY);
        // Inactive cells get no tile, only a grey label.
        if (c.IsActive) {
            const PipeTiles::Fill fill = c.HasWater     ? PipeTiles::Fill::Water
                                         : c.WaterPassed ? PipeTiles::Fill::Shade
                                                         : PipeTiles::Fill::None;
            // A cell still filling is tinted in proportion: progress 50 gives round(50*64/100) =
            // 32 columns, while full and dry cells use the whole width.
            const int extent = c.WaterFlowProgress < 100 && c.HasWater
                                   ? int(std::lround(c.WaterFlowProgress * 64 / 100.0))
                                   : PipeTiles::kTileSize;
            painter.drawImage(r.topLeft(), tiles_.tile(c.TileIndex(), c.Angle(), fill, extent, anim, false));
        }
        const QString label = c.DisplayChar;
        // Characters beyond 127 are drawn in the smaller Segoe UI font.
        painter.setFont(!label.isEmpty() && label.at(0).unicode() >= 128 ? wideFont : labelFont);
        const QFontMetrics metrics(painter.font());
        QRect text = metrics.boundingRect(label);
        // The label's box is centred on the cell only to size the black backing; the text itself
        // is drawn centred in the cell.
        text.moveCenter(r.center());
        if (c.IsActive) {
            painter.fillRect(text.adjusted(-2, -2, 2, 2), Qt::black);
            painter.setPen(kLime);
        } else {
            painter.setPen(kInactiveLabel);
        }
        painter.drawText(r, Qt::AlignCenter, label);
    }
    // The end marker beside the end cell, and the water leaving it.
    if (const TPipeCell* end = game_.EndCell()) {
        // Water spills past the end only when the end cell was passed and opens to the right.
        const bool through = end->WaterPassed && end->OpenToRight;
        const QRect marker = cellRect(end->GridX + 1, end->GridY);
        painter.drawImage(marker.topLeft(), tiles_.tile(PipeTiles::kEndTile, 0,
                                                        through ? PipeTiles::Fill::Shade : PipeTiles::Fill::None,
                                                        PipeTiles::kTileSize, anim, false));
        QFont endFont(QStringLiteral("Arial Black"));
        endFont.setPixelSize(13);   // 10 points
        endFont.setBold(true);
        painter.setFont(endFont);
        painter.setPen(kLime);
        painter.drawText(marker, Qt::AlignCenter, QStringLiteral("END"));
        if (through) {
            // Spill frames cycle over three tiles every 10 animation frames; the wave is drawn
            // only on the first of them, and only after a win.
            const int frame = PipeTiles::kWaterTile + (anim / 10) % 3;
            painter.drawImage(cellRect(end->GridX + 2, end->GridY).topLeft(),
                              tiles_.tile(frame, 0, PipeTiles::Fill::Water, PipeTiles::kTileSize, anim,
                                          frame == PipeTiles::kWaterTile && game_.GameWon));
        }
    }
    if (rotatedInLevel) {
        QFont lineFont(QStringLiteral("Courier New"));
        lineFont.setPixelSize(13);   // 10 points
        painter.setFont(lineFont);
        painter.setPen(Qt::yellow);
        painter.drawText(20, int(height() / boardScale()) - 25, QStringLiteral("WATER FLOWING! Rotate pipes quickly! Level %1").arg(game_.CurrentLevel));
    }
}

void TPipeGameKeyboard::DrawMasterPipe(QPainter& painter)
{
    const TPipeCell* first = game_.FirstCell;
    // Without a first cell there is no feed pipe to draw.
    if (!first)
        return;
    const int x = first->GridX * PipeTiles::kTileSize + kLeft;
    const int y = first->GridY * PipeTiles::kTileSize - 4;
    // This cycle is slower than the spill at the end, changing every 15 frames.
    const int frame = PipeTiles::kWaterTile + (FWaterAnimFrame / 15) % 3;
    painter.drawImage(x, y, tiles_.tile(frame, 0, game_.GameStarted ? PipeTiles::Fill::Water : PipeTiles::Fill::None,
                                        PipeTiles::kTileSize, FWaterAnimFrame, false));
    // Four shaded tiles trail to the left of the water tile, forming the feed pipe.
    for (int i = 1; i <= 4; ++i)
        painter.drawImage(x - i * PipeTiles::kTileSize, y,
                          tiles_.tile(0, 0, PipeTiles::Fill::Shade, PipeTiles::kTileSize, FWaterAnimFrame, false));
}

} // namespace drill_engine
