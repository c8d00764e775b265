// The heap one course holds per drill line, against the bytes of its file.
// A course of DRILLS drills (lessons of 8 exercises of 5 drills, as
// tools/make-large-install writes them) is made in a temporary folder, read
// once, and the allocator's bytes in use before and after are compared
// (mallinfo2). "Its bytes" are the course file's bytes per drill line: the
// drill line itself with its share of the lesson and exercise lines around it.
//
//   cmake --build BUILD --target course_memory_bench
//   BUILD/benchmarks/course_memory_bench [DRILLS]     (default 24000)
#include "course_model/contents.h"
#include "course_model/exercise.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <malloc.h>

namespace {

constexpr int kExercises = 8;
constexpr int kDrillsPerExercise = 5;

qint64 heapInUse() { return qint64(mallinfo2().uordblks); }

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int wanted = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 24000;
    const int lessons = qMax(1, (wanted + kExercises * kDrillsPerExercise - 1) / (kExercises * kDrillsPerExercise));
    QTemporaryDir folder;
    QProcess make;
    make.setStandardOutputFile(QProcess::nullDevice());
    make.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    make.start(QStringLiteral(KORVALA_SOURCE_DIR "/tools/make-large-install"),
               {QStringLiteral("--courses"), QStringLiteral("1"), QStringLiteral("--lessons"), QString::number(lessons),
                QStringLiteral("--exercises"), QString::number(kExercises), QStringLiteral("--drills"),
                QString::number(kDrillsPerExercise), folder.path()});
    const bool made = make.waitForFinished(-1) && make.exitStatus() == QProcess::NormalExit;
    const int rc = made ? make.exitCode() : -1;
    if (!folder.isValid() || rc != 0) {
        std::fprintf(stderr, "course_memory_bench: make-large-install failed (%d)\n", rc);
        return 1;
    }
    const QString file = QDir(folder.path()).filePath(QStringLiteral("lessons/bench01.cnt"));
    const qint64 fileBytes = QFileInfo(file).size();

    // Reading problems would open message boxes; they go to standard error instead.
    platform::ConsoleDialogs console;
    platform::ScopedServices services;
    services->dialogs = &console;

    const qint64 before = heapInUse();
    int status = 0;
    auto course = course_model::TContents::CreateFromFile(file, 0, 35, status, {});
    const qint64 held = heapInUse() - before;
    if (status != 0) {
        std::fprintf(stderr, "course_memory_bench: the course could not be read (%d)\n", status);
        return 1;
    }
    qint64 drills = 0;
    for (const auto& lesson : course->Chapters)
        for (const auto& exercise : lesson->Exercises)
            drills += exercise->NumberOfEvents();
    if (drills == 0)
        return 1;
    const double perDrill = double(held) / double(drills);
    const double fileBytesPerDrill = double(fileBytes) / double(drills);
    std::printf("course: %lld drills, %lld bytes of file (%.1f bytes per drill line)\n", static_cast<long long>(drills),
                static_cast<long long>(fileBytes), fileBytesPerDrill);
    std::printf("heap held: %lld bytes\n", static_cast<long long>(held));
    std::printf("memory per drill line: %.0f bytes (%.2f x its bytes)\n", perDrill, perDrill / fileBytesPerDrill);
    return 0;
}
