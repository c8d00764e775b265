#include "monitor/settings_window_values.h"

#include "monitor/count_text.h"

#include "monitor/monitor_names.h"
#include "settings/dynamic_settings.h"

#include <algorithm>

namespace monitor {

namespace {

const QString kDoNotScroll = QStringLiteral("DoNotScroll");
const QString kWordCollLimit = QStringLiteral("WordCollLimit");
const QString kDoNotCollectWords = QStringLiteral("DoNotCollectWords");
const QString kNotifyWhenDifficulties = QStringLiteral("NotifyWhenDifficulties");
const QString kPages = QStringLiteral("PagesTrackBar.position");
const QString kNotifyWhenBreak = QStringLiteral("NotifyWhenBreak");
const QString kBreak = QStringLiteral("BreakTrackBar.position");

// A stored limit of 0 means "no limit chosen yet": the largest one.
constexpr int kUnsetWordLimit = 2000;

} // namespace

SettingsWindowValues SettingsWindowValues::load(settings::TDynamicSettings& user,
                                                settings::TDynamicSettings* workstation,
                                                settings::TDynamicSettings* policy, const QString& login)
{
    SettingsWindowValues v;
    v.doNotScroll = user.GetSettingBo(kDoNotScroll);
    int limit = user.GetSettingIn(kWordCollLimit);
    if (limit == 0)
        limit = kUnsetWordLimit;
    v.wordPosition = std::clamp(limit / kWordsPerStep, kMinWordPosition, kMaxWordPosition);
    v.wordsForcedByPolicy = policy && policy->GetSettingBo(kDoNotCollectWords);
    v.doNotCollectWords = v.wordsForcedByPolicy || user.GetSettingBo(kDoNotCollectWords);
    v.notifyWhenDifficulties = user.GetSettingBo(kNotifyWhenDifficulties);
    v.pagesPosition = std::clamp(user.GetSettingIn(kPages), kMinPages, kMaxPages);
    v.notifyWhenBreak = user.GetSettingBo(kNotifyWhenBreak);
    v.breakPosition = std::clamp(user.GetSettingIn(kBreak), kMinBreak, kMaxBreak);
    v.honourApplicationList = user.GetSettingBo(names::kHonourAppList);
    if (workstation) {
        if (workstation->GetSettingBo(names::kUseSelectedUser + login))
            v.startChoice = StartChoice::UseSelectedUser;
        else if (workstation->GetSettingBo(names::kLoggedOffMode + login))
            v.startChoice = StartChoice::LoggedOffMode;
        v.selectedUser = workstation->GetSettingSS(names::kSelectedUser + login);
        v.launchAtStartup = workstation->GetSettingBo(names::kLaunchAtStartup + login);
    }
    return v;
}

void SettingsWindowValues::store(settings::TDynamicSettings& user, settings::TDynamicSettings* workstation,
                                 const QString& login) const
{
    user.SetSetting(kDoNotScroll, doNotScroll);
    user.SetSetting(kWordCollLimit, std::clamp(wordPosition, kMinWordPosition, kMaxWordPosition) * kWordsPerStep);
    user.SetSetting(kDoNotCollectWords, doNotCollectWords || wordsForcedByPolicy);
    user.SetSetting(kNotifyWhenDifficulties, notifyWhenDifficulties);
    user.SetSetting(kPages, std::clamp(pagesPosition, kMinPages, kMaxPages));
    user.SetSetting(kNotifyWhenBreak, notifyWhenBreak);
    user.SetSetting(kBreak, std::clamp(breakPosition, kMinBreak, kMaxBreak));
    // Written only once the user has chosen it: the file of a user who
    // never did stays as it was.
    if (honourApplicationList || !user.GetSettingSS(names::kHonourAppList).isEmpty())
        user.SetSetting(names::kHonourAppList, honourApplicationList);
    if (!workstation)
        return;
    workstation->SetSetting(names::kShowUserList + login, startChoice == StartChoice::ShowUserList);
    workstation->SetSetting(names::kUseSelectedUser + login, startChoice == StartChoice::UseSelectedUser);
    workstation->SetSetting(names::kLoggedOffMode + login, startChoice == StartChoice::LoggedOffMode);
    workstation->SetSetting(names::kSelectedUser + login, selectedUser);
    workstation->SetSetting(names::kLaunchAtStartup + login, launchAtStartup);
}

QString recommendationLabel(const QString& text, int pages)
{
    const qsizetype d = text.indexOf(QStringLiteral("%d"));
    const qsizetype i = text.indexOf(QStringLiteral("%i"));
    qsizetype at = d;
    if (at < 0 || (i >= 0 && i < at))
        at = i;
    if (at < 0)
        return text;
    // The count's forms first: the number is put in where "%d" was found.
    QString label = countText(text.left(at), pages);
    const qsizetype numberAt = label.size();
    label += countText(text.mid(at), pages);
    return label.replace(numberAt, 2, QString::number(pages));
}

QString breakLabel(const QString& text, int position)
{
    const int minutes = position * SettingsWindowValues::kMinutesPerBreakStep;
    return text + u' ' + QString::number(minutes / 60) + u':' + QStringLiteral("%1").arg(minutes % 60, 2, 10, QChar(u'0'))
        + QStringLiteral(" h");
}

QString wordCountLine(int position)
{
    return QStringLiteral("Strikewise is allowed to store ") + QString::number(position * SettingsWindowValues::kWordsPerStep)
        + QStringLiteral(" popular/difficult words on this device");
}

} // namespace monitor
