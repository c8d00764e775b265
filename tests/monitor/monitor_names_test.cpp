// The names the monitor shares with the tutor, with other copies of itself
// and with the workstation settings. Other programs look for exactly these
// texts, so they are written out here rather than taken from the program.
#include "monitor/monitor_names.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

namespace names = monitor::names;

TEST(MonitorNames, SharedNamesAreFixed)
{
    const std::pair<QString, const char*> cases[] = {
        {names::kProgramTitle, "Strikewise 11"},
        {names::kHostCaption, "KV Strikerally IPC"},
        {names::kMonitorMutex, "KVStrikerallyMutex"},
        {names::kTutorMutex, "KV2004Mutex"},
        {names::kSendKeyInfo, "KVOrbiton1999.WM_SENDKEYINFO"},
        {names::kMouseClicked, "KVOrbiton1999.WM_MOUSECLICKED"},
        {names::kDisable, "KVOrbiton1999.DISABLE"},
        {names::kEnable, "KVOrbiton1999.ENABLE"},
        {names::kAutostartName, "Orbitonia"},
        {names::kLastUser, "LastUser."},
        {names::kSelectedUser, "SelectedUser."},
        {names::kUseSelectedUser, "UseSelectedUser."},
        {names::kLaunchAtStartup, "LaunchAtStartup."},
        {names::kOrbitonInit, "OrbitonInit."},
        {names::kRallyLogon, "RallyLogon"},
        {names::kForcedLogon, "!!!---!!!"},
    };
    for (const auto& [name, text] : cases)
        EXPECT_EQ(name, QString::fromLatin1(text));
    const QStringList reserved(std::begin(names::kReservedMessages), std::end(names::kReservedMessages));
    EXPECT_EQ(reserved, (QStringList{"KVOrbiton1999.WM_SENDWORDHDR", "KVOrbiton1999.WM_SENDWORDDATA",
                                     "KVOrbiton1999.WM_NEWMONAPP", "KV2001.BRINGFRONT"}));
}

} // namespace
