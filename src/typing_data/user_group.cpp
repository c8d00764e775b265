/*
 * Opens, creates, lists, names and deletes user groups, each a settings file numbered n in the
 * program folder, with a user index of the same number in the data folder. Paths are resolved
 * against the files on disk ignoring case, so a group's file is found whatever its letter case.
 * Create opens or creates the file and fills in defaults the rest of the program reads. The static
 * list functions scan the program folder for group files named by a number. PermanentlyDestroy
 * closes the group's settings before deleting its files.
 */
#include "typing_data/user_group.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "settings/localize.h"
#include "toolbox/format.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace typing_data {

namespace {

constexpr int kTextCannotOpenGroup = 1887;
constexpr int kTextCannotOpenGroupHint = 1888;
constexpr int kTextDefaultGroupName = 1162;

// The existing spelling of `path` when one matches ignoring case, else `path`.
QString existing(const QString& path) { return platform::paths::resolve(path); }

} // namespace

TUserGroup::TUserGroup(const UserContext& context, int number) : context_(context), number_(number) {}

// Resolved against the disk ignoring case: a file "3.grp" is found for group 3.
QString TUserGroup::groupFilePath(const UserFolders& folders, int n)
{
    return existing(folders.programPath + QString::number(n) + QStringLiteral(".Grp"));
}

QString TUserGroup::indexFilePath(const UserFolders& folders, int n)
{
    return existing(folders.dataPath + QString::number(n) + QStringLiteral(".idxu"));
}

bool TUserGroup::groupExists(const UserFolders& folders, int n) { return QFileInfo::exists(groupFilePath(folders, n)); }

std::unique_ptr<TUserGroup> TUserGroup::Create(const UserContext& context, int n, int Mode, QString* error)
{
    auto group = std::make_unique<TUserGroup>(context, n);
    const QString file = groupFilePath(context.folders, n);
    int status = group->SetFileSettings(file, Mode);
    if (status != 1) {
        // The retry in mode 1 also changes Mode, so the naming check below treats the group as
        // just created.
        Mode = 1;
        status = group->SetFileSettings(file, Mode);
    }
    if (status != 1 || group->LoadSetting() != 1) {
        if (error)
            *error = context.texts.T(kTextCannotOpenGroup) + u' ' + file + u'\n'
                     + context.texts.T(kTextCannotOpenGroupHint);
        return nullptr;
    }
    // Only group 0 opened in mode 1, asked for or by the retry, gets the default name; other
    // nameless groups rely on GetName's fallback.
    if (n == 0 && Mode == 1 && group->GetSettingSS(QStringLiteral("Name")).isEmpty())
        group->SetSetting(QStringLiteral("Name"), context.texts.T(kTextDefaultGroupName));
    // A missing "Date" is filled with the current time as a fixed-point number.
    if (group->GetSettingSS(QStringLiteral("Date")).isEmpty())
        group->SetSetting(QStringLiteral("Date"), toolbox::FormatFixedReal(context.services.clock->now()));
    return group;
}

std::unique_ptr<TUserGroup> TUserGroup::CreateNew(const UserContext& context, QString* error)
{
    // The first free number from 1 up: with groups 1, 2 and 4 present, the new group is 3; group 0
    // is never chosen here.
    int n = 1;
    while (groupExists(context.folders, n))
        ++n;
    return Create(context, n, 1, error);
}

QStringList TUserGroup::GetGroupList(const UserFolders& folders)
{
    QStringList list;
    // The default group is listed even when no file exists for it yet.
    if (!groupExists(folders, 0))
        list << QStringLiteral("0");
    for (const QString& path : platform::paths::listFiles(folders.programPath, QStringLiteral("*.grp"))) {
        const QString base = QFileInfo(path).completeBaseName();
        bool ok = false;
        const int n = base.toInt(&ok);
        // The round trip rejects names that toInt accepts but that are not written as the plain
        // number: "007" gives 7, and "7" differs from "007", so it is skipped.
        if (ok && n >= 0 && QString::number(n) == base)
            list << base;
    }
    return list;
}

int TUserGroup::GetHighestGroupID(const UserFolders& folders)
{
    int highest = 0;
    // Entries come from GetGroupList and are plain numbers, so toInt succeeds; 0 when only the
    // default group exists.
    for (const QString& n : GetGroupList(folders))
        highest = std::max(highest, n.toInt());
    return highest;
}

QStringList TUserGroup::GetGroupNames(const UserContext& context, const QStringList& list, int Mode)
{
    QStringList names;
    for (const QString& n : list.isEmpty() ? GetGroupList(context.folders) : list) {
        // A group that cannot be opened or loaded still adds the default name, so the result has
        // one name per entry, in list order.
        TUserGroup group(context, n.toInt());
        if (group.SetFileSettings(groupFilePath(context.folders, n.toInt()), Mode) == 1 && group.LoadSetting() == 1)
            names << group.GetName();
        else
            names << context.texts.T(kTextDefaultGroupName);
    }
    return names;
}

QString TUserGroup::GetName()
{
    const QString name = GetSettingSS(QStringLiteral("Name"));
    return name.isEmpty() ? context_.texts.T(kTextDefaultGroupName) : name;
}

void TUserGroup::SetName(const QString& Value) { SetSetting(QStringLiteral("Name"), Value); }

int TUserGroup::PermanentlyDestroy()
{
    DynamicFile.Close();
    const QString file = groupFilePath(context_.folders, number_);
    // A group file already gone counts as removed; the index removals below do not affect the
    // result.
    const bool removed = !QFileInfo::exists(file) || QFile::remove(file);
    // Without its group the index would keep offering users of a group that is gone.
    QFile::remove(indexFilePath(context_.folders, number_));
    // The older ".idx" index goes too; a failure to remove either index is ignored.
    QFile::remove(existing(context_.folders.dataPath + QString::number(number_) + QStringLiteral(".idx")));
    return removed ? 1 : 0;
}

} // namespace typing_data
