// One million keystrokes of ordinary English typing through the monitor's
// pipeline: translation with the "us" keymap, the analysis (typing analyzer,
// difficult keys, word list, counters, idle checks) and the letter pairs.
// Prints nanoseconds per keystroke and the peak resident memory. Each time
// is given as the thread's CPU time and as wall time: on a machine busy
// with other work the wall time also holds the waits for a processor.
//
// The typing has corrections (a wrong letter, then BackSpace), a mouse click
// now and then and a few long pauses, with 60 to 260 ms between keys.
//
//   cmake --build BUILD --target keystroke_pipeline_bench
//   BUILD/benchmarks/keystroke_pipeline_bench [KEYSTROKES]
#include "analyzer/typing_analyzer.h"
#include "monitor/bigram_analyzer.h"
#include "monitor/key_translation.h"
#include "monitor/monitor_analysis.h"
#include "platform/capture/key_event.h"
#include "platform/clock.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "workspace/workspace.h"

#include <QCoreApplication>
#include <QHash>
#include <chrono>
#include <cstdio>
#include <random>
#include <ctime>
#include <sys/resource.h>
#include <vector>

namespace {

const char* const kText =
    "Early in the morning the harbour is quiet. The fishing boats come back one by one, and the gulls "
    "follow them, crying loudly. On the quay a few people are already waiting: a cook from the hotel, two "
    "shop owners and an old man who comes every day just to look at the catch. By eight the market is busy, "
    "prices are called out, and the smell of the sea is everywhere. Please send me the report before Friday; "
    "we have to check the figures again, because the numbers from last week did not match the invoices. "
    "Thank you for your message. I will be out of the office until Monday, but I can answer short questions "
    "by phone. The new version of the program starts faster and uses less memory than the old one. ";

struct KeyOf {
    int scanCode = 0;
    bool shift = false;
};

// The virtual key of each scan code, as the key source reports it.
int virtualKeyOf(platform::KeyboardLayoutService& layouts, int scanCode)
{
    static QHash<int, int> cache;
    auto it = cache.constFind(scanCode);
    if (it == cache.constEnd())
        it = cache.insert(scanCode, layouts.translate(scanCode, platform::KeyState{}).virtualKey);
    return it.value();
}

constexpr int kShiftScan = 42;
constexpr int kBackspaceScan = 14;

struct Event {
    platform::capture::KeyEvent key;   // scanCode 0: a mouse click
};

// Presses and releases for the text, with corrections, clicks and pauses.
std::vector<Event> makeEvents(platform::KeyboardLayoutService& layouts, qint64 keystrokes, qint64* presses)
{
    QHash<QChar, KeyOf> keys;
    for (int sc = 1; sc < 90; ++sc)
        for (int shift = 0; shift < 2; ++shift) {
            const QString s = layouts.charOfScanCode(sc, shift);
            if (s.size() == 1 && !keys.contains(s.at(0)))
                keys.insert(s.at(0), {sc, shift == 1});
        }
    std::mt19937 random(1999);
    std::uniform_int_distribution<int> gap(60, 260);
    std::uniform_int_distribution<int> percent(0, 999);
    const QString text = QString::fromLatin1(kText);
    const QString letters = QStringLiteral("asdfjklerui");

    std::vector<Event> events;
    events.reserve(size_t(keystrokes * 2 + 1000));
    quint32 time = 1000;
    *presses = 0;
    auto press = [&](int sc, bool shift) {
        time += quint32(gap(random));
        platform::capture::KeyEvent e;
        e.scanCode = sc;
        e.virtualKey = virtualKeyOf(layouts, sc);
        e.modifiers = shift ? quint32(platform::capture::ShiftDown) : 0u;
        e.time = time;
        e.down = true;
        events.push_back({e});
        e.down = false;
        e.time = time + 40;
        events.push_back({e});
        ++*presses;
    };
    for (qsizetype i = 0; *presses < keystrokes; i = (i + 1) % text.size()) {
        const KeyOf k = keys.value(text.at(i));
        if (!k.scanCode)
            continue;
        const int roll = percent(random);
        if (roll < 30) {   // a wrong letter, corrected
            press(keys.value(letters.at(roll % letters.size())).scanCode, false);
            press(kBackspaceScan, false);
        } else if (roll < 33) {
            events.push_back({});   // a click
            events.back().key.time = time;
        } else if (roll == 999) {
            time += 7000;   // a pause
        }
        if (k.shift) {
            platform::capture::KeyEvent shift;
            shift.scanCode = kShiftScan;
            shift.virtualKey = virtualKeyOf(layouts, kShiftScan);
            shift.time = time;
            events.push_back({shift});
        }
        press(k.scanCode, k.shift);
    }
    return events;
}

// Nanoseconds of CPU time this thread has used.
double threadCpuNs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const qint64 keystrokes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 1000000;

    platform::XkbLayoutService layouts(std::make_unique<platform::NoDisplayProbe>());
    layouts.activateLayout(QStringLiteral("00000409"));
    platform::ScopedKeyboardLayouts scopedLayouts(&layouts);
    qint64 presses = 0;
    const std::vector<Event> events = makeEvents(layouts, keystrokes, &presses);
    const long beforeKiB = peakKiB();

    platform::FakeClock clock;
    workspace::Workspace ws;
    ws.services.clock = &clock;
    analyzer::TypingAnalyzer& analyzer = ws.analyzer;
    analyzer.setWord(&ws.learner.words);
    monitor::TBigramAnalyzer bigrams(clock);
    bigrams.Enable(true);
    monitor::MonitorAnalysis analysis(bigrams, {analyzer, clock, ws.settings, ws.learner.words});
    analysis.SetCollectWords(true);
    monitor::KeyTranslator translator(&layouts);

    using Clock = std::chrono::steady_clock;
    struct Span {
        Clock::time_point wall = Clock::now();
        double cpu = threadCpuNs();
        double wallNs() const
        {
            return double(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - wall).count());
        }
        double cpuNs() const { return threadCpuNs() - cpu; }
    };

    // The translation first, on its own, so that the two costs show apart.
    // Its results go to a list made in full beforehand: the pages of a list
    // of two million steps are the benchmark's, not the pipeline's.
    struct Step {
        quint32 time;
        bool click;
        std::optional<monitor::ClassifiedKey> key;
    };
    std::vector<Step> steps(events.size());
    Span span;
    for (size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        steps[i] = {e.key.time, e.key.scanCode == 0, e.key.scanCode ? translator.translate(e.key) : std::nullopt};
    }
    const double translateNs = span.wallNs();
    const double translateCpuNs = span.cpuNs();

    span = Span();
    for (const Step& s : steps) {
        clock.setTickCount(s.time);
        analysis.IdleCheck();
        if (s.click)
            analysis.MouseClicked();
        else if (s.key)
            analysis.handle(*s.key);
    }
    const double analyseNs = span.wallNs();
    const double analyseCpuNs = span.cpuNs();
    const double ns = translateNs + analyseNs;
    const double cpuNs = translateCpuNs + analyseCpuNs;

    std::printf("keystrokes:            %lld (%zu events)\n", static_cast<long long>(presses), events.size());
    std::printf("CPU per keystroke:     %.0f ns (translation %.0f ns, analysis and pairs %.0f ns)\n",
                cpuNs / double(presses), translateCpuNs / double(presses), analyseCpuNs / double(presses));
    std::printf("time per keystroke:    %.0f ns (translation %.0f ns, analysis and pairs %.0f ns)\n",
                ns / double(presses), translateNs / double(presses), analyseNs / double(presses));
    std::printf("total:                 %.3f s (CPU %.3f s)\n", ns / 1e9, cpuNs / 1e9);
    std::printf("typed words:           %d\n", analyzer.EfficiencyInfo.TypedWords);
    std::printf("letter pairs:          %d\n", bigrams.Count());
    std::printf("analysed / all keys:   %lld / %lld\n", static_cast<long long>(analysis.counters().monitoredHits),
                static_cast<long long>(analysis.counters().totalHits));
    std::printf("peak memory:           %ld KiB (%ld KiB before the run, events included)\n", peakKiB(), beforeKiB);
    return 0;
}
