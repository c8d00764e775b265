// Passwords, speed and time figures, the keyboard layout and the autostart entry.
#include "typing_data/user.h"

#include "platform/autostart.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "toolbox/system.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/ripemd160.h"
#include "typing_data/user_current.h"

#include <cmath>

namespace typing_data {

namespace {

constexpr int kTextWordsPerMinute = 208;
constexpr int kTextCharactersPerMinute = 209;
constexpr int kTextMinutes = 272;
constexpr int kTextHours = 273;
constexpr int kKeyboardNotFound = -500;
constexpr int kMaxPasswordLength = 255;
constexpr int kStoredHashBytes = 7;

QString twoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

// Takes at most 255 characters and encodes them in the platform code page. It hashes them with
// RIPEMD-160 and keeps the first 7 bytes as 14 uppercase hex digits.
QString TUser::PasswordHash(const QString& pPassword)
{
    const QByteArray bytes = platform::codePage().encode(pPassword.left(kMaxPasswordLength));
    return QString::fromLatin1(Ripemd160(bytes).left(kStoredHashBytes).toHex().toUpper());
}

void TUser::setPassword(const QString& pPassword) { SetSetting(QStringLiteral("Password"), PasswordHash(pPassword)); }

bool TUser::verifyPassword(const QString& pPassword)
{
    const QString stored = GetSettingSS(QStringLiteral("Password"));
    // No stored hash accepts only an empty password. Otherwise the hex comparison ignores case.
    if (stored.isEmpty() && pPassword.isEmpty())
        return true;
    return stored.compare(PasswordHash(pPassword), Qt::CaseInsensitive) == 0;
}

bool TUser::getDiffKeys(int key)
{
    // Any key other than 1 selects set 0; the result is always true.
    context_.difficultKeys.setActiveIndex(key == 1 ? 1 : 0);
    return true;
}

QString TUser::GetSpeedUnit()
{
    return context_.texts.T(GetGSettingBo(QStringLiteral("cpm"), 1) ? kTextCharactersPerMinute
                                                                          : kTextWordsPerMinute);
}

// With "cpm" on, the value is only truncated. Otherwise it is divided by 5 first: 237.9 gives 237
// or 47.
int TUser::ConvertSpeedValue(double cpsValue)
{
    if (GetGSettingBo(QStringLiteral("cpm"), 1))
        return int(std::trunc(cpsValue));
    return int(std::trunc(cpsValue / 5));
}

namespace {

// Whole minutes studied, rounded to nearest with halves to even.
qint64 minutesStudied(qint64 seconds) { return qint64(std::nearbyint(double(seconds) / 60.0)); }

} // namespace

QString TUser::TimeStudiedString()
{
    // 7530 seconds is 125.5 minutes, which rounds to 126. That is 2 hours and 6 minutes, shown as
    // "2" plus the hours text, then "6" plus the minutes text. The hours part is left out under
    // one hour.
    const qint64 minutes = minutesStudied(GetSettingI64(QStringLiteral("TimeStudied")));
    const qint64 hours = minutes / 60;
    QString text = QString::number(minutes % 60) + context_.texts.T(kTextMinutes);
    if (hours > 0)
        text.prepend(QString::number(hours) + context_.texts.T(kTextHours));
    return text;
}

QString TUser::TimeStudiedCompactString()
{
    const qint64 minutes = minutesStudied(GetSettingI64(QStringLiteral("TimeStudied")));
    // Uses the same rounding: 7530 seconds gives "02:06". The hours are padded but not limited to
    // two digits.
    return twoDigits(minutes / 60) + u':' + twoDigits(minutes % 60);
}

QString TUser::TimeStudiedFull()
{
    // Unrounded and clamped at zero: 7530 seconds gives "02:05:30".
    const qint64 seconds = std::max<qint64>(0, GetSettingI64(QStringLiteral("TimeStudied")));
    return twoDigits(seconds / 3600) + u':' + twoDigits(seconds / 60 % 60) + u':' + twoDigits(seconds % 60);
}

QString TUser::getComputerName() { return toolbox::WorkstationName(); }

namespace {

const QString kAutostartName = QStringLiteral("Orbitonia");

} // namespace

bool TUser::MakeAutoStartable(const settings::KVSettings& settings, const QString& theExe)
{
    // The entry is set only when the workstation setting for the logged-on user is on. In every
    // other case, including no workstation settings, it is removed, so each call brings the entry
    // in step with that setting.
    settings::TDynamicSettings* workstation = settings.WorkstationSettings.get();
    if (workstation && workstation->GetSettingBo(QStringLiteral("LaunchAtStartup.") + toolbox::LogonUserName()))
        return platform::autostart::set(kAutostartName, theExe);
    return platform::autostart::remove(kAutostartName);
}

bool TUser::RemoveAutoStartable() { return platform::autostart::remove(kAutostartName); }

// Loads into a new layout first. On any status but 1 it shows the error and returns that status,
// leaving the current layout and KeyData untouched.
int TUser::LoadDefaultKeyboard(const QString& keyboardFile)
{
    auto layout = std::make_unique<TKeyDataExt>();
    const QString path = platform::paths::resolve(context_.folders.kbdPath + keyboardFile);
    const int status = layout->LoadFromFile(path, &context_.texts);
    if (status != 1) {
        settings::ShowError(kKeyboardNotFound, keyboardFile + QStringLiteral(" not found!"));
        return status;
    }
    settings::TDynamicSettings* policy = context_.settings.PolicySettings.get();
    if (!(policy && policy->GetSettingBo(QStringLiteral("DisableWindowsLayouts"))))
        layout->activateWindowsLayout(false);
    // KeyData is taken from the context after the move, so it points at the layout the context now
    // owns.
    context_.layout = std::move(layout);
    KeyData = context_.layout.get();
    return 1;
}

} // namespace typing_data
