#pragma once
// What the game benchmarks share: a game started in the benchmark's book as
// its first key starts it, the wait with the event loop running (so that the
// game's own frame timer drives it), the benchmark's length, and the wake-ups
// of a paused game.
#include "cpu_time.h"
#include "event_counter.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <QEventLoop>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

namespace bench {

template <class Drill>
struct Game {
    // `make` builds the drill for the view; `prepare` runs after the drill
    // line is read and before the page shows.
    Game(drill_engine::TBookFormEx& book, workspace::Workspace& ws, const QString& line,
         const std::function<std::unique_ptr<Drill>(drill_engine::TEventView&)>& make,
         const std::function<void(Drill&)>& prepare = {})
    {
        view = std::make_unique<drill_engine::TEventView>(book, ws);
        game = make(*view);
        view->setDrill(game.get());
        game->CreateEvent(line);
        if (prepare)
            prepare(*game);
        view->Show();
        QChar space(u' ');
        game->KeyPressed(space);
    }
    ~Game()
    {
        bool cancel = false;
        view->Close(cancel);
    }
    std::unique_ptr<drill_engine::TEventView> view;
    std::unique_ptr<Drill> game;
};

// Lets the program run (timers, painting) for `ms` milliseconds.
inline void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// KORVALA_BENCH_SECONDS, 60 when it is not set.
inline int benchSeconds()
{
    const int given = qEnvironmentVariableIntValue("KORVALA_BENCH_SECONDS");
    return qMax(1, given ? given : 60);
}

// The timer events the program receives per second over `ms` milliseconds,
// less the wait's own end.
inline double wakesPerSecond(QApplication& app, int ms)
{
    EventCounter counter(QEvent::Timer);
    app.installEventFilter(&counter);
    runFor(ms);
    app.removeEventFilter(&counter);
    return (counter.count - 1) * 1000.0 / ms;
}

// The game's picture: shows the area the scene is copied to.
class ScenePicture : public QWidget {
public:
    QImage area;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, area);
    }
};

// A started game left on its own frame timer for `seconds`: prints its share
// of one core ("running cpu: ...", the line bench.sh reads).
template <class Drill>
void printRunningCpu(Game<Drill>& g, int seconds)
{
    const double cpuStart = cpuMs();
    QElapsedTimer wall;
    wall.start();
    runFor(seconds * 1000);
    const double cpu = cpuMs() - cpuStart;
    std::printf("running cpu: %.3f %% of a core over %d s (%llu frames)\n", 100.0 * cpu / double(wall.elapsed()),
                seconds, static_cast<unsigned long long>(g.game->frames().framesRun()));
}

// The game paused: how often the program still wakes ("paused wakes: ...").
template <class Drill>
void printPausedWakes(QApplication& app, Game<Drill>& g, int seconds)
{
    g.game->ButtonClick(QStringLiteral("PauseBtn"));
    std::printf("paused wakes: %.2f per second\n", wakesPerSecond(app, qMax(1000, seconds * 100)));
}

} // namespace bench
