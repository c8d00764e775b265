/*
 * Copies the non-hidden entries of a settings application list into plain records for the settings
 * window. It also writes the window's records back, changing switches and appending new modules.
 */
#include "monitor/monitored_applications.h"

#include "settings/spyed_apps.h"

namespace monitor {

QList<MonitoredApplication> visibleApplications(const settings::TSpyedApps& list)
{
    QList<MonitoredApplication> applications;
    for (const auto& entry : list.GetList())
        if (!entry->Hidden)
            applications << MonitoredApplication{entry->modname, entry->LongName, entry->GetSpystatus() != 0};
    return applications;
}

void applyApplications(settings::TSpyedApps& list, const QList<MonitoredApplication>& applications)
{
    for (const MonitoredApplication& application : applications) {
        const quint8 spy = application.observed ? 1 : 0;
        // A negative find means the module is absent. Any other result is compared with the 1 or 0
        // wanted, and only a difference is written.
        if (list.find(application.module) < 0)
            list.add(spy, application.module, application.longName, QString(), false);
        else if (list.find(application.module) != spy)
            list.updateSpyedState(application.module, spy);
    }
}

} // namespace monitor
