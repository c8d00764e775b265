#include "monitor/logon_check.h"

#include "platform/dialogs.h"
#include "settings/localize.h"
#include "typing_data/transliterate.h"
#include "typing_data/user.h"

namespace monitor {

bool userExists(const typing_data::UserContext& users, const QString& name, QString* error)
{
    QString problem;
    // Read-only: the look-up must not take the file from the monitor's own
    // log-on or from the tutor.
    const bool found = typing_data::TUser::FindUser(users, name, true, -1, 4, &problem) != nullptr;
    if (error)
        *error = found ? QString() : problem;
    return found;
}

LogonCheck::LogonCheck(const typing_data::UserContext& users, LogonRules rules, const settings::TLocalize& texts,
                       platform::Dialogs& dialogs)
    : users_(users), rules_(rules), texts_(texts), dialogs_(dialogs)
{
}

void LogonCheck::warn(const QString& text) const
{
    dialogs_.messageBox(text, texts_.xS(1), platform::MsgButtons::Ok, platform::MsgIcon::Warning);
}

void LogonCheck::fail(const QString& name, const QString& error) const
{
    dialogs_.messageBox(texts_.T(417) + name + texts_.T(418) + u'\r' + error, texts_.xS(1), platform::MsgButtons::Ok,
                        platform::MsgIcon::Error);
}

std::optional<QString> LogonCheck::ok(LogonView view, QString& entered) const
{
    entered = typing_data::FormatUserNameUnicode(entered);
    const QString& name = entered;
    if (name.isEmpty()) {
        warn(texts_.T(415));
        return std::nullopt;
    }
    QString error;
    const bool exists = userExists(users_, name, &error);
    if (!error.isEmpty()) {
        fail(name, error);
        return std::nullopt;
    }
    if (view == LogonView::NewUser) {
        if (exists) {
            warn(texts_.T(424) + name + texts_.T(425));
            return std::nullopt;
        }
        return create(name);
    }
    if (exists)
        return name;
    if (rules_.preventNewUsers) {
        warn(texts_.T(420));
        return std::nullopt;
    }
    if (!rules_.proposedFromLogin
        && dialogs_.messageBox(texts_.T(421) + name + texts_.T(422), texts_.xS(1), platform::MsgButtons::YesNo,
                               platform::MsgIcon::Question)
               != platform::mrYes)
        return std::nullopt;
    return create(name);
}

std::optional<QString> LogonCheck::create(const QString& name) const
{
    QString error;
    std::unique_ptr<typing_data::TUser> user = typing_data::TUser::createNewUser(users_, name, &error);
    if (!user || user->SaveSettings() != 1) {
        fail(name, error.isEmpty() ? QStringLiteral("The user file could not be written.") : error);
        return std::nullopt;
    }
    return name;
}

} // namespace monitor
