#pragma once
// Opens a learner's statistics window: reads what the monitor (or, for the
// tutor's own user, the tutor) stored over every day there is, loads the
// user's layout and builds the window. A user who cannot be read is told
// in a message, and no window opens.
#include "typing_stats/gui/statistics_window.h"

#include <memory>

namespace program_settings {
class TProgramSettings;
}

namespace typing_stats::gui {

struct StatisticsOpening {
    QString userName;
    bool tutor = false;   // the tutor's results, difficult keys and words instead of the monitor's
    bool dark = false;
    QDate today;
};

std::unique_ptr<StatisticsWindow> openStatisticsWindow(const StatisticsSource& source,
                                                       program_settings::TProgramSettings* program,
                                                       const settings::TLocalize& texts, platform::Dialogs& dialogs,
                                                       const StatisticsOpening& opening);

} // namespace typing_stats::gui
