// A timed typing drill of 5,000 words in the book window, offscreen:
//   DrillLoad          from the drill's CreateEvent to a shown page
//   KeystrokeToRepaint one correct key through the book's key routing to
//                      the drill, and the repaint it asked for done (the
//                      posted update requests delivered); reports the median
//                      of 1,000 keys, wall clock (median_ms) and CPU time of
//                      the process (median_cpu_ms), which a machine shared
//                      with other work disturbs less
// The targets are 50 ms and 2 ms.
#include "book_stage.h"
#include "cpu_time.h"
#include "event_counter.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/text_event.h"
#include "platform/dialogs.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <algorithm>
#include <ctime>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// 5,000 words from a small deterministic vocabulary.
QString drillText()
{
    static const char* const words[] = {"home", "row", "keys", "fingers", "rest", "lightly", "on", "the",
                                        "board", "and", "type", "each", "letter", "without", "looking", "down"};
    QStringList text;
    quint32 state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1103515245u + 12345u;
        text << QLatin1String(words[(state >> 16) % 16]);
    }
    return text.join(u' ');
}

// A drill in the benchmark's book window and workspace.
struct Drill {
    Drill(const QString& text, drill_engine::TBookFormEx& book, workspace::Workspace& ws)
    {
        view = std::make_unique<drill_engine::TEventView>(book, ws);
        drill = std::make_unique<drill_engine::TTextEvent>(*view, drill_run::DrillRunContext{ws});
        view->setDrill(drill.get());
        drill->CreateEvent(QStringLiteral("EVENT=TEXT;10;") + text);
        drill->setDuration(600);
    }
    ~Drill()
    {
        bool cancel = false;
        view->Close(cancel);
    }
    std::unique_ptr<drill_engine::TEventView> view;
    std::unique_ptr<drill_engine::TTextEvent> drill;
};

void DrillLoad(benchmark::State& state, drill_engine::TBookFormEx& book, workspace::Workspace& ws)
{
    const QString text = drillText();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Drill d(text, book, ws);
        d.view->Show();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
void KeystrokeToRepaint(benchmark::State& state, drill_engine::TBookFormEx& book, workspace::Workspace& ws)
{
    const QString text = drillText();
    for (auto _ : state) {
        Drill d(text, book, ws);
        d.view->Show();
        EventCounter counter(QEvent::Paint);
        d.drill->typingCanvas()->installEventFilter(&counter);
        std::vector<double> ms, cpu;
        // Keys go where the window's focus is: the typing area.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &book;
        for (int i = 0; i < 1000; ++i) {
            const QString ch = text.mid(i, 1);
            QElapsedTimer clock;
            clock.start();
            const double cpuStart = bench::cpuMs();
            QKeyEvent down(QEvent::KeyPress, ch.at(0).toUpper().unicode(), Qt::NoModifier, ch);
            QApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, ch.at(0).toUpper().unicode(), Qt::NoModifier, ch);
            QApplication::sendEvent(target, &up);
            QApplication::sendPostedEvents();
            ms.push_back(clock.nsecsElapsed() / 1e6);
            cpu.push_back(bench::cpuMs() - cpuStart);
        }
        state.counters["median_ms"] = bench::median(ms);
        state.counters["median_cpu_ms"] = bench::median(cpu);
        // Characters of the model done: every word typed right moved it on.
        state.counters["typed"] = d.drill->viewCanvas()->TextPointer();
        state.counters["text_paints"] = counter.count;
    }
}
} // namespace

int main(int argc, char** argv)
{
    bench::BookStage stage(argc, argv);
    workspace::Workspace& ws = stage.ws;
    drill_engine::TBookFormEx& book = stage.book;
    benchmark::RegisterBenchmark("DrillLoad", [&](benchmark::State& state) { DrillLoad(state, book, ws); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(20);
    benchmark::RegisterBenchmark("KeystrokeToRepaint",
                                 [&](benchmark::State& state) { KeystrokeToRepaint(state, book, ws); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
