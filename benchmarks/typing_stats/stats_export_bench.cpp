// The largest learner the stored files can describe (largest_learner.h),
// read and exported as the statistics window and "coursewright-cli stats
// export" do. Prints the processor time to read the learner (the window's
// budget is 150 ms), also of each part alone, and the export's output rate
// (target: at least 50 MB/s), each the median of the runs.
//
//   cmake --build BUILD --target stats_export_bench && BUILD/benchmarks/stats_export_bench [RUNS]
#include "cpu_time.h"
#include "largest_learner.h"

#include "platform/codepage.h"
#include "typing_data/user_folders.h"
#include "typing_stats/statistics_export.h"
#include "typing_stats/user_statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::median;

// Processor time, as the other benchmarks measure: other work on the
// machine does not count.
double msSince(double start) { return bench::cpuMs() - start; }

// The time of one read of the learner with `options`.
double timeOfRead(const typing_stats::StatisticsSource& source, const typing_stats::ReadOptions& options)
{
    const double start = bench::cpuMs();
    typing_stats::readUserStatistics(source, QStringLiteral("Bench"), options);
    return msSince(start);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Database/");
    QDir().mkpath(data);
    if (!largestlearner::write(data)) {
        std::fprintf(stderr, "stats_export_bench: cannot write the learner's files in %s\n", qPrintable(data));
        return 1;
    }
    const auto codePage = platform::CodePage::byName(QStringLiteral("windows-1252"));
    typing_data::UserFolders folders = typing_data::UserFolders::inFolder(dir.path());
    folders.dataPath = data;
    const typing_stats::StatisticsSource source{folders, *codePage};

    std::vector<double> readMs;
    std::optional<typing_stats::UserStatistics> statistics;
    for (int r = 0; r < runs; ++r) {
        const double start = bench::cpuMs();
        QString error;
        statistics = typing_stats::readUserStatistics(source, QStringLiteral("Bench"), {}, &error);
        readMs.push_back(msSince(start));
        if (!statistics) {
            std::fprintf(stderr, "stats_export_bench: %s\n", qPrintable(error));
            return 1;
        }
    }

    // Where the time of a read goes: each part of the learner alone.
    std::vector<double> monitorMs, tutorMs, keysMs;
    for (int r = 0; r < runs; ++r) {
        typing_stats::ReadOptions part;
        part.tutor = part.keysAndWords = false;
        monitorMs.push_back(timeOfRead(source, part));
        part.monitor = false;
        part.tutor = true;
        tutorMs.push_back(timeOfRead(source, part));
        part.tutor = false;
        part.keysAndWords = true;
        keysMs.push_back(timeOfRead(source, part));
    }

    std::vector<double> rates;
    qint64 bytesPerPass = 0;
    for (int r = 0; r < runs; ++r) {
        qint64 bytes = 0;
        const double start = bench::cpuMs();
        for (auto what : {typing_stats::ExportWhat::Days, typing_stats::ExportWhat::Keys, typing_stats::ExportWhat::Pairs,
                          typing_stats::ExportWhat::Words, typing_stats::ExportWhat::Results})
            for (auto format : {typing_stats::ExportFormat::Csv, typing_stats::ExportFormat::Json})
                bytes += typing_stats::exportStatistics(*statistics, what, format).size();
        const double ms = msSince(start);
        bytesPerPass = bytes;
        rates.push_back(bytes / 1e6 / (ms / 1e3));
    }

    std::printf("learner: %lld days, %lld keys, %lld pairs (file %lld bytes), %lld words, %lld results\n",
                qlonglong(statistics->days.size()), qlonglong(statistics->keys.size()),
                qlonglong(statistics->pairs.size()), qlonglong(QFileInfo(data + QStringLiteral("Bench.json")).size()), qlonglong(statistics->words.size()),
                qlonglong(statistics->results.size()));
    std::printf("read statistics: %.2f ms (median of %d; budget 150 ms)\n", median(readMs), runs);
    std::printf("  parts alone: days, records and pairs %.2f ms; results %.2f ms; keys and words %.2f ms\n",
                median(monitorMs), median(tutorMs), median(keysMs));
    std::printf("export: %.1f MB/s (median of %d passes of %lld bytes, every table in CSV and JSON; target 50 MB/s)\n",
                median(rates), runs, qlonglong(bytesPerPass));
    return 0;
}
