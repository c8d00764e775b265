// Saving, renaming and deleting users and their companion files.
#include "typing_data/user.h"

#include "fileio/rec_file.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "settings/localize.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/statistics_file.h"
#include "typing_data/transliterate.h"
#include "typing_data/word.h"
#include "typing_data/user_index.h"
#include "typing_data/word_scrambler.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

namespace typing_data {

namespace {

constexpr int kTextProductName = 1;
constexpr int kTextDataFolderMissing = 1391;

// The companion files that follow the settings file when a user is renamed
// or deleted (typed-text files ".TT" + n are handled apart).
const QStringList kCompanions = {QStringLiteral(".SET"), QStringLiteral(".DTA"), QStringLiteral(".json")};

// A statistics file being written: its bytes go to a temporary file that
// replaces the old one only when closed after a complete, synced write.
class StatisticsWriter : public fileio::TRecFile {
public:
    void abandon() { markWriteFailed(); }
};

void showSaveProblem(const UserContext& context, const QString& text)
{
    context.services.dialogs->messageBox(text, context.texts.T(kTextProductName));
}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The typed-text files of a user: base + ".TT" + record number.
QStringList typedTextFiles(const QString& folder, const QString& base)
{
    QStringList files;
    const QString prefix = base + QStringLiteral(".TT");
    for (const QString& name : platform::paths::listFiles(folder, prefix + u'*')) {
        bool isNumber = false;
        name.mid(prefix.size()).toUInt(&isNumber);
        if (isNumber)
            files << name;
    }
    return files;
}

bool removeIfThere(const QString& path) { return !QFileInfo::exists(path) || QFile::remove(path); }

} // namespace

int TUser::LoadStatisticsFile(QString* error)
{
    DifficultKeySets& keys = context_.difficultKeys;
    TWord& words = context_.words;
    const QString path = platform::paths::resolve(userFile(QStringLiteral(".DTA")));
    if (!QFileInfo::exists(path)) {
        keys.set(0).Clear();
        keys.set(1).Clear();
        words.ClearData();
        return 1;
    }
    fileio::TRecFile file;
    int status = file.Open(path, fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll);
    if (status == 1) {
        const bool collect = !GetSettingBo(QStringLiteral("DoNotCollectWords"));
        const QByteArray seed = wordKeySeed(wordKeyName(userFile(QStringLiteral(".DTA"))));
        status = LoadStatistics(file, {&keys, collect ? &words : nullptr, seed, 0});
        file.Close();
    }
    if (status < 0) {
        if (error)
            *error = QStringLiteral("File error in LoadStatistics: ") + QString::number(status);
        return status;
    }
    return 1;
}

namespace {

// `path` is where the file goes; `keyName` the name its words are keyed by
// (the name the user's files are formed with, whatever case the disk has).
int writeStatistics(const UserContext& context, const QString& path, const QString& keyName, bool collectWords, int wordLimit)
{
    StatisticsWriter file;
    int status = file.Open(path, fileio::TRecFile::Create, fileio::TRecFile::ReadWriteExclusive);
    if (status != 1)
        return status;
    // The temporary file becomes the statistics file: private from the start.
    if (::fchmod(file.FileHandle.handle(), 0600) != 0) {
        file.abandon();
        file.Close();
        return fileio::FileStatus::WriteFailed;
    }
    StatisticsBlocks blocks{&context.difficultKeys, collectWords ? &context.words : nullptr, wordKeySeed(wordKeyName(keyName)),
                            wordLimit};
    status = SaveStatistics(file, blocks);
    if (status != 1)
        file.abandon();
    const int closed = file.Close();
    if (status == 1 && closed != fileio::FileStatus::Closed)
        status = closed;
    return status;
}

} // namespace

int TUser::SaveStatisticsFile()
{
    if (visitor_)
        return 1;
    return writeStatistics(context_, platform::paths::resolve(userFile(QStringLiteral(".DTA"))), userFile(QStringLiteral(".DTA")),
                           !GetSettingBo(QStringLiteral("DoNotCollectWords")),
                           GetSettingIn(QStringLiteral("WordCollLimit")));
}

int TUser::updateToDatabase()
{
    if (released_)
        return 0;
    if (!dataFolderExists()) {
        showSaveProblem(context_, context_.texts.T(kTextDataFolderMissing));
        return 0;
    }
    if (visitor_)
        return 1;
    bool ok = Results->Save(this) == 1;
    SetSetting(QStringLiteral("unicodediffkeys"), context_.difficultKeys.set(0).SaveUnicode());
    ok = SaveSettings() == 1 && ok;
    if (QuickMode)
        return ok ? 1 : 0;
    const int status = SaveStatisticsFile();
    if (status != 1) {
        showSaveProblem(context_, QStringLiteral("File error in SaveStatistics: ") + QString::number(status));
        return 0;
    }
    return ok ? 1 : 0;
}

int TUser::RenameUser(const QString& NewName)
{
    const QString name = FormatUserNameUnicode(NewName);
    if (released_ || visitor_ || name.isEmpty() || name.compare(visitorName(), Qt::CaseInsensitive) == 0)
        return 0;
    const QString newBase = TransliterateToASCII(name);
    if (!IsSafeUserFileName(newBase))
        return 0;
    const QString oldBase = userFileName;
    const bool sameFile = newBase.compare(oldBase, Qt::CaseInsensitive) == 0;
    const QString oldUsr = platform::paths::resolve(userFile(QStringLiteral(".usr")));
    const QString newUsr = platform::paths::resolve(context_.folders.dataPath + newBase + QStringLiteral(".usr"));
    if (!sameFile && QFileInfo::exists(newUsr))
        return 0;

    const QString oldAscii = GetSettingSS(QStringLiteral("UserName"));
    const QString oldUnicode = GetSettingSS(QStringLiteral("UserName.Unicode"));
    SetSetting(QStringLiteral("UserName"), sameFile ? oldBase : newBase);
    SetSettingUnicode(QStringLiteral("UserName.Unicode"), name);
    const int group = GetGroupID();
    const bool collectWords = !GetSettingBo(QStringLiteral("DoNotCollectWords"));
    const int wordLimit = GetSettingIn(QStringLiteral("WordCollLimit"));
    if (updateToDatabase() != 1 || DynamicFile.Close() != 2)
        return 0;
    released_ = true;

    if (sameFile) {
        // Only letter case changed: the files keep their names (they are
        // looked up ignoring case); the index shows the new display name.
        UpdateIndexEntry(context_.folders, oldBase, group, IndexEntry{oldBase, name});
        return 1;
    }

    const QString newUsrPath = context_.folders.dataPath + newBase + QStringLiteral(".usr");
    if (!renameOver(oldUsr, newUsrPath)) {
        // The file keeps its old name, so it must keep the names it is found by.
        settings::TDynamicSettings back;
        if (back.SetFileSettings(oldUsr, -1) == 1 && back.LoadSetting() == 1) {
            back.SetSetting(QStringLiteral("UserName"), oldAscii);
            back.SetSetting(QStringLiteral("UserName.Unicode"), oldUnicode);
            back.DynamicFile.Close();
        }
        return 0;
    }
    bool ok = true;
    for (const QString& ext : kCompanions) {
        const QString from = platform::paths::resolve(context_.folders.dataPath + oldBase + ext);
        const QString to = context_.folders.dataPath + newBase + ext;
        // A left-over file of an earlier user of the new name must not be taken over.
        ok = removeIfThere(platform::paths::resolve(to)) && ok;
        if (QFileInfo::exists(from))
            ok = renameOver(from, to) && ok;
    }
    for (const QString& stale : typedTextFiles(context_.folders.dataPath, newBase))
        ok = QFile::remove(context_.folders.dataPath + stale) && ok;
    for (const QString& typed : typedTextFiles(context_.folders.dataPath, oldBase))
        ok = renameOver(context_.folders.dataPath + typed, context_.folders.dataPath + newBase + typed.mid(oldBase.size())) && ok;
    userFileName = newBase;
    // The word ring is scrambled with a key taken from the statistics file's
    // name, so the moved file is written again under its new name.
    const QString newDta = context_.folders.dataPath + newBase + QStringLiteral(".DTA");
    if (!QuickMode && QFileInfo::exists(newDta))
        ok = writeStatistics(context_, newDta, newDta, collectWords, wordLimit) == 1 && ok;
    ok = UpdateIndexEntry(context_.folders, oldBase, group, IndexEntry{newBase, name}) && ok;
    return 1;
}

bool TUser::DestroyPermanently(std::unique_ptr<TUser> user)
{
    if (!user)
        return false;
    if (user->visitor_)
        return true;
    const UserFolders folders = user->context_.folders;
    const QString base = user->userFileName;
    // Nothing of the user is written back: the files go.
    user->DynamicFile.Clear();
    user->DynamicFile.Close();
    user.reset();
    bool ok = removeIfThere(platform::paths::resolve(folders.dataPath + base + QStringLiteral(".usr")));
    for (const QString& ext : QStringList{QStringLiteral(".json"), QStringLiteral(".DTA"), QStringLiteral(".SET")})
        ok = removeIfThere(platform::paths::resolve(folders.dataPath + base + ext)) && ok;
    for (const QString& typed : typedTextFiles(folders.dataPath, base))
        ok = QFile::remove(folders.dataPath + typed) && ok;
    ok = RemoveFromIndexes(folders, base) && ok;
    return ok;
}

} // namespace typing_data
