// The cloud race in the offscreen book window, on the program's own frame
// timer and the system clock. A plain program that prints three figures:
//   frame: the median CPU time of one frame with twenty clouds falling (and
//          their power-ups), the painting through the back buffer and the
//          repaint of the game's picture included, over 1,000 frames;
//          target 1 ms
//   cpu:   the share of one core the running race (a frame every 16 ms,
//          its panel updated each frame) uses over its 60 s, or
//          KORVALA_BENCH_SECONDS when shorter; target 10 %
//   paused wakes: timer events per second while the race is paused, over
//          a tenth of that time; target at most 1
#include "book_stage.h"
#include "cpu_time.h"
#include "game_bench.h"

#include "drill_engine/bubble_stg.h"
#include "drill_engine/cloud_paint.h"
#include "drill_engine/cloud_race_game.h"
#include "drill_run/cloud_race_rules.h"
#include "platform/random.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace {

const QString kWords = QStringLiteral(KORVALA_SOURCE_DIR "/data/install/lessons/english_words_common.txt");

struct Race : bench::Game<drill_engine::TCloudRaceGame> {
    Race(drill_engine::TBookFormEx& book, workspace::Workspace& ws)
        : Game(book, ws, QStringLiteral("EVENT=CLOUDRACE;0;") + kWords, [&ws](drill_engine::TEventView& view) {
              return std::make_unique<drill_engine::TCloudRaceGame>(view, drill_run::DrillRunContext{ws});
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
    const int seconds = std::min(bench::benchSeconds(), 60);

    constexpr int width = 736, height = 419;
    platform::SeededRandom random(1);
    const drill_engine::TBubbleStg stg(false);
    const drill_engine::CloudPictures pictures = drill_engine::cloudPictures(stg, false);
    const QStringList words{"apple", "bread", "cloud", "dream", "eagle", "flame", "grape", "house", "index", "jolly",
                            "kite", "lemon", "mango", "night", "ocean", "piano", "quiet", "river", "stone", "tiger"};
    bench::ScenePicture picture;
    picture.resize(width, height);
    picture.show();
    QImage back(width, height, QImage::Format_RGB32);
    const QColor sky = drill_engine::cloudSky(false);
    std::vector<double> frames;
    drill_engine::CloudWordCache wordImages;
    size_t most = 0;
    while (frames.size() < 1000) {
        drill_run::CloudRace race(random, width, height, drill_engine::cloudMeasure(pictures, 12, true), words, {}, 0);
        // Twenty clouds made at once, falling slowly enough to stay.
        race.BaseCloudSpeed = 10;
        for (int i = 0; i < 20; ++i)
            race.NewCloud();
        race.SpawnRate = 0;
        race.SamplePeriod = 1 << 30;   // no difficulty check brings new clouds
        quint32 now = 0;
        // Into the sky first.
        for (int i = 0; i < 400; ++i)
            race.Frame(now += 16);
        for (int i = 0; i < 200 && frames.size() < 1000; ++i) {
            const double start = bench::cpuMs();
            race.Frame(now += 16);
            drill_engine::PaintRaceScene(back, sky, race, pictures, wordImages);
            picture.area = back;
            picture.repaint();
            frames.push_back(bench::cpuMs() - start);
            most = std::max(most, race.Clouds().size());
        }
    }
    std::printf("frame median: %.3f ms (up to %zu clouds)\n", bench::median(frames), most);

    {
        Race g(stage.book, ws);
        const int runSeconds = std::min(seconds, 57);   // the race ends at 57.6 s
        bench::printRunningCpu(g, runSeconds);
        bench::printPausedWakes(app, g, seconds);
    }
    return 0;
}
