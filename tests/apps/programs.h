#pragma once
// The built programs, run offscreen on a private copy of the sample
// installation from a working folder of their own.
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QStringList>

namespace appstest {

inline QString coursewright() { return QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"); }
inline QString coursewrightCli() { return QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright-cli/coursewright-cli"); }
inline QString tallyhawk() { return QStringLiteral(KORVALA_BINARY_DIR "/src/apps/tallyhawk/tallyhawk"); }

class Install {
public:
    Install() { ok = testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), root.path()); }

    // The program run from `work`, KORVALA_ROOT naming the copy.
    testsupport::CliRun run(const QString& program, const QStringList& args) const
    {
        testsupport::CliOptions options;
        options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY")};
        options.setEnv = {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
                          {QStringLiteral("KORVALA_ROOT"), root.path()}};
        options.workingDirectory = work.path();
        options.timeoutMs = 60000;
        return testsupport::runProgram(program, args, options);
    }
    testsupport::CliRun editor(const QStringList& args) const { return run(coursewright(), args); }

    // Names of the files in a folder, sub-folders included.
    static QStringList filesIn(const QString& folder)
    {
        QStringList names;
        for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            names << info.fileName();
        return names;
    }

    testsupport::TempDir root;   // the installation
    testsupport::TempDir work;   // the current folder of the runs
    bool ok = false;
};

} // namespace appstest
