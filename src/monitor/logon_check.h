#pragma once
// The log-on window's OK, without the window: the entered name is examined
// before the window closes, and every refusal leaves the window open with a
// message saying why. Only a name that names an existing user, or a user
// just created with the user's consent, is accepted, so the log-on that
// follows never creates a user by itself.
#include "typing_data/user_context.h"

#include <QString>
#include <optional>

namespace platform {
class Dialogs;
}
namespace settings {
class TLocalize;
}

namespace monitor {

// The window's two views: choosing an existing user, or naming a new one.
enum class LogonView { ExistingUsers = 1, NewUser = 2 };

struct LogonRules {
    bool preventNewUsers = false;      // policy "PreventNewUsers"
    bool proposedFromLogin = false;    // the proposal is the login name: no question before creating
};

// Whether `name` names an existing user. An error text (the user exists but
// cannot be opened) goes to `error`.
bool userExists(const typing_data::UserContext& users, const QString& name, QString* error = nullptr);

class LogonCheck {
public:
    // The refusals and the question are worded in `texts` and shown through
    // `dialogs`; both must outlive the check.
    LogonCheck(const typing_data::UserContext& users, LogonRules rules, const settings::TLocalize& texts,
               platform::Dialogs& dialogs);

    // OK in `view` with the box holding `entered`. `entered` becomes the
    // normalised name (the window shows it). The accepted user's name, or
    // nothing when refused (the message has been shown).
    std::optional<QString> ok(LogonView view, QString& entered) const;

private:
    std::optional<QString> create(const QString& name) const;
    void warn(const QString& text) const;
    void fail(const QString& name, const QString& error) const;

    typing_data::UserContext users_;
    LogonRules rules_;
    const settings::TLocalize& texts_;
    platform::Dialogs& dialogs_;
};

} // namespace monitor
