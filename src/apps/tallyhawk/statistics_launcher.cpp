#include "statistics_launcher.h"

#include "monitor/monitor_view.h"
#include "platform/clock.h"
#include "program_settings/program_settings.h"
#include "typing_data/user.h"
#include "typing_stats/gui/statistics_opening.h"
#include "workspace/workspace.h"

#include <QApplication>
#include <QDir>
#include <QPalette>

namespace tallyhawk {

StatisticsLauncher::StatisticsLauncher(workspace::Workspace& ws, monitor::MonitorViewSignals& requests) : ws_(ws)
{
    connect(&requests, &monitor::MonitorViewSignals::statisticsWindowRequested, this, &StatisticsLauncher::open);
}

StatisticsLauncher::~StatisticsLauncher() = default;

void StatisticsLauncher::open()
{
    typing_data::TUser* user = ws_.learner.user.get();
    if (!user)
        return;
    const typing_data::UserFolders folders = ws_.program
                                                 ? typing_data::UserFolders::fromProgramSettings(*ws_.program)
                                                 : typing_data::UserFolders::inFolder(QDir::currentPath() + u'/');
    typing_stats::gui::StatisticsOpening opening;
    opening.userName = user->userFileName;
    opening.today = platform::fromDayNumber(ws_.services.clock->now()).date();
    // A dark desktop theme gives the keys their dark look too.
    opening.dark = QApplication::palette().color(QPalette::Window).lightness() < 128;
    const typing_stats::StatisticsSource source{folders, *ws_.services.codePage};
    // The figures stored a moment ago count: the monitor saves at log-off
    // and at its checks, and the window shows what is on disk.
    std::unique_ptr<typing_stats::gui::StatisticsWindow> window =
        typing_stats::gui::openStatisticsWindow(source, ws_.program, ws_.texts, *ws_.services.dialogs, opening);
    if (!window)
        return;
    const QRect place = window_ ? window_->geometry() : QRect();
    window_ = std::move(window);
    if (place.isValid())
        window_->setGeometry(place);
    else
        window_->resize(860, 620);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace tallyhawk
