// Saving, renaming and deleting users and their companion files.
#include "typing_data/user.h"

#include "fileio/rec_file.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/shared_file.h"
#include "settings/localize.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/statistics_file.h"
#include "typing_data/transliterate.h"
#include "typing_data/word.h"
#include "typing_data/user_index.h"
#include "typing_data/user_rename.h"
#include "typing_data/word_scrambler.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

namespace typing_data {

namespace {

constexpr int kTextProductName = 1;
constexpr int kTextDataFolderMissing = 1391;

// A statistics file being written: its bytes go to a temporary file that
// replaces the old one only when closed after a complete, synced write.
// The same figures again leave the file as it was.
class StatisticsWriter : public fileio::TRecFile {
public:
    void abandon() { markWriteFailed(); }
    void keepWhenUnchanged() { keepUnchangedTarget(); }
};

void showSaveProblem(const UserContext& context, const QString& text)
{
    context.services.dialogs->messageBox(text, context.texts.T(kTextProductName));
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
    file.keepWhenUnchanged();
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
    const QString newUsr = platform::paths::resolve(context_.folders.dataPath + newBase + QStringLiteral(".usr"));
    if (!sameFile && QFileInfo::exists(newUsr))
        return 0;

    const int group = GetGroupID();
    if (sameFile) {
        // Only letter case changed: the files keep their names (they are
        // looked up ignoring case); the index shows the new display name.
        SetSettingUnicode(QStringLiteral("UserName.Unicode"), name);
        if (updateToDatabase() != 1 || DynamicFile.Close() != 2)
            return 0;
        released_ = true;
        UpdateIndexEntry(context_.folders, oldBase, group, IndexEntry{oldBase, name});
        return 1;
    }

    // Everything is saved under the old names first; the journal then takes
    // the user from the old files to the new ones (user_rename.h).
    const RenameRecord record{oldBase, newBase, name, group};
    const bool collectWords = !GetSettingBo(QStringLiteral("DoNotCollectWords"));
    const int wordLimit = GetSettingIn(QStringLiteral("WordCollLimit"));
    if (updateToDatabase() != 1 || DynamicFile.Close() != 2)
        return 0;
    released_ = true;
    platform::SharedFile held;
    if (!beginRename(context_.folders, record, held))
        return 0;
    // The word ring is scrambled with a key taken from the statistics file's
    // name, so the new file is written under its new name before anything
    // moves; a left-over file of an earlier user of the new name goes with it.
    const QString oldDta = platform::paths::resolve(context_.folders.dataPath + oldBase + QStringLiteral(".DTA"));
    const QString newDta = context_.folders.dataPath + newBase + QStringLiteral(".DTA");
    bool ok = true;
    for (const QString& ext : QStringList{QStringLiteral(".SET"), QStringLiteral(".json")})
        ok = removeIfThere(platform::paths::resolve(context_.folders.dataPath + newBase + ext)) && ok;
    for (const QString& stale : typedTextFiles(context_.folders.dataPath, newBase))
        ok = QFile::remove(context_.folders.dataPath + stale) && ok;
    if (QFileInfo::exists(oldDta)) {
        // Without the statistics loaded (quick mode) the old file moves as it is.
        ok = (QuickMode ? removeIfThere(platform::paths::resolve(newDta))
                        : writeStatistics(context_, newDta, newDta, collectWords, wordLimit) == 1)
             && ok;
    } else {
        ok = removeIfThere(platform::paths::resolve(newDta)) && ok;
    }
    if (!ok) {
        // Nothing has moved: the journal rolls back.
        held.close();
        FinishInterruptedRenames(context_.folders);
        return 0;
    }
    if (!completeRename(context_.folders, record, &held))
        return 0;   // the record stays; the next program finishes the rename
    userFileName = newBase;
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
