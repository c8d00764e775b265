/*
 * Keeps one program-wide RunLog and passes lines to its writer, dropping them while no writer is
 * set.
 */
#include "drill_run/run_log.h"

namespace drill_run {

platform::ProgramWide<RunLog>& runLogHolder()
{
    static platform::ProgramWide<RunLog> holder;
    return holder;
}

RunLog& runLog() { return runLogHolder().get(); }

void writeRunLog(const QString& line)
{
    if (const auto& write = runLog().write)
        write(line);
}

} // namespace drill_run
