#pragma once
// Where drills and the runner write their debug-log lines ("TEventLdr.Execute:
// ..."). Off unless a program or test installs a writer: the drill engine
// connects its debug-log sink here.
#include "platform/program_wide.h"

#include <QString>
#include <functional>

namespace drill_run {

struct RunLog {
    std::function<void(const QString&)> write;   // empty: switched off
};

RunLog& runLog();
platform::ProgramWide<RunLog>& runLogHolder();
using ScopedRunLog = platform::ScopedInstance<RunLog, runLogHolder>;

void writeRunLog(const QString& line);

} // namespace drill_run
