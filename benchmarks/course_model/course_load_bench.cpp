// Loading every course of a large installation, as the editor does at start,
// and the heap that the loaded courses hold.
//
// The installation comes from $KORVALA_LARGE_INSTALL (made beforehand with
// tools/make-large-install DIR); without it the tool makes one in a
// temporary folder first.
#include "course_model/contents.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

QString g_courseFolder;

void LoadAllCourses(benchmark::State& state)
{
    const QStringList files = platform::paths::listFiles(g_courseFolder, QStringLiteral("*.cnt"));
    qint64 drills = 0;
    for (auto _ : state) {
        drills = 0;
        for (const QString& file : files) {
            int status = 0;
            auto course = course_model::TContents::CreateFromFile(QDir(g_courseFolder).filePath(file), 0, 35, status, {});
            if (status != 0)
                state.SkipWithError("a course could not be read");
            for (const auto& lesson : course->Chapters)
                for (const auto& exercise : lesson->Exercises)
                    drills += exercise->NumberOfEvents();
            benchmark::DoNotOptimize(course);
        }
    }
    state.counters["courses"] = double(files.size());
    state.counters["drills"] = double(drills);
}
BENCHMARK(LoadAllCourses)->Unit(benchmark::kMillisecond);

qint64 heapInUse() { return qint64(mallinfo2().uordblks); }

// Every course loaded and kept, as in the editor: the heap they hold, in all
// and per drill.
void HeldCoursesMemory(benchmark::State& state)
{
    const QStringList files = platform::paths::listFiles(g_courseFolder, QStringLiteral("*.cnt"));
    qint64 drills = 0;
    qint64 held = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<course_model::TContents>> courses;
        drills = 0;
        const qint64 before = heapInUse();
        for (const QString& file : files) {
            int status = 0;
            courses.push_back(course_model::TContents::CreateFromFile(QDir(g_courseFolder).filePath(file), 0, 35, status, {}));
            for (const auto& lesson : courses.back()->Chapters)
                for (const auto& exercise : lesson->Exercises)
                    drills += exercise->NumberOfEvents();
        }
        held = heapInUse() - before;
        state.PauseTiming();
        courses.clear();
        state.ResumeTiming();
    }
    state.counters["heap_MB"] = double(held) / (1024.0 * 1024.0);
    state.counters["bytes_per_drill"] = drills ? double(held) / double(drills) : 0.0;
}
BENCHMARK(HeldCoursesMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir made;
    QString root = qEnvironmentVariable("KORVALA_LARGE_INSTALL");
    if (root.isEmpty()) {
        root = made.path();
        const int rc = QProcess::execute(QStringLiteral(KORVALA_SOURCE_DIR "/tools/make-large-install"), {root});
        if (rc != 0) {
            std::fprintf(stderr, "make-large-install failed (%d)\n", rc);
            return 1;
        }
    }
    g_courseFolder = QDir(root).filePath(QStringLiteral("lessons"));
    // Reading problems would open message boxes; count them on standard error instead.
    platform::ConsoleDialogs console;
    platform::ScopedServices services;
    services->dialogs = &console;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
