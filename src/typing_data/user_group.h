#pragma once
// TUserGroup: a group of users, kept as the settings file n + ".Grp" in the
// program folder (n is the group number, 0 the default group). Its values can
// supply or lock settings for all of its users.
#include "settings/dynamic_settings.h"
#include "typing_data/user_context.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace typing_data {

class TUserGroup : public settings::TDynamicSettings {
public:
    TUserGroup(const UserContext& context, int number);

    // Opens n + ".Grp" in `Mode`, retrying in mode 1 (create). None when both
    // fail; `error` then holds language text 1887, the file name, a line break
    // and text 1888. Group 0 created without a name is named text 1162; a
    // missing "Date" is set to now.
    static std::unique_ptr<TUserGroup> Create(const UserContext& context, int n, int Mode, QString* error = nullptr);
    // A new group with the lowest free number from 1 up.
    static std::unique_ptr<TUserGroup> CreateNew(const UserContext& context, QString* error = nullptr);

    // "0" first when "0.grp" does not exist, then the number of every "*.grp"
    // file of the program folder (files not named by a number are skipped).
    static QStringList GetGroupList(const UserFolders& folders);
    static int GetHighestGroupID(const UserFolders& folders);
    // The names of the groups in `list` (all groups when empty), read in `Mode`.
    static QStringList GetGroupNames(const UserContext& context, const QStringList& list, int Mode);
    static QString groupFilePath(const UserFolders& folders, int n);
    static QString indexFilePath(const UserFolders& folders, int n);
    static bool groupExists(const UserFolders& folders, int n);

    int number() const { return number_; }
    // "Name", or language text 1162 when empty.
    QString GetName();
    void SetName(const QString& Value);

    // Closes the group and deletes its ".Grp" file and its user indexes
    // (".idxu", and the older ".idx"). 1 when the group file is gone, else 0.
    int PermanentlyDestroy();

private:
    UserContext context_;
    int number_;
};

} // namespace typing_data
