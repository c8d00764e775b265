#pragma once
// Names the monitor shares with the tutor and with other copies of itself:
// messages, mutexes, the message endpoint and the workstation keys.
#include <QString>

namespace monitor::names {

inline const QString kProgramTitle = QStringLiteral("Strikewise 11");
inline const QString kHostCaption = QStringLiteral("KV Strikerally IPC");
// Where other processes address the monitor (the counterpart of finding its
// window by title).
inline const QString kEndpoint = QStringLiteral("Strikewise_11");

inline const QString kMonitorMutex = QStringLiteral("KVStrikerallyMutex");
inline const QString kTutorMutex = QStringLiteral("KV2004Mutex");

inline const QString kSendKeyInfo = QStringLiteral("KVOrbiton1999.WM_SENDKEYINFO");
inline const QString kMouseClicked = QStringLiteral("KVOrbiton1999.WM_MOUSECLICKED");
inline const QString kDisable = QStringLiteral("KVOrbiton1999.DISABLE");
inline const QString kEnable = QStringLiteral("KVOrbiton1999.ENABLE");
inline const QString kReservedMessages[] = {
    QStringLiteral("KVOrbiton1999.WM_SENDWORDHDR"),
    QStringLiteral("KVOrbiton1999.WM_SENDWORDDATA"),
    QStringLiteral("KVOrbiton1999.WM_NEWMONAPP"),
    QStringLiteral("KV2001.BRINGFRONT"),
};
// Our own request: the controller's state and counters as name=value lines.
inline const QString kStatus = QStringLiteral("status");

// The autostart entry that stands for the Run value.
inline const QString kAutostartName = QStringLiteral("Orbitonia");

// Workstation keys; the per-login ones are followed by the login name.
inline const QString kLastUser = QStringLiteral("LastUser.");
inline const QString kSelectedUser = QStringLiteral("SelectedUser.");
inline const QString kUseSelectedUser = QStringLiteral("UseSelectedUser.");
inline const QString kLaunchAtStartup = QStringLiteral("LaunchAtStartup.");
inline const QString kOrbitonInit = QStringLiteral("OrbitonInit.");
inline const QString kShowUserList = QStringLiteral("ShowUserList.");
inline const QString kLoggedOffMode = QStringLiteral("LoggedOffMode.");
inline const QString kRallyLogon = QStringLiteral("RallyLogon");

// The user's choice that keys typed in a program the application list does
// not observe are not counted (Boolean; missing: 0, every program counts).
inline const QString kHonourAppList = QStringLiteral("HonourAppList");

// A user value that asks for the log-on window even when a user is preselected.
inline const QString kForcedLogon = QStringLiteral("!!!---!!!");

} // namespace monitor::names
