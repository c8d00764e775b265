/*
 * Builds the debug log's sink from KORVALA_DEBUG_LOG and sends every DebugLog line through one
 * program-wide instance held by debugLogSinkHolder. With the variable empty or unset the sink has
 * no target, and write does nothing.
 */
#include "drill_engine/debug_log.h"

#include <QDateTime>
#include <QFile>
#include <cstdio>

namespace drill_engine {

DebugLogSink::DebugLogSink()
{
    const QString target = qEnvironmentVariable("KORVALA_DEBUG_LOG");
    if (target.isEmpty())
        return;
    if (target == QLatin1String("-") || target == QLatin1String("stderr")) {
        target_ = [](const QString& line) {
            std::fprintf(stderr, "%s\n", line.toUtf8().constData());
            std::fflush(stderr);
        };
        return;
    }
    // The file is opened afresh for each line, so nothing stays open between lines and a failed
    // open drops only that line. File lines get a timestamp; stderr lines do not.
    target_ = [target](const QString& line) {
        QFile file(target);
        // Each line in one append, so that two programs writing the same
        // file never mix their lines.
        if (file.open(QIODevice::WriteOnly | QIODevice::Append))
            file.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + QLatin1Char(' ') + line +
                        QLatin1Char('\n'))
                           .toUtf8());
    };
}

void DebugLogSink::write(const QString& line) const
{
    if (target_)
        target_(line);
}

platform::ProgramWide<DebugLogSink>& debugLogSinkHolder()
{
    static platform::ProgramWide<DebugLogSink> holder;
    return holder;
}

DebugLogSink& debugLogSink()
{
    return debugLogSinkHolder().get();
}

void DebugLog(const QString& line)
{
    debugLogSink().write(line);
}

} // namespace drill_engine
