#pragma once
// The debug log: lines that help follow a drill's run, switched off unless
// the environment variable KORVALA_DEBUG_LOG is set when the sink is first
// used ("-" or "stderr": standard error; anything else: a file it appends to).
// Nothing typed by the learner is ever written to it. The sink is
// program-wide because the log is: one environment, one file for the whole
// process, whichever workspace or book writes to it.
#include "platform/program_wide.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace drill_engine {

class DebugLogSink {
public:
    // Reads KORVALA_DEBUG_LOG.
    DebugLogSink();
    // Another target (tests): nullptr switches the log off.
    explicit DebugLogSink(std::function<void(const QString&)> target) : target_(std::move(target)) {}

    bool enabled() const { return bool(target_); }
    void write(const QString& line) const;

private:
    std::function<void(const QString&)> target_;
};

DebugLogSink& debugLogSink();
platform::ProgramWide<DebugLogSink>& debugLogSinkHolder();
using ScopedDebugLog = platform::ScopedInstance<DebugLogSink, debugLogSinkHolder>;

// One line into the program's debug log; nothing when it is off.
void DebugLog(const QString& line);

} // namespace drill_engine
