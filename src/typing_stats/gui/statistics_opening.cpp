/*
 * Opens the statistics window for one user: reads every stored day from the tutor's or the
 * monitor's store depending on opening.tutor, and on failure shows an error box and returns null.
 * Otherwise the user's layout is loaded and, with the statistics and the opening's flags, passed
 * as a setup to a new StatisticsWindow that the caller owns.
 */
#include "typing_stats/gui/statistics_opening.h"

#include "typing_stats/gui/statistics_texts.h"
#include "typing_stats/gui/user_layout.h"
#include "platform/dialogs.h"
#include "settings/localize.h"

namespace typing_stats::gui {

std::unique_ptr<StatisticsWindow> openStatisticsWindow(const StatisticsSource& source,
                                                       program_settings::TProgramSettings* program,
                                                       const settings::TLocalize& texts, platform::Dialogs& dialogs,
                                                       const StatisticsOpening& opening)
{
    QString error;
    // Every stored day: the window's period choice cuts its days out later.
    std::optional<UserStatistics> statistics =
        opening.tutor ? readTutorStatistics(source, opening.userName, DateRange{}, &error)
                      : readMonitorStatistics(source, opening.userName, DateRange{}, &error);
    if (!statistics) {
        // The reader's error text follows the localized message, separated by a carriage return.
        dialogs.messageBox(texts.T(kTextReadFailed) + u'\r' + error, texts.T(kTextStatisticsCaption),
                           platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return nullptr;
    }
    StatisticsWindowSetup setup;
    // Looked up by the statistics' file name; the window checks whether a layout came back and
    // shows a note in place of the keyboard when none did.
    setup.layout = loadUserLayout(program, source.folders, statistics->fileName, texts);
    // Moved only after fileName has been read above.
    setup.statistics = std::move(*statistics);
    setup.tutor = opening.tutor;
    setup.dark = opening.dark;
    setup.today = opening.today;
    return std::make_unique<StatisticsWindow>(std::move(setup), texts, dialogs);
}

} // namespace typing_stats::gui
