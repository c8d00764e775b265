// A timed typing drill of 5,000 words in the book window, offscreen:
//   DrillLoad          from the drill's CreateEvent to a shown page
//   KeystrokeToRepaint one correct key through the book's key routing to
//                      the drill, and the repaint it asked for done (the
//                      posted update requests delivered); reports the median
//                      of 1,000 keys, wall clock (median_ms) and CPU time of
//                      the process (median_cpu_ms), which a machine shared
//                      with other work disturbs less
// The targets are 50 ms and 2 ms.
#include "cpu_time.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/text_event.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "typing_data/result_item.h"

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

struct Drill {
    explicit Drill(const QString& text)
    {
        view = std::make_unique<drill_engine::TEventView>();
        drill = std::make_unique<drill_engine::TTextEvent>(*view, drill_run::DrillRunContext{});
        view->setDrill(drill.get());
        drill->CreateEvent(QStringLiteral("EVENT=TEXT;10;") + text);
        drill->setDuration(600);
        drill->ResultItem = &result;
    }
    ~Drill()
    {
        bool cancel = false;
        view->Close(cancel);
    }
    typing_data::TResultItem result;
    std::unique_ptr<drill_engine::TEventView> view;
    std::unique_ptr<drill_engine::TTextEvent> drill;
};

drill_engine::TBookFormEx* g_book = nullptr;

// Counts the paints of the typing area, to show that every key was repainted.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

void DrillLoad(benchmark::State& state)
{
    const QString text = drillText();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        Drill d(text);
        d.view->Show();
        state.SetIterationTime(clock.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(DrillLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void KeystrokeToRepaint(benchmark::State& state)
{
    const QString text = drillText();
    for (auto _ : state) {
        Drill d(text);
        d.view->Show();
        PaintCounter counter;
        d.drill->typingCanvas()->installEventFilter(&counter);
        std::vector<double> ms, cpu;
        // Keys go where the window's focus is: the typing area.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : g_book;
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
        state.counters["text_paints"] = counter.paints;
    }
}
BENCHMARK(KeystrokeToRepaint)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    platform::ConsoleDialogs dialogs;
    platform::ScopedServices services;
    services->dialogs = &dialogs;
    drill_engine::TBookFormEx book;
    book.show();
    QApplication::processEvents();
    g_book = &book;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
