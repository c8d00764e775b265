// Compressing one report page image as the PDF writer does, against gzip -6
// on the very same bytes, in one run:
//   DeflateVsGzip6  each iteration deflates the 768 x 1014 page's RGB samples
//                   (2,336,256 bytes) in this process and has gzip -6 compress
//                   a file of the same bytes; both are CPU times (gzip's from
//                   wait4, net of a gzip run on an empty file, so that its
//                   start-up is not counted for it). Counters: the medians
//                   deflate_ms and gzip6_ms, and ratio = deflate / gzip.
// The target is a ratio of at most 1.2.
#include "cpu_time.h"

#include "pdf/deflate.h"
#include "pdf/image_samples.h"
#include "pdf/sample_page.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

// CPU milliseconds (user + system) of one "gzip -6 -c FILE > /dev/null"; -1 on failure.
double gzipMs(const QByteArray& file)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    char gzip[] = "gzip";
    char level[] = "-6";
    char toStdout[] = "-c";
    QByteArray path = file;
    char* argv[] = {gzip, level, toStdout, path.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "gzip", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3
           + usage.ru_stime.tv_usec / 1e3;
}

void DeflateVsGzip6(benchmark::State& state)
{
    const QByteArray samples = pdf::imageSamples(pdf::drawSamplePage({768, 1014}, 1), false);
    QTemporaryDir dir;
    const QByteArray page = QFile::encodeName(dir.filePath(QStringLiteral("page.rgb")));
    const QByteArray empty = QFile::encodeName(dir.filePath(QStringLiteral("empty")));
    {
        QFile f(QString::fromLocal8Bit(page));
        QFile e(QString::fromLocal8Bit(empty));
        if (!f.open(QIODevice::WriteOnly) || f.write(samples) != samples.size() || !e.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write the page's samples");
            return;
        }
    }
    std::vector<double> ours, theirs;
    qsizetype ourSize = 0;
    for (auto _ : state) {
        const double start = bench::cpuMs();
        const pdf::Deflated d = pdf::deflateBytes(samples);
        const double spent = bench::cpuMs() - start;
        benchmark::DoNotOptimize(d.bytes.data());
        ourSize = d.bytes.size();
        const double gzip = gzipMs(page);
        const double startUp = gzipMs(empty);
        if (!d.ok || gzip < 0 || startUp < 0) {
            state.SkipWithError("deflate or gzip failed");
            return;
        }
        ours.push_back(spent);
        theirs.push_back(std::max(0.01, gzip - startUp));
        state.SetIterationTime(spent / 1e3);
    }
    state.counters["deflate_ms"] = bench::median(ours);
    state.counters["gzip6_ms"] = bench::median(theirs);
    state.counters["ratio"] = bench::median(ours) / bench::median(theirs);
    state.counters["input_bytes"] = double(samples.size());
    state.counters["deflated_bytes"] = double(ourSize);
}
BENCHMARK(DeflateVsGzip6)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(21);

} // namespace

BENCHMARK_MAIN();
