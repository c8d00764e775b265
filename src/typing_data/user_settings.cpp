// Settings that a group or the policy can supply or lock, and the user's group.
#include "typing_data/user.h"

#include "platform/paths.h"
#include "settings/fixed_number_format.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/user_group.h"
#include "typing_data/user_index.h"

#include <QFileInfo>

namespace typing_data {

namespace {

// Text number that GetGroupName returns when the user has no group settings.
constexpr int kTextNoGroup = 1107;

QString lockedKey(const QString& key) { return key + QStringLiteral(".locked"); }

settings::TDynamicSettings* policyOf(const UserContext& context) { return context.settings.PolicySettings.get(); }

} // namespace

// A key is locked when "<key>.locked" is on in either the policy or the group settings.
bool TUser::isSettingLocked(const QString& Key)
{
    settings::TDynamicSettings* p = policyOf(context_);
    if (p && p->GetSettingBo(lockedKey(Key)))
        return true;
    return FGroupSettings && FGroupSettings->GetSettingBo(lockedKey(Key));
}

// Without group settings, the user's own value is used. With group settings but no policy, it
// reports an error and returns "0" or empty. A policy lock outranks a group lock. Otherwise Mode 0
// takes the user's value. Mode 1 tries the user, then the policy, then the group, taking the first
// non-empty value. Mode 2 takes the group's value. Any other mode gives empty. With `Zero`, an
// empty result becomes "0".
QString TUser::GetGSettingAny(const QString& Key, int Mode, bool Zero, QString* error)
{
    QString value;
    if (!FGroupSettings) {
        value = GetSettingSS(Key);
    } else if (!policyOf(context_)) {
        if (error)
            *error = QStringLiteral("not Assigned(PolicySettings) in user class");
        return Zero ? QStringLiteral("0") : QString();
    } else if (policyOf(context_)->GetSettingBo(lockedKey(Key))) {
        value = policyOf(context_)->GetSettingSS(Key);
    } else if (FGroupSettings->GetSettingBo(lockedKey(Key))) {
        value = FGroupSettings->GetSettingSS(Key);
    } else {
        switch (Mode) {
        case 0:
            value = GetSettingSS(Key);
            break;
        case 1:
            value = GetSettingSS(Key);
            if (value.isEmpty())
                value = policyOf(context_)->GetSettingSS(Key);
            if (value.isEmpty())
                value = FGroupSettings->GetSettingSS(Key);
            break;
        case 2:
            value = FGroupSettings->GetSettingSS(Key);
            break;
        default:
            break;
        }
    }
    if (value.isEmpty() && Zero)
        value = QStringLiteral("0");
    return value;
}

QString TUser::GetGSettingSS(const QString& Key, int Mode) { return GetGSettingAny(Key, Mode, false); }

int TUser::GetGSettingIn(const QString& Key, int Mode)
{
    bool ok = false;
    // Text that does not parse as an integer gives 0.
    const int value = GetGSettingAny(Key, Mode, true).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Only the exact text "1" counts as true.
bool TUser::GetGSettingBo(const QString& Key, int Mode) { return GetGSettingAny(Key, Mode, false) == u'1'; }

double TUser::GetGSettingSi(const QString& Key, int Mode)
{
    const std::optional<float> value = settings::parseReal(GetGSettingAny(Key, Mode, true).trimmed());
    return value ? double(*value) : 0.0;
}

// Unlike GetGSettingAny, a lock in either the policy or the group returns the group's list. Mode 1
// uses the user's list only when the user's plain value is non-empty.
QStringList TUser::GetGSettingSL(const QString& Key, int Mode)
{
    if (!FGroupSettings)
        return GetSettingSL(Key);
    if (isSettingLocked(Key))
        return FGroupSettings->GetSettingSL(Key);
    switch (Mode) {
    case 0:
        return GetSettingSL(Key);
    case 1:
        return GetSettingSS(Key).isEmpty() ? FGroupSettings->GetSettingSL(Key) : GetSettingSL(Key);
    case 2:
        return FGroupSettings->GetSettingSL(Key);
    default:
        return {};
    }
}

// A negative stored group reads as 0.
int TUser::GetGroupID() { return std::max(0, GetSettingIn(QStringLiteral("UserGroupID"))); }

void TUser::SetGroupID(int Value)
{
    const int previous = GetGroupID();
    SetSetting(QStringLiteral("UserGroupID"), std::max(0, Value));
    // The comparison comes after reopening, because reopening resets a group that does not exist
    // to 0. The visitor and released users never touch the index.
    GroupSettingsReOpen();
    if (!visitor_ && !released_ && previous != GetGroupID())
        UpdateIndexEntry(context_.folders, userFileName, GetGroupID(), IndexEntry{userFileName, getUserNameUnicode()});
}

QString TUser::GetGroupName()
{
    if (!FGroupSettings)
        return context_.texts.T(kTextNoGroup);
    return FGroupSettings->GetSettingSS(QStringLiteral("Name"));
}

void TUser::GroupSettingsReOpen()
{
    // The old settings are dropped first, so a failed load leaves none. GetGroupName then gives
    // the no-group text, and the GetGSetting functions fall back to the user's own values.
    FGroupSettings.reset();
    int group = GetGroupID();
    if (!TUserGroup::groupExists(context_.folders, group)) {
        // The user's group was deleted: the user falls back to the default group.
        if (group != 0)
            SetSetting(QStringLiteral("UserGroupID"), 0);
        group = 0;
    }
    auto settings = std::make_unique<settings::TDynamicSettings>();
    if (settings->SetFileSettings(TUserGroup::groupFilePath(context_.folders, group), -4) == 1 && settings->LoadSetting() == 1)
        FGroupSettings = std::move(settings);
}

} // namespace typing_data
