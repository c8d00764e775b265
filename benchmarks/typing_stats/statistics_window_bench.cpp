// The statistics window on the largest learner the stored files can
// describe (a year of use, a 1 MiB pair file; largest_learner.h), offscreen:
// the time from nothing to the first picture of the window (the learner
// read, the layout loaded, the window built and painted whole; target at
// most 150 ms) and the time to repaint the heatmap keyboard (target at most
// 5 ms), both the median of the runs; the first, cold opening is printed
// too.
//
//   cmake --build BUILD --target statistics_window_bench && BUILD/benchmarks/statistics_window_bench [RUNS]
#include "largest_learner.h"

#include "platform/codepage.h"
#include "platform/dialogs.h"
#include "settings/localize.h"
#include "typing_stats/gui/heat_keyboard.h"
#include "typing_stats/gui/statistics_opening.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double msSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Database/");
    const QString keyboards = dir.path() + QStringLiteral("/keyboards/");
    QDir().mkpath(data);
    QDir().mkpath(keyboards);
    if (!largestlearner::write(data, QStringLiteral("Bench"))
        || !QFile::copy(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd"),
                        keyboards + QStringLiteral("qwerty.kbd"))) {
        std::fprintf(stderr, "statistics_window_bench: cannot write the learner's files in %s\n", qPrintable(data));
        return 1;
    }
    settings::TLocalize texts;
    texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
    if (texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full) != 0)
        return 1;
    platform::ConsoleDialogs dialogs;
    const auto codePage = platform::CodePage::byName(QStringLiteral("windows-1252"));
    typing_data::UserFolders folders = typing_data::UserFolders::inFolder(dir.path() + u'/');
    folders.dataPath = data;
    const typing_stats::StatisticsSource source{folders, *codePage};
    typing_stats::gui::StatisticsOpening opening;
    opening.userName = QStringLiteral("Bench");
    opening.today = QDate(2026, 3, 20);

    std::vector<double> openMs;
    std::unique_ptr<typing_stats::gui::StatisticsWindow> window;
    for (int r = 0; r <= runs; ++r) {
        window.reset();
        const auto start = std::chrono::steady_clock::now();
        window = typing_stats::gui::openStatisticsWindow(source, nullptr, texts, dialogs, opening);
        if (!window) {
            std::fprintf(stderr, "statistics_window_bench: the learner could not be read\n");
            return 1;
        }
        window->resize(860, 620);
        window->show();
        // The first paint, of the whole window as it opens on its keyboard tab.
        const QPixmap picture = window->grab();
        openMs.push_back(msSince(start));
        if (picture.isNull())
            return 1;
    }
    // The reading alone, to tell the window's own share from the files'.
    std::vector<double> readMs;
    for (int r = 0; r < runs; ++r) {
        const auto start = std::chrono::steady_clock::now();
        const auto read = typing_stats::readMonitorStatistics(source, opening.userName, typing_stats::DateRange{});
        readMs.push_back(msSince(start));
        if (!read)
            return 1;
    }
    const double cold = openMs.front();
    openMs.erase(openMs.begin());

    typing_stats::gui::HeatKeyboard* keyboard = window->keyboard();
    if (!keyboard) {
        std::fprintf(stderr, "statistics_window_bench: no keyboard layout\n");
        return 1;
    }
    std::vector<double> repaintMs;
    // An offscreen window is never exposed, so the keyboard paints into a
    // picture of its own size: every key and every heat colour, as a repaint does.
    QImage canvas(keyboard->size(), QImage::Format_ARGB32_Premultiplied);
    for (int r = 0; r < 20 * runs; ++r) {
        // Switching the measure: a new heatmap, coloured and drawn.
        window->setMeasure(r % 2 ? typing_stats::gui::HeatMeasure::ErrorRate : typing_stats::gui::HeatMeasure::MeanTime);
        const auto start = std::chrono::steady_clock::now();
        keyboard->render(&canvas);
        repaintMs.push_back(msSince(start));
    }
    std::printf("learner: %lld keys on the keyboard, %d pairs listed\n", qlonglong(keyboard->heatmap().cells.size()),
                window->pairsTable() ? window->pairsTable()->rowCount() : 0);
    std::printf("window open: %.2f ms (median of %d; cold %.2f ms; target 150 ms)\n", median(openMs), runs, cold);
    std::printf("  of which reading the learner: %.2f ms (median of %d)\n", median(readMs), runs);
    std::printf("heatmap repaint: %.3f ms (median of %d; target 5 ms)\n", median(repaintMs), 20 * runs);
    return 0;
}
