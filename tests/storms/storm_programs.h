#pragma once
// The programs the storms and the concurrency tests run, on a private copy of
// the sample installation, with an environment that does not depend on the
// machine (offscreen, no display, the "us" layout).
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/crash_storm.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace stormtest {

// The build whose programs run: this one, or the one KORVALA_STORM_BUILD
// names (to show that an older build has a fault that this one mends).
inline QString buildFolder()
{
    const QString other = qEnvironmentVariable("KORVALA_STORM_BUILD");
    return other.isEmpty() ? QStringLiteral(KORVALA_BINARY_DIR) : other;
}
inline QString cli() { return buildFolder() + QStringLiteral("/src/apps/coursewright-cli/coursewright-cli"); }
inline QString editor() { return buildFolder() + QStringLiteral("/src/apps/coursewright/coursewright"); }
inline QString monitor() { return buildFolder() + QStringLiteral("/src/apps/tallyhawk/tallyhawk"); }

inline QMap<QString, QString> environmentFor(const QString& root)
{
    return {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")},
            {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
            {QStringLiteral("KORVALA_ROOT"), root},
            {QStringLiteral("KORVALA_XKB_LAYOUT"), QStringLiteral("us")},
            {QStringLiteral("KORVALA_PRINTERS"), QStringLiteral("none")},
            {QStringLiteral("DISPLAY"), QString()},
            {QStringLiteral("WAYLAND_DISPLAY"), QString()}};
}

// Runs one of our programs in `root` (which is also its installation).
inline testsupport::CliRun run(const QString& program, const QString& root, const QStringList& arguments)
{
    testsupport::CliOptions options;
    options.setEnv = environmentFor(root);
    options.workingDirectory = root;
    options.timeoutMs = 60000;
    return testsupport::runProgram(program, arguments, options);
}

// What a run printed and how it ended, the folder's path masked (every
// round has a folder of its own).
inline QString seen(const testsupport::CliRun& r, const QString& root)
{
    QString text = QStringLiteral("exit %1\n%2%3").arg(r.exitCode).arg(r.out, r.err);
    return text.replace(root, QStringLiteral("<root>"));
}

inline void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

inline bool copySample(const QString& to)
{
    return testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), to);
}

// The course files' creation stamp holds the time of writing.
inline QByteArray withoutCourseStamp(const QByteArray& bytes)
{
    QByteArray out = bytes;
    static const QRegularExpression stamp(QStringLiteral("'Created by Coursewright v[^\\r\\n]*"));
    return QString::fromLatin1(out).replace(stamp, QStringLiteral("'Created by <stamp>")).toLatin1();
}

// The letter-pair file holds the time it was written.
inline QByteArray withoutSaveTime(const QByteArray& bytes)
{
    static const QRegularExpression stamp(QStringLiteral("\"timestamp\": \"[^\"]*\""));
    return QString::fromUtf8(bytes).replace(stamp, QStringLiteral("\"timestamp\": \"<time>\"")).toUtf8();
}

} // namespace stormtest
