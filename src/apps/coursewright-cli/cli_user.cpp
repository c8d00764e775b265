// coursewright-cli user ...: creates, lists, shows, renames and deletes the
// users of an installation, and "inspect hash" shows a password's stored form.
#include "cli_installation.h"
#include "command.h"

#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "program_settings/program_settings.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"
#include "typing_data/user_group.h"
#include "typing_data/transliterate.h"
#include "typing_data/user_index.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

using typing_data::TUser;
using typing_data::UserFolders;

// The first command word of every subcommand here except inspect hash; it is also passed to
// usageError so that the usage printed is the registered one.
const QString kUser = QStringLiteral("user");

// Opens an existing user for changing; reports why not.
std::unique_ptr<TUser> openExisting(const UserFolders& folders, const QString& name, cli::Io& io)
{
    // The lock is checked before any lookup, so a user held by another program is reported as in
    // use rather than as missing, and rename and delete both stop with exit 1 without touching it.
    if (TUser::IsUserLocked(folders, name)) {
        io.err << "coursewright-cli: user \"" << name << "\" is in use by another program" << Qt::endl;
        return nullptr;
    }
    QString error;
    auto user = TUser::FindUser(io.ws.userContext(folders), name, false, -1, 0, &error);
    // FindUser's error text is appended only when it is non-empty, e.g. just: no user "ann".
    if (!user)
        io.err << "coursewright-cli: no user \"" << name << "\"" << (error.isEmpty() ? QString() : ": " + error)
               << Qt::endl;
    // Null on either failure, with the reason already printed; callers only need to return 1.
    return user;
}

int runCreate(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    // The option is taken out first, so that "--group 3" is not counted among the names checked
    // below.
    const QString groupText = cli::takeOption(args, QStringLiteral("--group"));
    const auto folders = cli::openUserInstallation(args, io);
    // The argument count is checked before the installation, so a wrong count gives the usage text
    // and exit 2 even when the installation could not be opened.
    if (args.size() != 1)
        return cli::usageError({kUser, QStringLiteral("create")}, io);
    if (!folders)
        return 1;
    // Group 0 is the default and is not checked; a positive N must name an existing group, while a
    // negative number or non-numeric text such as "--group x" is refused as "no group".
    int group = 0;
    if (!groupText.isEmpty()) {
        bool ok = false;
        group = groupText.toInt(&ok);
        if (!ok || group < 0 || (group > 0 && !typing_data::TUserGroup::groupExists(*folders, group))) {
            io.err << "coursewright-cli: no group " << groupText << Qt::endl;
            return 1;
        }
    }
    const QString name = args.first();
    // A name that already exists is refused with exit 1 instead of being created over.
    if (TUser::FindUser(io.ws.userContext(*folders), name, true, -1, 4)) {
        io.err << "coursewright-cli: user \"" << name << "\" exists already" << Qt::endl;
        return 1;
    }
    // The file the new user would get: the name transliterated to ASCII plus ".usr" in dataPath.
    // An empty leftover there only produces a notice; creation goes on and replaces it.
    const QString unfinished = folders->dataPath + typing_data::TransliterateToASCII(name) + QStringLiteral(".usr");
    if (TUser::IsUnfinishedUserFile(unfinished))
        io.err << "coursewright-cli: " << QFileInfo(unfinished).fileName()
               << " is empty, left by an interrupted creation; it is replaced" << Qt::endl;
    // mkpath also succeeds when the folder already exists, so this fails only when it cannot be
    // made; it must exist before createNewUser writes into it.
    if (!QDir().mkpath(folders->dataPath)) {
        io.err << "coursewright-cli: cannot create the data folder " << folders->dataPath << Qt::endl;
        return 1;
    }
    QString error;
    auto user = TUser::createNewUser(io.ws.userContext(*folders), name, &error);
    if (!user) {
        io.err << "coursewright-cli: cannot create \"" << name << "\": " << error << Qt::endl;
        return 1;
    }
    if (user->isVisitor()) {
        io.err << "coursewright-cli: the visitor is not stored" << Qt::endl;
        return 1;
    }
    // The group is set only when --group was given, so "--group 0" sets 0 explicitly and no option
    // leaves whatever createNewUser chose.
    if (!groupText.isEmpty())
        user->SetGroupID(group);
    // Only a return of 1 counts as saved; any other value is reported as a failed save.
    if (user->updateToDatabase() != 1) {
        io.err << "coursewright-cli: cannot save \"" << name << "\"" << Qt::endl;
        return 1;
    }
    // The file name comes from the user object, so it can differ from the name as it was typed.
    io.out << "created " << user->getUserNameUnicode() << " (" << user->userFileName << ".usr, group "
           << user->GetGroupID() << ")\n";
    return 0;
}

int runList(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    // With the fallback "-1", an absent --group passes -1; since QString::toInt yields 0 for text
    // that is not a number, "--group x" lists the same users as "--group 0".
    const QString groupText = cli::takeOption(args, QStringLiteral("--group"), QStringLiteral("-1"));
    const auto folders = cli::openUserInstallation(args, io);
    if (!args.isEmpty())
        return cli::usageError({kUser, QStringLiteral("list")}, io);
    if (!folders)
        return 1;
    // Index lines that ParseIndexLine rejects are skipped without a message; each accepted one
    // prints the display name, a tab and the file name.
    for (const QString& line : typing_data::GetUserListWithNames(*folders, groupText.toInt())) {
        typing_data::IndexEntry entry;
        if (typing_data::ParseIndexLine(line, &entry))
            io.out << entry.displayName << '\t' << entry.fileName << '\n';
    }
    return 0;
}

int runShow(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const auto folders = cli::openUserInstallation(args, io);
    if (args.size() != 1)
        return cli::usageError({kUser, QStringLiteral("show")}, io);
    if (!folders)
        return 1;
    // The lock state is read before the lookup; a locked user is still shown, with "in use: yes",
    // and a failed lookup of a locked user adds that it cannot be read now.
    const bool locked = TUser::IsUserLocked(*folders, args.first());
    QString error;
    // Read-only and quick: showing a user changes none of its files.
    auto user = TUser::FindUser(io.ws.userContext(*folders), args.first(), true, -1, 4, &error);
    if (!user) {
        io.err << "coursewright-cli: no user \"" << args.first() << "\""
               << (locked ? QStringLiteral(" that can be read now") : QString()) << Qt::endl;
        return 1;
    }
    // The password is reported only as "set" or "none"; its stored value is not printed.
    io.out << "name: " << user->getUserNameUnicode() << '\n'
           << "file: " << user->userFileName << ".usr\n"
           << "group: " << user->GetGroupID() << '\n'
           << "started: " << user->GetSettingSS(QStringLiteral("DateStarted")) << '\n'
           << "time studied: " << user->TimeStudiedFull() << '\n'
           << "results: " << user->Results->count() << '\n'
           << "password: " << (user->GetSettingSS(QStringLiteral("Password")).isEmpty() ? "none" : "set") << '\n'
           << "in use: " << (locked ? "yes" : "no") << '\n';
    return 0;
}

int runRename(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const auto folders = cli::openUserInstallation(args, io);
    if (args.size() != 2)
        return cli::usageError({kUser, QStringLiteral("rename")}, io);
    if (!folders)
        return 1;
    auto user = openExisting(*folders, args[0], io);
    if (!user)
        return 1;
    // RenameUser signals success with 1; the message lists the causes it can have.
    if (user->RenameUser(args[1]) != 1) {
        io.err << "coursewright-cli: cannot rename \"" << args[0] << "\" to \"" << args[1]
               << "\" (the name is taken, empty, or a file could not be moved)" << Qt::endl;
        return 1;
    }
    // The file name printed is the one the user object holds after RenameUser.
    io.out << "renamed " << args[0] << " to " << args[1] << " (" << user->userFileName << ".usr)\n";
    return 0;
}

int runDelete(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const auto folders = cli::openUserInstallation(args, io);
    if (args.size() != 1)
        return cli::usageError({kUser, QStringLiteral("delete")}, io);
    if (!folders)
        return 1;
    auto user = openExisting(*folders, args[0], io);
    if (!user)
        return 1;
    // The user is handed over with std::move and is not used again; a false result means some of
    // its files remain.
    if (!TUser::DestroyPermanently(std::move(user))) {
        io.err << "coursewright-cli: some files of \"" << args[0] << "\" could not be deleted" << Qt::endl;
        return 1;
    }
    io.out << "deleted " << args[0] << '\n';
    return 0;
}

// Needs no installation: prints the stored form of the single argument, or gives the usage and
// exit 2 for any other count.
int runHash(const QStringList& args, cli::Io& io)
{
    if (args.size() != 1)
        return cli::usageError({QStringLiteral("inspect"), QStringLiteral("hash")}, io);
    io.out << TUser::PasswordHash(args.first()) << '\n';
    return 0;
}

// Prefix of the usage text of the commands that open an installation; inspect hash reads none and
// does not get it.
const QString kRootUsage = QStringLiteral("[--root DIR] ");

// registerCommand always returns true, so the && chain makes every call in turn during static
// initialisation and fills the table in this order; the variable only forces the calls.
const bool registered =
    cli::registerCommand({kUser, QStringLiteral("create")}, kRootUsage + QStringLiteral("NAME [--group N]"),
                         QStringLiteral("creates a user (in group N)"), runCreate)
    && cli::registerCommand({kUser, QStringLiteral("list")}, kRootUsage + QStringLiteral("[--group N]"),
                            QStringLiteral("display and file names of the users"), runList)
    && cli::registerCommand({kUser, QStringLiteral("show")}, kRootUsage + QStringLiteral("NAME"),
                            QStringLiteral("a user's names, group and figures"), runShow)
    && cli::registerCommand({kUser, QStringLiteral("rename")}, kRootUsage + QStringLiteral("OLD NEW"),
                            QStringLiteral("renames a user with all of its files"), runRename)
    && cli::registerCommand({kUser, QStringLiteral("delete")}, kRootUsage + QStringLiteral("NAME"),
                            QStringLiteral("deletes a user and all of its files"), runDelete)
    && cli::registerCommand({QStringLiteral("inspect"), QStringLiteral("hash")}, QStringLiteral("PASSWORD"),
                            QStringLiteral("the stored form of a password (RIPEMD-160, first 7 bytes)"), runHash);

} // namespace
