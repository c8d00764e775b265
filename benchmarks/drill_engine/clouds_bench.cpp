// Clouds in the offscreen book window, on the program's own frame timer and
// the system clock. A plain program that prints three figures:
//   frame: the median CPU time of one frame with twenty clouds on screen,
//          words showing, the painting through the back buffer and the
//          repaint of the game's picture included, over 1,000 frames;
//          target 1 ms
//   cpu:   the share of one core a running game (a frame every 25 ms at
//          level 1) uses over KORVALA_BENCH_SECONDS (60 by default); target 10 %
//   paused wakes: timer events per second while the game is paused, over
//          a tenth of that time; target at most 1
#include "book_stage.h"
#include "cpu_time.h"
#include "game_bench.h"

#include "drill_engine/bubble_stg.h"
#include "drill_engine/cloud_game.h"
#include "drill_engine/cloud_paint.h"
#include "drill_run/cloud_rules.h"
#include "platform/random.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

const QString kWords = QStringLiteral(KORVALA_SOURCE_DIR "/data/install/lessons/english_words_common.txt");

struct Clouds : bench::Game<drill_engine::TCloudGame> {
    Clouds(drill_engine::TBookFormEx& book, workspace::Workspace& ws)
        : Game(book, ws, QStringLiteral("EVENT=CLOUDS;0;") + kWords, [&ws](drill_engine::TEventView& view) {
              return std::make_unique<drill_engine::TCloudGame>(view, drill_run::DrillRunContext{ws});
          })
    {
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::BookStage stage(argc, argv);
    QApplication& app = stage.app;
    workspace::Workspace& ws = stage.ws;
    const int seconds = bench::benchSeconds();

    // Twenty clouds: a new one every 40 pixels fills the area's width and
    // more; the frames are timed once twenty are on screen.
    constexpr int width = 778, height = 363;
    platform::SeededRandom random(1);
    const drill_engine::TBubbleStg stg(false);
    const drill_engine::CloudPictures pictures = drill_engine::cloudPictures(stg, false);
    const QStringList words{"weather", "thunder", "sunshine", "breeze", "drizzle", "umbrella", "lightning", "rain"};
    int next = 0;
    bench::ScenePicture picture;
    picture.resize(width, height);
    picture.show();
    QImage back(width, height, QImage::Format_RGB32);
    const QColor sky = drill_engine::cloudSky(false);
    std::vector<double> frames;
    drill_engine::CloudWordCache wordImages;
    int most = 0;
    while (frames.size() < 1000) {
        drill_run::CloudGame game(random, width, height, drill_engine::cloudMeasure(pictures, 14, false),
                                  [&] { return words[next++ % words.size()]; });
        game.Reset();
        game.SetLevel(4);
        game.PixelsBetweenClouds = 40;
        quint32 now = 0;
        while (game.Clouds().size() < 20)
            game.Frame(now += 20);
        for (int i = 0; i < 200 && frames.size() < 1000; ++i) {
            const double start = bench::cpuMs();
            game.Frame(now += 20);
            drill_engine::PaintCloudScene(back, sky, drill_engine::cloudTypedColor(false), game, pictures, wordImages);
            picture.area = back;
            picture.repaint();
            frames.push_back(bench::cpuMs() - start);
            most = std::max(most, int(game.Clouds().size()));
        }
    }
    std::printf("frame median: %.3f ms (up to %d clouds)\n", bench::median(frames), most);

    {
        Clouds g(stage.book, ws);
        bench::printRunningCpu(g, seconds);
        bench::printPausedWakes(app, g, seconds);
    }
    return 0;
}
