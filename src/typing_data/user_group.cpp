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

TUserGroup::TUserGroup(const UserFolders& folders, int number) : folders_(folders), number_(number) {}

QString TUserGroup::groupFilePath(const UserFolders& folders, int n)
{
    return existing(folders.programPath + QString::number(n) + QStringLiteral(".Grp"));
}

QString TUserGroup::indexFilePath(const UserFolders& folders, int n)
{
    return existing(folders.dataPath + QString::number(n) + QStringLiteral(".idxu"));
}

bool TUserGroup::groupExists(const UserFolders& folders, int n) { return QFileInfo::exists(groupFilePath(folders, n)); }

std::unique_ptr<TUserGroup> TUserGroup::Create(const UserFolders& folders, int n, int Mode, QString* error)
{
    auto group = std::make_unique<TUserGroup>(folders, n);
    const QString file = groupFilePath(folders, n);
    int status = group->SetFileSettings(file, Mode);
    if (status != 1) {
        Mode = 1;
        status = group->SetFileSettings(file, Mode);
    }
    if (status != 1 || group->LoadSetting() != 1) {
        if (error)
            *error = settings::localize().T(kTextCannotOpenGroup) + u' ' + file + u'\n'
                     + settings::localize().T(kTextCannotOpenGroupHint);
        return nullptr;
    }
    if (n == 0 && Mode == 1 && group->GetSettingSS(QStringLiteral("Name")).isEmpty())
        group->SetSetting(QStringLiteral("Name"), settings::localize().T(kTextDefaultGroupName));
    if (group->GetSettingSS(QStringLiteral("Date")).isEmpty())
        group->SetSetting(QStringLiteral("Date"), toolbox::FormatFixedReal(platform::clock().now()));
    return group;
}

std::unique_ptr<TUserGroup> TUserGroup::CreateNew(const UserFolders& folders, QString* error)
{
    int n = 1;
    while (groupExists(folders, n))
        ++n;
    return Create(folders, n, 1, error);
}

QStringList TUserGroup::GetGroupList(const UserFolders& folders)
{
    QStringList list;
    if (!groupExists(folders, 0))
        list << QStringLiteral("0");
    for (const QString& path : platform::paths::listFiles(folders.programPath, QStringLiteral("*.grp"))) {
        const QString base = QFileInfo(path).completeBaseName();
        bool ok = false;
        const int n = base.toInt(&ok);
        if (ok && n >= 0 && QString::number(n) == base)
            list << base;
    }
    return list;
}

int TUserGroup::GetHighestGroupID(const UserFolders& folders)
{
    int highest = 0;
    for (const QString& n : GetGroupList(folders))
        highest = std::max(highest, n.toInt());
    return highest;
}

QStringList TUserGroup::GetGroupNames(const UserFolders& folders, const QStringList& list, int Mode)
{
    QStringList names;
    for (const QString& n : list.isEmpty() ? GetGroupList(folders) : list) {
        TUserGroup group(folders, n.toInt());
        if (group.SetFileSettings(groupFilePath(folders, n.toInt()), Mode) == 1 && group.LoadSetting() == 1)
            names << group.GetName();
        else
            names << settings::localize().T(kTextDefaultGroupName);
    }
    return names;
}

QString TUserGroup::GetName()
{
    const QString name = GetSettingSS(QStringLiteral("Name"));
    return name.isEmpty() ? settings::localize().T(kTextDefaultGroupName) : name;
}

void TUserGroup::SetName(const QString& Value) { SetSetting(QStringLiteral("Name"), Value); }

int TUserGroup::PermanentlyDestroy()
{
    DynamicFile.Close();
    const QString file = groupFilePath(folders_, number_);
    const bool removed = !QFileInfo::exists(file) || QFile::remove(file);
    // Without its group the index would keep offering users of a group that is gone.
    QFile::remove(indexFilePath(folders_, number_));
    QFile::remove(existing(folders_.dataPath + QString::number(number_) + QStringLiteral(".idx")));
    return removed ? 1 : 0;
}

} // namespace typing_data
