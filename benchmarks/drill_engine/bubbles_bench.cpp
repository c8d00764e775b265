// Bubbles in the offscreen book window, on the program's own frame timer
// and the system clock. A plain program that prints three figures:
//   frame: the median CPU time of one frame with ten bubbles and twenty
//          bobs, the painting through the back buffer and the repaint of
//          the game's picture included, over 1,000 frames; target 1 ms
//   cpu:   the share of one core a running game (a frame every 15 ms) uses
//          over KORVALA_BENCH_SECONDS (60 by default) but at most 15 s: an
//          untouched game loses its first bubble at about 17 s and ends
//          after six; target 10 %
//   paused wakes: timer events per second while the game is paused, over
//          a tenth of that time; target at most 1
#include "book_stage.h"
#include "cpu_time.h"
#include "game_bench.h"

#include "drill_engine/book_form.h"
#include "drill_engine/bubble_paint.h"
#include "drill_engine/bubble_stg.h"
#include "drill_engine/bubbles_event.h"
#include "drill_engine/event_view.h"
#include "drill_run/bubble_rules.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A Bubbles game on the home row, started.
struct Bubbles : bench::Game<drill_engine::TBubbles> {
    Bubbles(drill_engine::TBookFormEx& book, workspace::Workspace& ws)
        : Game(book, ws, QStringLiteral("EVENT=BUBBLES;0;keys;asdfghjkl"), [&ws](drill_engine::TEventView& view) {
              return std::make_unique<drill_engine::TBubbles>(view, drill_run::DrillRunContext{ws});
          })
    {
    }
};

int alive(const QList<drill_run::Tbubble>& bubbles)
{
    int n = 0;
    for (const drill_run::Tbubble& b : bubbles)
        n += b.vAlive ? 1 : 0;
    return n;
}

} // namespace

int main(int argc, char** argv)
{
    bench::BookStage stage(argc, argv);
    QApplication& app = stage.app;
    workspace::Workspace& ws = stage.ws;
    drill_engine::TBookFormEx& book = stage.book;
    const int seconds = bench::benchSeconds();

    // Ten bubbles and twenty bobs: filled quickly, then no new ones while
    // the frames are timed; a new game before the bubbles reach the top.
    constexpr int width = 650, height = 419;
    platform::SeededRandom random(1);
    const drill_engine::TBubbleStg pictures(false);
    bench::ScenePicture picture;
    picture.resize(width, height);
    picture.show();
    QImage back(width, height, QImage::Format_RGB32);
    const QColor background(0xB7, 0xBE, 0xFF);
    std::vector<double> frames;
    int bobsSeen = 0;
    while (frames.size() < 1000) {
        drill_run::BubblesGame game(random, width, height, drill_run::bubbles::Clusters(QStringLiteral("asdfghjkl;")), 0);
        game.CreateInterval = 0;
        game.BobCreateInterval = 0;
        quint32 now = 0;
        while (alive(game.bubbleList()) < 10 || game.BobList().size() < 20)
            game.Frame(now += 15);
        game.CreateInterval = game.BobCreateInterval = 1e9;
        for (int i = 0; i < 300 && frames.size() < 1000; ++i) {
            const double start = bench::cpuMs();
            game.Frame(now += 15);
            drill_engine::PaintBubbleScene(back, background, game.BobList(), game.bubbleList(), pictures);
            picture.area = back;
            picture.repaint();
            frames.push_back(bench::cpuMs() - start);
            bobsSeen = std::max(bobsSeen, int(game.BobList().size()));
        }
    }
    std::printf("frame median: %.3f ms (10 bubbles, %d bobs)\n", bench::median(frames), bobsSeen);

    {
        Bubbles g(book, ws);
        const int runSeconds = std::min(seconds, 15);
        bench::printRunningCpu(g, runSeconds);
        bench::printPausedWakes(app, g, seconds);
    }
    return 0;
}
