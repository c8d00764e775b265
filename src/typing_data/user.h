#pragma once
// TUser: one user (student) of the product. The user is a settings file
// user + ".usr" in the data folder plus companion files of the same name:
// ".DTA" (difficult keys and words), ".SET" (monitored applications), ".json"
// (further data of the tutor) and ".TT" + n (typed text of test results).
//
// While the object lives it holds the settings file open in the sharing mode
// chosen at opening, so a second program opening the same user exclusively
// fails. The visitor ("Visitor%%", used when no name is given) lives in
// memory only: nothing of it is ever read from or written to disk.
//
// Operations that could not go on return a failure (none, 0 or false) with a
// message in the `error` argument; nothing throws.
#include "settings/dynamic_settings.h"
#include "settings/spyed_apps.h"
#include "typing_data/results.h"
#include "typing_data/user_context.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace typing_data {

class TKeyDataExt;

class TUser : public settings::TDynamicSettings {
public:
    static QString visitorName() { return QStringLiteral("Visitor%%"); }

    explicit TUser(const UserContext& context);
    ~TUser() override;

    // --- construction ------------------------------------------------------

    // Opens the user, creating its settings file when missing. lockMode 0
    // holds the file exclusively, 2 lets others read, 4 opens it read-only
    // and leaves the stored names untouched.
    static std::unique_ptr<TUser> CreateUser(const UserContext& context, const QString& pAnyUserName, int Groupid,
                                             int lockMode, bool pQuick, QString* error = nullptr);
    // CreateUser(name, -1, 2, false) and ClearData.
    static std::unique_ptr<TUser> createNewUser(const UserContext& context, const QString& UserName,
                                                QString* error = nullptr);
    // The opened user, or none when its ".usr" file does not exist.
    static std::unique_ptr<TUser> FindUser(const UserContext& context, const QString& UserName, bool pQuick,
                                           int GroupId, int lockMode, QString* error = nullptr);
    // A read-only view of an existing user file of the data folder (file
    // name with extension), without any of the loading of CreateUser. With
    // `locked`, it tells whether the file could not be opened for writing.
    static std::unique_ptr<TUser> CreatePreviewUser(const UserContext& context, const QString& pFileName,
                                                    bool* locked = nullptr);
    // The user's ".usr" file exists and cannot be opened for exclusive reading.
    // An empty ".usr" that no program holds: what a creation killed before
    // its first write left. It is no user; the next creation replaces it.
    static bool IsUnfinishedUserFile(const QString& usrPath);
    static bool IsUserLocked(const UserFolders& folders, const QString& UserName);

    // Deletes the user's ".usr", ".json", ".DTA", ".SET" and ".TT" files and
    // its index line, then the object. True when every file is gone.
    static bool DestroyPermanently(std::unique_ptr<TUser> user);

    // Renames the user's display name and files. 1 done, 0 refused or failed.
    // The settings file is released: the object must not be used afterwards.
    int RenameUser(const QString& NewName);

    // New users' values.
    void ClearData();

    // --- names and files ---------------------------------------------------

    QString getUserName();          // "Username"
    QString getUserNameUnicode();   // "UserName.Unicode", else "Username"
    bool isVisitor() const { return visitor_; }
    // Data folder + transliterated name + extension.
    QString resolveUserFileName(const QString& puserName, const QString& fileext) const;
    // Data folder + this user's file name + extension.
    QString userFile(const QString& fileext) const { return context_.folders.dataPath + userFileName + fileext; }
    // The display name stored in that user's file, else `asciiName`.
    QString ResolveUnicodeFromASCII(const QString& asciiName) const;
    const UserFolders& folders() const { return context_.folders; }
    const UserContext& context() const { return context_; }

    // --- saving ------------------------------------------------------------

    // 1, or 0 when the data folder is missing or something could not be
    // written (the visitor returns 1 without saving).
    virtual int updateToDatabase();
    // Writes the statistics file: the old one is replaced only by a complete new one.
    int SaveStatisticsFile();
    // Reads the statistics file into the difficult keys and the word ring; 1,
    // 1 without a file (everything cleared), or the file's failure status.
    int LoadStatisticsFile(QString* error = nullptr);

    // --- settings with group and policy ------------------------------------

    bool isSettingLocked(const QString& Key);
    virtual QString GetGSettingSS(const QString& Key, int Mode = 0);
    virtual int GetGSettingIn(const QString& Key, int Mode = 0);
    virtual bool GetGSettingBo(const QString& Key, int Mode = 0);
    virtual double GetGSettingSi(const QString& Key, int Mode = 0);
    virtual QStringList GetGSettingSL(const QString& Key, int Mode = 0);
    // Empty with an error message when group settings exist but no policy settings do.
    QString GetGSettingAny(const QString& Key, int Mode, bool Zero, QString* error = nullptr);

    int GetGroupID();
    void SetGroupID(int Value);
    QString GetGroupName();
    void GroupSettingsReOpen();
    settings::TDynamicSettings* groupSettings() const { return FGroupSettings.get(); }

    // --- key levels ----------------------------------------------------------

    int AddKeyLevel(const QString& pKeys);
    QString NewKeys(int pKeyLevel) const;
    QString StudiedKeys(int level) const;
    // The keys of levels 1 to `level` of `levels`; a notice text when there
    // are no levels at all.
    static QString StudiedKeysOf(const QStringList& levels, int level, const settings::TLocalize& texts);
    void DeleteKeyLevels() { KeyLevelList.clear(); }
    void ResetKeyLevel() { vKeyLevelGoing = 1; }
    void SetKeyLevelGoing(int aLevel);
    int KeyLevelGoing() const { return vKeyLevelGoing; }

    // --- other ---------------------------------------------------------------

    // Loads the layout file `keyboardFile` (the program settings' choice) from
    // the keyboard folder into a new layout object that becomes the program's
    // current layout and this user's KeyData; unless the policy sets
    // "DisableWindowsLayouts" its system layout is activated (not forced).
    // 1; else error -500 has been reported and the previous layout stays.
    int LoadDefaultKeyboard(const QString& keyboardFile = QStringLiteral("qwerty.kbd"));
    bool getDiffKeys(int key);
    QString GetSpeedUnit();
    int ConvertSpeedValue(double cpsValue);
    QString TimeStudiedString();
    QString TimeStudiedCompactString();
    QString TimeStudiedFull();
    static QString getComputerName();
    // The autostart entry "Orbitonia" for `theExe`, when the workstation
    // settings ask for it ("LaunchAtStartup." + login name); removed otherwise.
    static bool MakeAutoStartable(const settings::KVSettings& settings, const QString& theExe);
    static bool RemoveAutoStartable();
    bool verifyPassword(const QString& pPassword);
    void setPassword(const QString& pPassword);
    // The stored form of a password: the first 7 bytes of its RIPEMD-160
    // digest as 14 upper-case hexadecimal digits.
    static QString PasswordHash(const QString& pPassword);

    // --- state ---------------------------------------------------------------

    QString userFileName;       // the file name without folder or extension
    bool QuickMode = false;     // leave the statistics and application files alone
    std::unique_ptr<settings::TDynamicSettings> FGroupSettings;
    std::unique_ptr<TResults> Results;
    std::unique_ptr<settings::TSpyedApps> SpyedApps;
    QString alternativeKeyboard;
    int ReachedKeyLevel = 0;
    bool skipwelcome = false;
    QStringList KeyLevelList;
    int vKeyLevelGoing = 1;
    // The layout that HOMEROW, SEMICOLON and SCAN: levels read; none: nothing is added for them.
    TKeyDataExt* KeyData = nullptr;

private:
    int open(const QString& name, int Groupid, int lockMode, bool quick, QString* error);
    void writeFirstUseDefaults();
    void loadTopWords();
    void loadApplications();
    bool dataFolderExists() const;

    UserContext context_;
    bool visitor_ = false;
    bool released_ = false;
};

} // namespace typing_data
