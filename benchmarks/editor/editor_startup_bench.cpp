// The course editor's start-up against a large installation: from the first
// step (language texts) to a filled course tree, with and without building
// the main window over it.
//
// The installation is the sample one with its courses replaced by those of
// tools/make-large-install (20 courses, 600 lessons, 4800 exercises, 24000
// drills), made in a temporary folder, or taken from $KORVALA_LARGE_INSTALL
// when that names a complete installation.
#include "editor/app_form.h"
#include "editor_session/editor_session.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "support/copy_tree.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/user_current.h"

#include "workspace/workspace.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString g_root;

// Counts message boxes instead of showing them: a large course must load silently.
class CountingDialogs : public platform::ConsoleDialogs {
public:
    int messageBox(const QString&, const QString&, platform::MsgButtons, platform::MsgIcon) override
    {
        ++shown;
        return platform::mrOk;
    }
    int shown = 0;
};

// Fresh program-wide objects for one start, as a new process would have.
struct ProgramObjects {
    ProgramObjects() { ws.services.dialogs = &dialogs; }
    CountingDialogs dialogs;
    workspace::Workspace ws;
    workspace::InstalledWorkspace installed{ws};
};

void report(benchmark::State& state, const editor_session::EditorSession::Counts& c, int boxes)
{
    state.counters["courses"] = c.courses;
    state.counters["lessons"] = c.lessons;
    state.counters["exercises"] = c.exercises;
    state.counters["drills"] = c.drills;
    state.counters["boxes"] = boxes;
}

void StartupToFilledTree(benchmark::State& state)
{
    editor_session::EditorSession::Counts counts;
    int boxes = 0;
    for (auto _ : state) {
        ProgramObjects objects;
        editor_session::EditorSession::Options options;
        options.installationFolder = g_root;
        editor_session::EditorSession session(objects.ws, options);
        if (!session.start())
            state.SkipWithError("the editor did not start");
        counts = session.counts();
        boxes = objects.dialogs.shown;
        state.PauseTiming();
        session.close();
        state.ResumeTiming();
    }
    report(state, counts, boxes);
}
BENCHMARK(StartupToFilledTree)->Unit(benchmark::kMillisecond)->Iterations(5);

void StartupWithMainWindow(benchmark::State& state)
{
    editor_session::EditorSession::Counts counts;
    int boxes = 0;
    for (auto _ : state) {
        ProgramObjects objects;
        editor_session::EditorSession::Options options;
        options.installationFolder = g_root;
        editor_session::EditorSession session(objects.ws, options);
        if (!session.start())
            state.SkipWithError("the editor did not start");
        editor::TAppForm form(session);
        form.resize(1100, 720);
        form.show();
        QApplication::processEvents();
        counts = session.counts();
        boxes = objects.dialogs.shown;
        state.PauseTiming();
        form.close();
        state.ResumeTiming();
    }
    report(state, counts, boxes);
}
BENCHMARK(StartupWithMainWindow)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                      : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir made;
    g_root = qEnvironmentVariable("KORVALA_LARGE_INSTALL");
    if (g_root.isEmpty()) {
        g_root = made.path();
        if (!testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), g_root)) {
            std::fprintf(stderr, "cannot copy the sample installation\n");
            return 1;
        }
        QDir lessons(g_root + QStringLiteral("/lessons"));
        lessons.removeRecursively();
        const int rc = QProcess::execute(QStringLiteral(KORVALA_SOURCE_DIR "/tools/make-large-install"), {g_root});
        if (rc != 0) {
            std::fprintf(stderr, "make-large-install failed (%d)\n", rc);
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
