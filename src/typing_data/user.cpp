// Opening, creating and finding users.
#include "typing_data/user.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/shared_file.h"
#include "platform/stale_temporaries.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/transliterate.h"
#include "typing_data/word.h"
#include "typing_data/user_index.h"
#include "typing_data/user_rename.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryFile>
#include <cmath>
#include <unistd.h>

namespace typing_data {

namespace {

// Message indices passed to context_.texts.T for the errors reported below.
constexpr int kTextCannotOpenUser = 528;
constexpr int kTextOtherUsersFile = 1376;
constexpr int kTextNoUserFileName = 1377;
constexpr int kTextTestTimeUnit = 1390;

// Sharing mode of the settings file for each lock mode of CreateUser.
bool settingsModeOf(int lockMode, int* mode)
{
    // Only lock modes 0, 2 and 4 are accepted; any other makes open report an internal error
    // before it touches a file.
    switch (lockMode) {
    case 0: *mode = -1; return true;
    case 2: *mode = 2; return true;
    case 4: *mode = -3; return true;
    default: return false;
    }
}

// A user's settings file appears whole: its first content (the names it is
// found by) is written under a temporary name, private from the start, and
// only then given its name -- by link(), which fails when another program
// made the user meanwhile. A kill leaves at most the temporary, which the
// next creation of the user sweeps once it is a day old.
bool createUserFile(const QString& path, const QString& fileName, const QString& displayName)
{
    QString temp;
    {
        // The temporary lies beside the target in the same folder, so link() below can join the
        // two names.
        const QString pattern = path + QStringLiteral(".XXXXXX");
        QTemporaryFile reserve(pattern);
        // The file is kept when `reserve` goes out of scope at the end of this block, so only its
        // name is carried on.
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return false;
        temp = reserve.fileName();
        reserve.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    settings::TDynamicSettings first;
    // Each step must return 1 and Close() must return 2; the first failure leaves ok false, ends
    // the chain, and nothing is linked.
    bool ok = first.SetFileSettings(temp, -1) == 1 && first.LoadSetting() == 1
              && first.SetSetting(QStringLiteral("UserName"), fileName) == 1
              && first.SetSettingUnicode(QStringLiteral("UserName.Unicode"), displayName) == 1
              && first.DynamicFile.Close() == 2;
    // Unlike a rename, link() never replaces an existing file, so a user made meanwhile by another
    // program is left untouched and this call fails.
    ok = ok && ::link(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0;
    // Removed on success too, because the user's file keeps the content through its own link.
    QFile::remove(temp);
    return ok;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

TUser::TUser(const UserContext& context)
    : Results(std::make_unique<TResults>()), SpyedApps(std::make_unique<settings::TSpyedApps>()), context_(context)
{
}

TUser::~TUser()
{
    // The application list and its markers go first, then the group settings;
    // the settings file itself is written back by the base class.
    SpyedApps.reset();
    FGroupSettings.reset();
}

QString TUser::resolveUserFileName(const QString& puserName, const QString& fileext) const
{
    return context_.folders.dataPath + TransliterateToASCII(puserName) + fileext;
}

bool TUser::dataFolderExists() const { return QFileInfo(context_.folders.dataPath).isDir(); }

std::unique_ptr<TUser> TUser::CreateUser(const UserContext& context, const QString& pAnyUserName, int Groupid,
                                         int lockMode, bool pQuick, QString* error)
{
    auto user = std::make_unique<TUser>(context);
    // Any result but 1 from open discards the half-opened user; the reason is in *error when one
    // is given.
    if (user->open(pAnyUserName, Groupid, lockMode, pQuick, error) != 1)
        return nullptr;
    return user;
}

int TUser::open(const QString& pAnyUserName, int Groupid, int lockMode, bool pQuick, QString* error)
{
    ReachedKeyLevel = 0;
    QuickMode = pQuick;
    int mode = 0;
    if (!settingsModeOf(lockMode, &mode)) {
        setError(error, QStringLiteral("Internal lockmode error in user class"));
        return 0;
    }
    QString name = FormatUserNameUnicode(pAnyUserName);
    // An empty or all-control name opens the visitor; a name equal to visitorName() in any letter
    // case does too.
    if (name.isEmpty())
        name = visitorName();
    visitor_ = name.compare(visitorName(), Qt::CaseInsensitive) == 0;

    bool created = false;
    if (visitor_) {
        // The visitor's values live in memory only.
        userFileName = visitorName();
        if (SetFileSettings(QString(), -7) != 1 || LoadSetting() != 1) {
            setError(error, context_.texts.T(kTextCannotOpenUser));
            return 0;
        }
    } else {
        FinishInterruptedRenames(context_.folders);
        // The index may map the display name to another file name. Without an entry the
        // transliterated name is used, so "Ann!" becomes "Ann".
        QString base = GetIndexedUserFileName(context_.folders, Groupid, name);
        if (base.isEmpty())
            base = TransliterateToASCII(name);
        // The check comes after the index lookup, so a file name read from an index file is tested
        // as well.
        if (!IsSafeUserFileName(base)) {
            setError(error, context_.texts.T(kTextNoUserFileName));
            return 0;
        }
        userFileName = base;
        const QString file = platform::paths::resolve(userFile(QStringLiteral(".usr")));
        // userFileName then follows the name platform::paths::resolve returned for the file.
        userFileName = QFileInfo(file).completeBaseName();
        // Lock mode 4 never deletes or creates a file: an unfinished file is left as it is, and a
        // missing one fails below.
        if (lockMode != 4 && IsUnfinishedUserFile(file)) {
            // Left by a creation that was killed before it wrote anything:
            // not a user. Reported, then made anew.
            settings::LogError(kTextCannotOpenUser, QStringLiteral("The empty user file ") + file
                                                        + QStringLiteral(" of an interrupted creation was replaced"));
            QFile::remove(file);
        }
        if (!QFileInfo::exists(file)) {
            // Temporaries left by earlier killed creations are swept before a new one is made.
            platform::removeStaleTemporaries(file, platform::saveFileTemporarySuffix(), *context_.services.clock);
            if (lockMode == 4 || !createUserFile(file, userFileName, name)) {
                setError(error, context_.texts.T(kTextCannotOpenUser));
                return 0;
            }
            // Remembered so that the index entry is written only for a user made by this call.
            created = true;
        }
        if (SetFileSettings(file, mode) != 1 || LoadSetting() != 1) {
            setError(error, context_.texts.T(kTextCannotOpenUser));
            return 0;
        }
        // The file must belong to the user asked for: two display names can
        // share one file name.
        QString stored = GetSettingUnicode(QStringLiteral("UserName.Unicode"));
        // Older files may hold only the ASCII name.
        if (stored.isEmpty())
            stored = GetSettingSS(QStringLiteral("UserName"));
        // For example, take a file "Ann" whose stored name is "Ann". It is refused to "Ann!" when
        // there is no index entry, because both the display name and the ASCII name differ; the
        // error then ends with " Ann".
        if (!stored.isEmpty() && stored.compare(name, Qt::CaseInsensitive) != 0
            && GetSettingSS(QStringLiteral("UserName")).compare(name, Qt::CaseInsensitive) != 0) {
            setError(error, context_.texts.T(kTextOtherUsersFile) + u' ' + stored);
            DynamicFile.Close();
            return 0;
        }
    }

    if (lockMode != 4) {
        SetSetting(QStringLiteral("UserName"), visitor_ ? visitorName() : userFileName);
        // The stored display name is never overwritten here, so a file that already names its user
        // keeps that name.
        if (GetSettingSS(QStringLiteral("UserName.Unicode")).isEmpty())
            SetSettingUnicode(QStringLiteral("UserName.Unicode"), name);
    }

    DifficultKeySets& keys = context_.difficultKeys;
    keys.set(0).LoadUnicode(GetSettingSS(QStringLiteral("unicodediffkeys")));
    // A new TResults is made on each open, so results from an earlier load on this object are
    // dropped.
    Results = std::make_unique<TResults>();
    // The base is empty for the visitor, and moveTypedTextFile treats an empty base as nothing to
    // move.
    Results->TypedTextBase = visitor_ ? QString() : context_.folders.dataPath + userFileName;
    Results->Load(this);
    vKeyLevelGoing = 1;
    if (GetSettingSS(QStringLiteral("DateStarted")).isEmpty())
        writeFirstUseDefaults();

    if (!QuickMode && !visitor_) {
        // A failed statistics load fails the whole open, even though the settings file is already
        // open.
        if (LoadStatisticsFile(error) != 1)
            return 0;
        // The word lists are loaded once per user; this setting records that it happened.
        if (GetSettingSS(QStringLiteral("Top1000loaded")).isEmpty()) {
            loadTopWords();
            SetSetting(QStringLiteral("Top1000loaded"), 1);
        }
        loadApplications();
    } else if (visitor_) {
        // The visitor gets empty context-wide key sets and word data instead of loading any.
        keys.set(0).Clear();
        keys.set(1).Clear();
        context_.words.ClearData();
    }
    GroupSettingsReOpen();

    // The entry ties the new file name to the display name under this user's group, so later
    // lookups of that display name find this file.
    if (created && lockMode != 4)
        UpdateIndexEntry(context_.folders, userFileName, GetGroupID(), IndexEntry{userFileName, name});
    return 1;
}

void TUser::writeFirstUseDefaults()
{
    // now is a day number. Date.Created keeps only its whole days, so 45000.75 gives 45000, while
    // DateStarted is text in the system's short date format.
    const double now = context_.services.clock->now();
    const QDate today = platform::fromDayNumber(now).date();
    SetSetting(QStringLiteral("DateStarted"), QLocale::system().toString(today, QLocale::ShortFormat));
    SetSetting(QStringLiteral("Date.Created"), std::floor(now));
    SetSetting(QStringLiteral("NotifyWhenBreak"), 1);
    SetSetting(QStringLiteral("BreakTrackBar.position"), 8);
    SetSetting(QStringLiteral("InfoWinTop"), -1);
    SetSetting(QStringLiteral("InfoWinLeft"), -1);
    SetSetting(QStringLiteral("InfoWinWidth"), 295);
    SetSetting(QStringLiteral("InfoWinHeight"), 213);
    SetSetting(QStringLiteral("InfoWinVisible"), 1);
    SetSetting(QStringLiteral("AppListMode"), 1);
    SetSetting(QStringLiteral("AutoIncludeMode"), 1);
    SetSetting(QStringLiteral("NotifyWhenDifficulties"), 1);
    SetSetting(QStringLiteral("NotifyAfterPages"), 1);
    SetSetting(QStringLiteral("PagesTrackBar.position"), 2);
    SetSetting(QStringLiteral("WordCollLimit"), 1500);
}

void TUser::loadTopWords()
{
    TWord& words = context_.words;
    const QString top = platform::paths::resolve(context_.folders.programPath + QStringLiteral("top1000wordlist.txt"));
    // Both lists are optional: a missing file is skipped without an error.
    if (QFileInfo::exists(top))
        words.loadDefWordList(top, 1);
    const QString difficult = platform::paths::resolve(context_.folders.programPath + QStringLiteral("top100difficultwords.txt"));
    if (QFileInfo::exists(difficult))
        words.loadDefWordList(difficult, 2);
}

void TUser::loadApplications()
{
    const QString file = userFile(QStringLiteral(".SET"));
    // A readable list is used as it is. Otherwise the list is started anew with a single entry and
    // saved.
    if (SpyedApps->LoadApps(file))
        return;
    SpyedApps->freeApps();
    // The monitor's own entry: its typing is not observed and it is kept out
    // of the lists a user picks applications from.
    SpyedApps->add(0, QStringLiteral("TALLYHAWK.EXE"), QStringLiteral("Korvala Orbiton"), QString(), true);
    // Owner-only permissions are set only when the save reported 1.
    if (SpyedApps->SaveApps(file) == 1)
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TUser::ClearData()
{
    ReachedKeyLevel = 0;
    SetSetting(QStringLiteral("FileVersion"), 600);
    SetSetting(QStringLiteral("LargeFonts"), 0);
    SetSettingUnicode(QStringLiteral("TTestTime"), QStringLiteral("10 ") + context_.texts.T(kTextTestTimeUnit));
    settings::TDynamicSettings* policy = context_.settings.PolicySettings.get();
    // Sounds and DarkMode are copied only when policy settings exist; otherwise they keep their
    // values.
    if (policy) {
        SetSetting(QStringLiteral("Sounds"), policy->GetSettingSS(QStringLiteral("Sounds")));
        SetSetting(QStringLiteral("DarkMode"), policy->GetSettingSS(QStringLiteral("DarkMode")));
    }
}

std::unique_ptr<TUser> TUser::createNewUser(const UserContext& context, const QString& UserName, QString* error)
{
    // Uses group -1, lock mode 2 and full mode. An existing user of that name is opened, not
    // refused, and ClearData writes the same values over its settings.
    auto user = CreateUser(context, UserName, -1, 2, false, error);
    if (user)
        user->ClearData();
    return user;
}

std::unique_ptr<TUser> TUser::FindUser(const UserContext& context, const QString& UserName, bool pQuick, int GroupId,
                                       int lockMode, QString* error)
{
    const QString name = FormatUserNameUnicode(UserName);
    // Unlike CreateUser, this never finds the visitor or an empty name.
    if (name.isEmpty() || name.compare(visitorName(), Qt::CaseInsensitive) == 0) {
        setError(error, context.texts.T(kTextCannotOpenUser));
        return nullptr;
    }
    FinishInterruptedRenames(context.folders);
    QString base = GetIndexedUserFileName(context.folders, GroupId, name);
    if (base.isEmpty())
        base = TransliterateToASCII(name);
    const QString file = platform::paths::resolve(context.folders.dataPath + base + QStringLiteral(".usr"));
    // A missing or unfinished file is not found. *error is cleared to an empty string, which sets
    // this case apart from an open that failed with a message.
    if (!QFileInfo::exists(file) || IsUnfinishedUserFile(file)) {
        setError(error, QString());
        return nullptr;
    }
    return CreateUser(context, name, GroupId, lockMode, pQuick, error);
}

std::unique_ptr<TUser> TUser::CreatePreviewUser(const UserContext& context, const QString& pFileName, bool* locked)
{
    const QString name = QFileInfo(pFileName).fileName();
    // Only a bare file name is taken: "sub/x.usr" has a different fileName() and is refused, as is
    // any name holding "..".
    if (name.isEmpty() || name != pFileName || name.contains(QLatin1String("..")))
        return nullptr;
    const QString file = platform::paths::resolve(context.folders.dataPath + name);
    if (!QFileInfo(file).isFile())
        return nullptr;
    if (locked) {
        platform::SharedFile probe;
        *locked = probe.open(file, platform::FileAccess::ReadWrite, platform::FileShare::ShareAll)
                  != platform::OpenOutcome::Ok;
    }
    auto user = std::make_unique<TUser>(context);
    if (user->SetFileSettings(file, -3) != 1 || user->LoadSetting() != 1)
        return nullptr;
    user->userFileName = QFileInfo(file).completeBaseName();
    return user;
}

bool TUser::IsUnfinishedUserFile(const QString& usrPath)
{
    const QFileInfo info(usrPath);
    // Only an empty regular file, not reached through a symbolic link, can be unfinished.
    if (info.isSymLink() || !info.isFile() || info.size() != 0)
        return false;
    // An empty file that a program holds is being made right now.
    platform::SharedFile probe;
    // The exclusive open succeeds only when no program holds the file, so true means nobody is
    // still making it.
    return probe.open(usrPath, platform::FileAccess::Read, platform::FileShare::Exclusive) == platform::OpenOutcome::Ok;
}

bool TUser::IsUserLocked(const UserFolders& folders, const QString& UserName)
{
    FinishInterruptedRenames(folders);
    // Searched with group -1 and the name as given; only the transliteration fallback formats the
    // name first.
    QString base = GetIndexedUserFileName(folders, -1, UserName);
    if (base.isEmpty())
        base = TransliterateToASCII(FormatUserNameUnicode(UserName));
    const QString file = platform::paths::resolve(folders.dataPath + base + QStringLiteral(".usr"));
    if (!QFileInfo::exists(file))
        return false;
    platform::SharedFile probe;
    // Any failure of the exclusive open counts as locked, not only another program holding the
    // file.
    return probe.open(file, platform::FileAccess::Read, platform::FileShare::Exclusive) != platform::OpenOutcome::Ok;
}

QString TUser::getUserName() { return GetSettingSS(QStringLiteral("Username")); }

QString TUser::getUserNameUnicode()
{
    const QString name = GetSettingUnicode(QStringLiteral("UserName.Unicode"));
    // Falls back to the ASCII name for files without a display name.
    return name.isEmpty() ? getUserName() : name;
}

QString TUser::ResolveUnicodeFromASCII(const QString& asciiName) const
{
    int group = 0;
    QString display;
    const QString file = platform::paths::resolve(context_.folders.dataPath + asciiName + QStringLiteral(".usr"));
    // An unsafe name is never read as a path. An unsafe name, an unreadable file or an empty
    // display name all give asciiName back unchanged.
    if (IsSafeUserFileName(asciiName) && ReadUserIdentity(file, &group, &display) && !display.isEmpty())
        return display;
    return asciiName;
}

} // namespace typing_data
