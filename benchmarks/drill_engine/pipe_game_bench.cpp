// The pipe game: level making and a running game in the offscreen book
// window, on the program's own frame timer and the system clock. A plain
// program that prints three figures:
//   level: the median CPU time to generate, repair and solve one level,
//          over levels 1 to 30 with 20 seeds each; target 5 ms
//   frame: the median CPU time of one frame with water running and its
//          drawing (the board repainted), over 1,000 frames; target 1 ms
//   cpu:   the share of one core a running game uses over
//          KORVALA_BENCH_SECONDS (60 by default); target 10 %
#include "book_stage.h"
#include "cpu_time.h"
#include "game_bench.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/pipe_game.h"
#include "drill_run/pipe_rules.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A pipe game with the sample installation's tileset (the drawing as the
// learner sees it), started.
struct Pipes : bench::Game<drill_engine::TPipeGame> {
    Pipes(drill_engine::TBookFormEx& book, workspace::Workspace& ws)
        : Game(book, ws, QStringLiteral("EVENT=PIPEGAME;0"), [&ws](drill_engine::TEventView& view) {
              return std::make_unique<drill_engine::TPipeGame>(
                  view, drill_run::DrillRunContext{ws}, QStringLiteral(KORVALA_SOURCE_DIR "/data/install/pipe_tileset.bmp"));
          })
    {
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::BookStage stage(argc, argv);
    workspace::Workspace& ws = stage.ws;
    drill_engine::TBookFormEx& book = stage.book;
    const int seconds = bench::benchSeconds();

    std::vector<double> levels;
    for (int level = 1; level <= 30; ++level)
        for (quint32 seed = 1; seed <= 20; ++seed) {
            platform::FixedSeedRandom random(seed);
            drill_run::PipeGameRules rules(random);
            const double start = bench::cpuMs();
            rules.InitializeLevel(level);
            levels.push_back(bench::cpuMs() - start);
        }
    std::printf("level median: %.3f ms\n", bench::median(levels));


    // One frame and its drawing while the water runs.
    std::vector<double> frames;
    while (frames.size() < 1000) {
        Pipes g(book, ws);
        for (int i = 0; i < 200 && frames.size() < 1000; ++i) {
            const double start = bench::cpuMs();
            g.game->DoGameTimer();
            g.game->GameKeyboard()->repaint();
            frames.push_back(bench::cpuMs() - start);
        }
    }
    std::printf("frame median: %.3f ms\n", bench::median(frames));

    {
        Pipes g(book, ws);
        bench::printRunningCpu(g, seconds);
    }
    return 0;
}
