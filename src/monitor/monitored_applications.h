#pragma once
// The user's application list (settings::TSpyedApps) as the settings window
// shows and edits it: the entries that are not hidden, each with its
// observed switch. Entries added in the window are appended to the list;
// nothing else of an entry changes.
#include <QList>
#include <QString>

namespace settings {
class TSpyedApps;
}

namespace monitor {

struct MonitoredApplication {
    QString module;      // the list key: the program's file name in upper case
    QString longName;
    bool observed = true;

    bool operator==(const MonitoredApplication&) const = default;
};

// The visible entries, in list order.
QList<MonitoredApplication> visibleApplications(const settings::TSpyedApps& list);
// Switches the listed entries as `applications` says and appends those the
// list does not hold yet (with no folder, not hidden).
void applyApplications(settings::TSpyedApps& list, const QList<MonitoredApplication>& applications);

} // namespace monitor
