// WordTris on a real page with the program's own frame timer: a key that
// arrives while a frame is drawn waits for it, and the column's drawing
// (a long word clipped to its row, Devanagari in its own font).
#include "drill_line_run.h"

#include "drill_engine/look.h"
#include "drill_engine/wordtris_board.h"
#include "drill_engine/wordtris_event.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

using drill_engine::WordTrisBoard;

TEST(WordTrisWidgets, KeyDuringAFrameWaitsForIt)
{
    booktest::BookFixture f;
    QStringList lines;
    bool sent = false;
    booktest::runDrillLine(f.book.get(), f.isolation.ws, QStringLiteral("EVENT=WORDTRIS;0;none.txt"),
                           [&](drill_run::TEvent* drill) {
                               auto* game = dynamic_cast<drill_engine::TWTrisEvent*>(drill);
                               ASSERT_TRUE(game);
                               game->SetNewWordlist({QStringLiteral("apple")});
                               game->trace = [&](const QString& line) {
                                   lines << line.section(u' ', 1, 1) + u' ' + line.section(u' ', -1);
                                   if (!sent && line.contains(QLatin1String(" frame "))) {
                                       sent = true;
                                       // The key arrives in the middle of the frame.
                                       booktest::press(f.book.get(), Qt::Key_A, QStringLiteral("a"));
                                       lines << QStringLiteral("pressed pos=%1").arg(game->game().charPosition);
                                   }
                               };
                               booktest::press(f.book.get(), Qt::Key_Space, QStringLiteral(" "));
                               QElapsedTimer clock;
                               clock.start();
                               while (!sent && clock.elapsed() < 3000)
                                   QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                               QApplication::processEvents();
                           });
    EXPECT_FALSE(f.watchdogFired);
    // Started by the space, the first frame at once; the key that came
    // inside it typed nothing until the frame was done, then typed "a".
    EXPECT_EQ(lines.mid(0, 4), (QStringList{QStringLiteral("key pos=1"), QStringLiteral("frame pos=1"),
                                            QStringLiteral("pressed pos=1"), QStringLiteral("key pos=2")}))
        << lines.join(u'\n').toStdString();
}

QImage drawn(WordTrisBoard& board)
{
    QImage image(WordTrisBoard::kWidth, WordTrisBoard::kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    board.paintBoard(painter);
    return image;
}

TEST(WordTrisWidgets, LongWordIsClippedToItsRow)
{
    WordTrisBoard board;
    std::array<QString, drill_run::wordtris::kRows> rows;
    rows[2] = QStringLiteral("Donaudampfschifffahrtsgesellschaftskapitän");
    board.setRows(rows, 3, 1, false);
    const QImage image = drawn(board);
    const QColor background(Qt::white);
    // Rows 2 and 4 (empty) stay background over the whole width: nothing
    // wrapped or spilled over the row's edge.
    for (int row : {1, 3})
        for (int y = row * WordTrisBoard::kRowHeight; y < (row + 1) * WordTrisBoard::kRowHeight; ++y)
            for (int x = WordTrisBoard::kWall; x < WordTrisBoard::kWall + WordTrisBoard::kRowWidth; ++x)
                ASSERT_EQ(image.pixelColor(x, y), background) << row << " " << x << "," << y;
    // The word reaches the block's right end (white text on the blue block).
    int whiteNearEnd = 0;
    for (int y = 2 * WordTrisBoard::kRowHeight; y < 3 * WordTrisBoard::kRowHeight; ++y)
        for (int x = WordTrisBoard::kWall + WordTrisBoard::kRowWidth - 20; x < WordTrisBoard::kWall + WordTrisBoard::kRowWidth - 1; ++x)
            if (image.pixelColor(x, y).lightness() > 200)
                ++whiteNearEnd;
    EXPECT_GT(whiteNearEnd, 5);
    // Right of the column (above the walls): background.
    for (int y = 2 * WordTrisBoard::kRowHeight; y < 3 * WordTrisBoard::kRowHeight; ++y)
        for (int x = WordTrisBoard::kWall + WordTrisBoard::kRowWidth + 2; x < WordTrisBoard::kWidth; ++x)
            ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
}

TEST(WordTrisWidgets, DevanagariWordsUseTheDevanagariFont)
{
    WordTrisBoard board;
    const QString namaste = QString::fromUtf16(u"\u0928\u092E\u0938\u094D\u0924\u0947");
    EXPECT_EQ(QFontInfo(board.rowFont(namaste)).family(), "Noto Sans Devanagari");
    EXPECT_NE(QFontInfo(board.rowFont(QStringLiteral("apple"))).family(), "Noto Sans Devanagari");
    // The typed part of the active row ends before the vowel sign's letter:
    // the split after "नमस्" moves back before the virama... drawn both ways
    // as the same whole word in the end.
    std::array<QString, drill_run::wordtris::kRows> rows;
    rows[0] = namaste;
    board.setRows(rows, 1, drill_run::wordtris::SplitPoint(namaste, 6), false);
    const QImage split = drawn(board);
    board.setRows(rows, 1, 1, false);
    const QImage whole = drawn(board);
    EXPECT_NE(split, whole);   // the typed part shows in its own colour
}

} // namespace
