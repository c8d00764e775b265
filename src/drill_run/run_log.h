#pragma once
// Where drills and the runner write their debug-log lines ("TEventLdr.Execute:
// ..."). Off unless whoever sets up the run gives a writer in the run's
// context: the harness connects the drill engine's debug log here.
#include <QString>
#include <functional>

namespace drill_run {

struct RunLog {
    std::function<void(const QString&)> write;   // empty: switched off

    void operator()(const QString& line) const
    {
        if (write)
            write(line);
    }
};

} // namespace drill_run
