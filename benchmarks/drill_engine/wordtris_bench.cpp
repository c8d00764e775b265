// WordTris in the offscreen book window, on the program's own frame timer
// and the system clock. A plain program that prints three figures:
//   frame: the median CPU time of one frame with its drawing (the rows
//          moved and the column repainted), over 1,000 frames; target 1 ms
//   cpu:   the share of one core a running game at level 1 uses over
//          KORVALA_BENCH_SECONDS (60 by default); target 2 %
//   paused wakes: timer events per second while the game is paused, over
//          a tenth of that time; target at most 1
#include "book_stage.h"
#include "cpu_time.h"
#include "game_bench.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/wordtris_board.h"
#include "drill_engine/wordtris_event.h"
#include "platform/dialogs.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A WordTris game on one word, started.
struct WordTris : bench::Game<drill_engine::TWTrisEvent> {
    WordTris(drill_engine::TBookFormEx& book, workspace::Workspace& ws, const QString& word)
        : Game(book, ws, QStringLiteral("EVENT=WORDTRIS;0;-none-"),
               [&ws](drill_engine::TEventView& view) {
                   return std::make_unique<drill_engine::TWTrisEvent>(view, drill_run::DrillRunContext{ws});
               },
               [&word](drill_engine::TWTrisEvent& game) { game.SetNewWordlist({word}); })
    {
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::BookStage stage(argc, argv);
    QApplication& app = stage.app;
    workspace::Workspace& ws = stage.ws;
    drill_engine::TBookFormEx& book = stage.book;
    const int seconds = bench::benchSeconds();

    // One frame and its drawing, frame after frame; a new game before the pile is full.
    std::vector<double> frames;
    while (frames.size() < 1000) {
        WordTris g(book, ws, QStringLiteral("letters"));
        for (int i = 0; i < 40 && frames.size() < 1000; ++i) {
            const double start = bench::cpuMs();
            g.game->DoGameTimer();
            g.game->board()->repaint();
            frames.push_back(bench::cpuMs() - start);
        }
    }
    std::printf("frame median: %.3f ms\n", bench::median(frames));

    // A running game at level 1: a ten-letter word falls a row per 1.82 s,
    // so the pile is not full within the minute.
    {
        WordTris g(book, ws, QStringLiteral("typewriter"));
        bench::printRunningCpu(g, seconds);
        bench::printPausedWakes(app, g, seconds);
    }
    return 0;
}
