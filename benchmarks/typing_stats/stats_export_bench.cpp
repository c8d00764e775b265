// The largest learner the stored files can describe, read and exported as
// the statistics window and "coursewright-cli stats export" do: a year of
// use leaves every weekday slot, day-of-month copy and week copy filled,
// both difficult-key sets full, all 2000 word slots in use, 3,650 tutor
// results (ten a day) and a pair file of 1 MiB (the most the monitor reads;
// 1,024 pairs, then the same pairs again, as a file written elsewhere might
// hold them). Prints the time to read the learner (the window's budget is
// 150 ms) and the export's output rate (target: at least 50 MB/s), both as
// the median of the runs.
//
//   cmake --build BUILD --target stats_export_bench && BUILD/benchmarks/stats_export_bench [RUNS]
#include "fileio/rec_file.h"
#include "platform/codepage.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/statistics_file.h"
#include "typing_data/user_folders.h"
#include "typing_data/word.h"
#include "typing_data/word_scrambler.h"
#include "typing_stats/statistics_export.h"
#include "typing_stats/user_statistics.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kResults = 3650;
constexpr qsizetype kPairFileBytes = 1 << 20;
const char* const kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray settingsFile()
{
    QByteArray s = "UserName=Bench\r\nLastdate=46101\r\n";
    auto line = [&s](const QByteArray& name, qint64 value) {
        s += name + '=' + QByteArray::number(value) + "\r\n";
    };
    for (int d = 1; d <= 7; ++d) {
        line("TotalHits.day" + QByteArray::number(d), 20000 + d);
        line("TypedWords.day" + QByteArray::number(d), 3500 + d);
        line("TypingSeconds.day" + QByteArray::number(d), 5400 + d);
        line("ProblemIndex.day" + QByteArray::number(d), 20 + d);
    }
    for (int m = 1; m <= 31; ++m) {
        line("SaWSp" + QByteArray::number(m), 18000 + m);
        line("SaWTi" + QByteArray::number(m), 5000 + m);
    }
    for (int w = 1; w <= 54; ++w) {
        line("SaSp" + QByteArray::number(w), 19000 + w);
        line("SaTi" + QByteArray::number(w), 5200 + w);
    }
    for (const char* record : {"Speed.TopTen", "TypingSeconds.TopTen", "TypedWords.TopTen", "ProblemIndex.TopTen"}) {
        line(record, 400);
        line(QByteArray(record) + ".Date", 46000);
    }
    for (const char* counter : {"totalHits", "monitoredHits", "ArrowHits", "BackSpaces", "MouseClicks"})
        line(counter, 9000000);
    line("OrbitonDays.counter", 365);
    QByteArray unicode;
    for (int c = 0x400; c < 0x440; ++c)
        unicode += QByteArray::number(c) + ",900,30,3,30,900,30,3,0,0;";
    s += "unicodediffkeys=" + unicode + "\r\n";
    line("ReCnt", kResults - 1);
    for (int i = 0; i < kResults; ++i) {
        const QByteArray when = QByteArray::number(45737 + i / 10) + '.' + QByteArray::number(i % 10);
        s += "Re" + QByteArray::number(i) + "=BKM;english.cnt;" + QByteArray::number(i / 20 + 1) + ';'
            + QByteArray::number(i % 20 + 1) + ";1;0;1;" + when + ";300;CT;0;120;TEXT;4;118;300;0;0;"
            + QByteArray::number(150 + i % 200) + ';' + QByteArray::number(140 + i % 200) + ";95;80;70;5;0;400;20;1\r\n";
    }
    return s;
}

bool writeStatisticsFile(const QString& path)
{
    typing_data::DifficultKeySets sets;
    for (int set = 0; set < 2; ++set) {
        typing_data::TDifficultKeys& keys = sets.set(set);
        for (int code = 33; code <= 255; ++code) {
            const int i = code - 32;
            keys.OrigTotalHits[i] = keys.TotalHits[i] = 20000 + code;
            keys.OrigSampleHits[i] = keys.SampleHits[i] = 100;
            keys.OrigErrorHits[i] = keys.ErrorHits[i] = code % 25;
        }
    }
    typing_data::TWord words;
    for (int i = 0; i < typing_data::TWordList::kSlotCount; ++i) {
        QString word;
        for (int n = i + 1; n > 0; n /= 26)
            word += QChar(u'a' + n % 26);
        word += QStringLiteral("ing");
        for (int k = 0; k < 5; ++k)
            words.list().AddOrUpdate(word, (i + k) % 11, 1);
    }
    fileio::TRecFile file;
    if (file.Open(path, fileio::TRecFile::Create, fileio::TRecFile::ReadWriteExclusive) != 1)
        return false;
    const QByteArray seed = typing_data::wordKeySeed(typing_data::wordKeyName(path));
    const int status = typing_data::SaveStatistics(file, {&sets, &words, seed, typing_data::TWordList::kSlotCount});
    file.Close();
    return status == 1;
}

QByteArray pairFile()
{
    QByteArray b = "{\"user\": \"Bench\", \"source\": 0, \"timestamp\": \"2026-03-20T18:00:00Z\", \"version\": \"1.0\", "
                   "\"bigrams\": [";
    const QByteArray end = "]}";
    for (int i = 0;; ++i) {
        const int pair = i % 1024;
        QByteArray entry = QByteArray(i ? ", " : "") + "{\"bigram\": \"" + kLetters[pair / 36 % 36]
            + kLetters[pair % 36] + "\", \"count\": " + QByteArray::number(1000 + i % 5000)
            + ", \"error_count\": " + QByteArray::number(i % 97) + ", \"time_sum\": "
            + QByteArray::number(180000 + i * 7 % 90000) + ", \"last_seen\": \"2026-03-20T17:00:00Z\"}";
        if (b.size() + entry.size() + end.size() > kPairFileBytes)
            break;
        b += entry;
    }
    return b + end;
}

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
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    QTemporaryDir dir;
    const QString data = dir.path() + QStringLiteral("/Database/");
    QDir().mkpath(data);
    const QByteArray pairs = pairFile();
    if (!writeFile(data + QStringLiteral("Bench.usr"), settingsFile())
        || !writeStatisticsFile(data + QStringLiteral("Bench.DTA")) || !writeFile(data + QStringLiteral("Bench.json"), pairs)) {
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
        const auto start = std::chrono::steady_clock::now();
        QString error;
        statistics = typing_stats::readUserStatistics(source, QStringLiteral("Bench"), {}, &error);
        readMs.push_back(msSince(start));
        if (!statistics) {
            std::fprintf(stderr, "stats_export_bench: %s\n", qPrintable(error));
            return 1;
        }
    }

    std::vector<double> rates;
    qint64 bytesPerPass = 0;
    for (int r = 0; r < runs; ++r) {
        qint64 bytes = 0;
        const auto start = std::chrono::steady_clock::now();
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
                qlonglong(statistics->pairs.size()), qlonglong(pairs.size()), qlonglong(statistics->words.size()),
                qlonglong(statistics->results.size()));
    std::printf("read statistics: %.2f ms (median of %d; budget 150 ms)\n", median(readMs), runs);
    std::printf("export: %.1f MB/s (median of %d passes of %lld bytes, every table in CSV and JSON; target 50 MB/s)\n",
                median(rates), runs, qlonglong(bytesPerPass));
    return 0;
}
