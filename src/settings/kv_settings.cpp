/*
 * Opens the policy and workstation settings files into a KVSettings holder and updates the
 * workstation's usage counters. Each open puts a fresh TDynamicSettings into kv, replacing any
 * earlier one. An open succeeds only when both SetFileSettings and LoadSetting return 1. After the
 * policy file loads, its three drill values are cached. The workstation file falls back to its
 * ".2nd" twin, and an error box is shown when both fail.
 */
#include "settings/kv_settings.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/localize.h"

namespace settings {

namespace {

bool openAndLoad(TDynamicSettings& settings, const QString& fileName, int mode)
{
    // The && skips LoadSetting when the file did not open.
    return settings.SetFileSettings(fileName, mode) == 1 && settings.LoadSetting() == 1;
}

} // namespace

int WordLengthOf(int wpmLength, int errorFactor)
{
    // A nonzero wpm_length wins even when negative, and then falls to 5: (-3, 7) gives 5, (0, 7)
    // gives 7, (0, 0) gives 5.
    const int length = wpmLength != 0 ? wpmLength : errorFactor;
    return length > 0 ? length : 5;
}

int OpenPolicySettings(KVSettings& kv, const QString& FileName)
{
    kv.PolicySettings = std::make_unique<TDynamicSettings>();
    TDynamicSettings& policy = *kv.PolicySettings;
    if (!openAndLoad(policy, FileName, -3)) {
        // The closed object stays in kv, and the cached values keep whatever they held before.
        policy.DynamicFile.Close();
        return 0;
    }
    kv.DisableColorKeyboard = policy.GetSettingBo(QStringLiteral("disable_colorkbd"));
    kv.WpmWordLength = WordLengthOf(policy.GetSettingIn(QStringLiteral("wpm_length")),
                                    policy.GetSettingIn(QStringLiteral("ErrorFactor")));
    kv.PreventBackspace = policy.GetSettingBo(QStringLiteral("Prevent_Backspace"));
    return 1;
}

int OpenWorkstationSettings(KVSettings& kv, const TLocalize& texts, platform::Dialogs& dialogs,
                            const QString& FileName, ProgramKind program)
{
    kv.WorkstationSettings = std::make_unique<TDynamicSettings>(
        program == ProgramKind::Monitor ? SettingsVariant::Monitor : SettingsVariant::Editor);
    TDynamicSettings& workstation = *kv.WorkstationSettings;
    // A second instance finds the file held with deny-write sharing and uses the twin.
    if (openAndLoad(workstation, FileName, 2) || openAndLoad(workstation, FileName + QStringLiteral(".2nd"), 2))
        return 1;
    workstation.DynamicFile.Close();

    // The editor shows a short text, while the monitor adds a message number and texts 1890 and
    // 1891, separated by carriage returns.
    const QString message = program == ProgramKind::Editor
        ? QStringLiteral("User file locked") + texts.T(1889)
        : QStringLiteral("#1551 ") + texts.T(1889) + QStringLiteral("\r\r") + texts.T(1890) + u'\r' + texts.T(1891);
    dialogs.messageBox(message, texts.xS(1), platform::MsgButtons::Ok, platform::MsgIcon::Error);
    return 0;
}

void UpdateWorkstationCounters(TDynamicSettings& workstation, double now)
{
    // A zero InstallDateTime marks the first start, so later starts never overwrite it.
    if (workstation.GetSettingSi(QStringLiteral("InstallDateTime")) == 0)
        workstation.SetSetting(QStringLiteral("InstallDateTime"), now);
    workstation.SetSetting(QStringLiteral("AccessDateTime"), now);
    // The count is read as 64-bit, so it does not wrap at the 32-bit limit.
    workstation.SetSetting(QStringLiteral("UsageTimes"), workstation.GetSettingI64(QStringLiteral("UsageTimes")) + 1);
}

} // namespace settings
