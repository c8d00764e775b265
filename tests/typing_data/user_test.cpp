// Users: names and file names, creating, finding, saving, renaming and
// deleting in a temporary installation, the lock test and private files.
#include "user_fixture.h"

#include "typing_data/transliterate.h"
#include "typing_data/user_index.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <map>
#include <sys/resource.h>

using typing_data::TUser;
using user_test::UserTest;

namespace {

// The cases show Å and Ö kept, Æ, ø, Œ and CJK written as u plus four hex digits, and ß, æ and œ
// spelled out. Path characters are dropped and the name is trimmed. A name with nothing left
// becomes "User_" plus the tick count in eight hex digits, so 0x1A2B gives User_00001A2B.
TEST(UserNames, Transliteration)
{
    // The fake clock is installed through ScopedServices so that the fallback name is predictable.
    platform::FakeClock clock;
    clock.setTickCount(0x1A2B);
    platform::ScopedServices services;
    services->clock = &clock;
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral(u"Åsa Öberg"), QStringLiteral(u"Åsa Öberg")},
        {QStringLiteral(u"Æble"), QStringLiteral("u00C6ble")},
        {QStringLiteral(u"Bjørn"), QStringLiteral("Bju00F8rn")},
        {QStringLiteral(u"Çedilla ñu"), QStringLiteral("cedilla nu")},
        {QStringLiteral(u"Straße"), QStringLiteral("Strasse")},
        {QStringLiteral(u"æ œ Œ"), QStringLiteral("ae oe u0152")},
        {QStringLiteral(u"日本"), QStringLiteral("u65E5u672C")},
        {QStringLiteral("../a/b\\c:d_e"), QStringLiteral("abcde")},
        {QStringLiteral("  Mary-Ann  "), QStringLiteral("Mary-Ann")},
        {QStringLiteral("!!!"), QStringLiteral("User_00001A2B")},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(typing_data::TransliterateToASCII(name), file) << name.toStdString();
}

TEST(UserNames, DisplayNamesLoseControlCharactersAndDoubleSpaces)
{
    // Tabs, control characters and line breaks are removed, runs of spaces collapse to one, and
    // both ends are trimmed.
    EXPECT_EQ(typing_data::FormatUserNameUnicode(QStringLiteral("  Ann \t\x01  Lee\r\n ")), QStringLiteral("Ann Lee"));
    // DEL (0x7F) and U+0085 count as control characters too.
    EXPECT_EQ(typing_data::FormatUserNameUnicode(QStringLiteral("A\x7f\u0085B")), QStringLiteral("AB"));
}

TEST(UserNames, SafeFileNames)
{
    // Empty or blank names, "..", any ".." inside a name, either slash and control characters are
    // all refused.
    for (const char* bad : {"", " ", "..", "../x", "a/b", "a\\b", "x..y", "a\x01"})
        EXPECT_FALSE(typing_data::IsSafeUserFileName(QString::fromLatin1(bad))) << bad;
    for (const char* good : {"Bob", "Mary-Ann", "User_00001A2B", "u00C6ble"})
        EXPECT_TRUE(typing_data::IsSafeUserFileName(QString::fromLatin1(good))) << good;
}

TEST_F(UserTest, CreateSaveAndFindAgain)
{
    {
        auto user = create(QStringLiteral(u"Åsa  Berg"));
        ASSERT_TRUE(user);
        // The double space collapses, so the file name has a single space.
        EXPECT_EQ(user->userFileName, QStringLiteral(u"Åsa Berg"));
        user->SetSetting(QStringLiteral("Colour"), QStringLiteral("blue"));
        EXPECT_EQ(user->updateToDatabase(), 1);
    }
    // updateToDatabase leaves all three files, .usr, .DTA and .SET, on disk.
    for (const QString ext : {".usr", ".DTA", ".SET"})
        EXPECT_TRUE(dir.exists(QStringLiteral(u"Åsa Berg") + ext)) << ext.toStdString();
    EXPECT_EQ(QString::fromUtf8(dir.read(QStringLiteral("0.idxu"))), QStringLiteral(u"Åsa Berg=Åsa Berg\r\n"));

    QString error;
    auto again = TUser::FindUser(users(), QStringLiteral(u"åsa berg"), false, -1, 2, &error);
    ASSERT_TRUE(again) << error.toStdString();
    EXPECT_EQ(again->getUserNameUnicode(), QStringLiteral(u"Åsa Berg"));
    EXPECT_EQ(again->GetSettingSS(QStringLiteral("Colour")), QStringLiteral("blue"));
    // WordCollLimit and FileVersion were never set, so these values come from the defaults on
    // reading.
    EXPECT_EQ(again->GetSettingIn(QStringLiteral("WordCollLimit")), 1500);
    EXPECT_EQ(again->GetSettingIn(QStringLiteral("FileVersion")), 600);
    EXPECT_FALSE(TUser::FindUser(users(), QStringLiteral("Nobody"), false, -1, 2));
}

// What the editor does at every start -- find its user and write it back --
// leaves the user's files alone when nothing in them changed: no write, so
// no new time stamp, no new inode and no leftover temporary.
TEST_F(UserTest, OpeningAndSavingWithoutChangesLeavesTheFilesAlone)
{
    {
        auto user = create(QStringLiteral("Pia"));
        ASSERT_TRUE(user);
        typing_data::TResultItem result;
        result.IDFormat = QStringLiteral("NAME");
        result.IDName = QStringLiteral("bubbles");
        result.DataFormat = QStringLiteral("GAME");
        result.Score = 40;
        // AddResult returns 0 here, and the result gives the .DTA real content to compare.
        ASSERT_EQ(user->Results->AddResult(result), 0);
        ASSERT_EQ(user->updateToDatabase(), 1);
    }
    const QStringList files = dataFiles();
    // Both files are backdated, so any rewrite would show up as a new modification time.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1000000000);
    struct Before {
        QByteArray bytes;
        ino_t inode;
    };
    std::map<QString, Before> before;
    for (const QString name : {"Pia.usr", "Pia.DTA"}) {
        QFile f(dir.file(name));
        // The file is opened for writing because setting its time needs an open handle.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.file(name)).constData(), &st), 0);
        // Bytes and inode are recorded: a write through a temporary file renamed over the old one
        // would change the inode even if the bytes matched.
        before[name] = Before{dir.read(name), st.st_ino};
    }
    for (int round = 0; round < 2; ++round) {
        QString error;
        auto user = TUser::FindUser(users(), QStringLiteral("Pia"), false, -1, 2, &error);
        ASSERT_TRUE(user) << error.toStdString();
        EXPECT_EQ(user->Results->count(), 1);
        EXPECT_EQ(user->updateToDatabase(), 1);
    }
    // The same file names afterwards means no temporary file was left behind.
    EXPECT_EQ(dataFiles(), files);
    for (const auto& [name, was] : before) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(dir.file(name)).constData(), &st), 0);
        EXPECT_EQ(st.st_ino, was.inode) << name.toStdString();
        EXPECT_EQ(QFileInfo(dir.file(name)).lastModified(), old) << name.toStdString();
        EXPECT_EQ(dir.read(name), was.bytes) << name.toStdString();
    }
}

TEST_F(UserTest, UsersFilesArePrivate)
{
    {
        auto user = create(QStringLiteral("Pia"));
        ASSERT_TRUE(user);
        ASSERT_EQ(user->updateToDatabase(), 1);
    }
    // The index file gets mode 0600 as well as the user's own files.
    for (const QString name : {"Pia.usr", "Pia.DTA", "Pia.SET", "0.idxu"})
        EXPECT_EQ(modeOf(dir.file(name)), 0600) << name.toStdString();
}

TEST_F(UserTest, NamesThatShareAFileNameAreTold)
{
    auto bob = create(QStringLiteral("Bob"));
    ASSERT_TRUE(bob);
    bob.reset();
    QString error;
    // "Bob!" transliterates to the same file name as Bob, so creating it fails. The error names
    // the taken file name at its end.
    EXPECT_FALSE(TUser::CreateUser(users(), QStringLiteral("Bob!"), -1, 2, false, &error));
    EXPECT_TRUE(error.endsWith(QStringLiteral(" Bob"))) << error.toStdString();
}

TEST_F(UserTest, NameWithoutLettersIsFoundThroughTheIndex)
{
    {
        auto user = create(QStringLiteral("!!!"));
        ASSERT_TRUE(user);
        // The fixture's tick count 0xBEEF gives the fallback file name.
        EXPECT_EQ(user->userFileName, QStringLiteral("User_0000BEEF"));
    }
    clock.setTickCount(0x1234);   // a new transliteration would give another name
    // The user is found through the index's display name, so the stored file name is kept.
    auto again = TUser::FindUser(users(), QStringLiteral("!!!"), false, -1, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->userFileName, QStringLiteral("User_0000BEEF"));
}

TEST_F(UserTest, VisitorNeverTouchesTheDisk)
{
    {
        // An empty name makes a visitor. Each call below works in memory, RenameUser refuses with
        // 0, DestroyPermanently succeeds, and no file is ever written.
        auto visitor = create(QString());
        ASSERT_TRUE(visitor);
        EXPECT_TRUE(visitor->isVisitor());
        visitor->SetSetting(QStringLiteral("Colour"), QStringLiteral("red"));
        visitor->setPassword(QStringLiteral("x"));
        EXPECT_EQ(visitor->updateToDatabase(), 1);
        EXPECT_EQ(visitor->GetSettingSS(QStringLiteral("Colour")), QStringLiteral("red"));
        EXPECT_EQ(visitor->RenameUser(QStringLiteral("Somebody")), 0);
        EXPECT_TRUE(TUser::DestroyPermanently(std::move(visitor)));
    }
    EXPECT_EQ(dataFiles(), QStringList());
}

TEST_F(UserTest, RenameMovesEveryFileAndTheIndexLine)
{
    auto anna = create(QStringLiteral("Anna"));
    ASSERT_TRUE(anna);
    ASSERT_EQ(anna->updateToDatabase(), 1);
    dir.write(QStringLiteral("Anna.TT3"), "three");
    dir.write(QStringLiteral("Anna.TT12"), "twelve");
    dir.write(QStringLiteral("Anna.json"), "{}");
    // The rename overwrites this file with Anna's .TT3.
    dir.write(QStringLiteral("Bea.TT3"), "stale");   // left by an earlier user of the new name
    // The word is added while Anna is the open user, so it must be found again under her new name.
    learnerWords.list().Add(QStringLiteral("keyboard"), 3, 1);

    ASSERT_EQ(anna->RenameUser(QStringLiteral("Bea")), 1);
    anna.reset();

    // Every extension moves, including .TT12 and .json, and the list comes sorted without regard
    // to case.
    EXPECT_EQ(dataFiles(), (QStringList{"0.idxu", "Bea.DTA", "Bea.json", "Bea.SET", "Bea.TT12", "Bea.TT3", "Bea.usr"}));
    EXPECT_EQ(dir.read(QStringLiteral("Bea.TT3")), QByteArray("three"));
    EXPECT_EQ(typing_data::GetIndexedUserList(folders, -1), QStringList{"Bea=Bea"});
    EXPECT_FALSE(TUser::FindUser(users(), QStringLiteral("Anna"), false, -1, 2));

    // Clearing the words held in memory makes the find below load them from disk.
    learnerWords.ClearData();
    auto bea = TUser::FindUser(users(), QStringLiteral("Bea"), false, -1, 2);
    ASSERT_TRUE(bea);
    EXPECT_EQ(bea->getUserNameUnicode(), QStringLiteral("Bea"));
    // The word ring is still readable under the new file name.
    EXPECT_TRUE(learnerWords.list().GetWordList().contains(QStringLiteral("keyboard")));
}

// A change of the index made twice -- a rename finished by the next program
// after its renamer had already updated the index -- lists the user once.
TEST_F(UserTest, TheSameIndexChangeMadeTwiceListsTheUserOnce)
{
    auto anna = create(QStringLiteral("Anna"));
    ASSERT_TRUE(anna);
    ASSERT_EQ(anna->updateToDatabase(), 1);
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(typing_data::UpdateIndexEntry(folders, QStringLiteral("Anna"), 0, {QStringLiteral("Bea"), QStringLiteral("Bea")}));
    EXPECT_EQ(typing_data::GetIndexedUserList(folders, -1), QStringList{"Bea=Bea"});
}

// The word ring is keyed by the data folder's name and the file's name, so an
// installation copied elsewhere and a user renamed there read the same words.
// A short folder and user name ("DB\Bo.DTA" is 9 characters) leave room in
// the 12-character key for the folders above, which must not get into it.
TEST_F(UserTest, WordsSurviveAMovedInstallationAndARename)
{
    const QStringList words = {"keyboard", "alpha", "quartz", "zebra"};
    auto storedWords = [this] {
        QStringList list = learnerWords.list().GetWordList();
        list.sort();
        return list;
    };
    QStringList expected = words;
    expected.sort();

    // "DB" plus "Bo.DTA" is short enough that the folders above could fit in the key unless they
    // are left out.
    const QString oldData = dir.file(QStringLiteral("first/DB"));
    ASSERT_TRUE(QDir().mkpath(oldData));
    typing_data::UserFolders oldFolders = folders;
    oldFolders.dataPath = oldData + u'/';
    {
        QString error;
        auto bo = TUser::createNewUser(users(oldFolders), QStringLiteral("Bo"), &error);
        ASSERT_TRUE(bo) << error.toStdString();
        for (const QString& w : words)
            learnerWords.list().Add(w, 2, 1);
        ASSERT_EQ(bo->updateToDatabase(), 1);
    }

    // The same folder name somewhere else, deeper than before.
    const QString newData = dir.file(QStringLiteral("moved/to/another/place/DB"));
    ASSERT_TRUE(QDir().mkpath(newData));
    // Only files are copied, so the moved folder holds just the user's files from the first place.
    for (const QString& name : QDir(oldData).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(oldData + u'/' + name, newData + u'/' + name)) << name.toStdString();
    typing_data::UserFolders newFolders = folders;
    newFolders.dataPath = newData + u'/';

    // The words are cleared before each find so that the check reads what is stored for the new
    // path or name.
    learnerWords.ClearData();
    auto moved = TUser::FindUser(users(newFolders), QStringLiteral("Bo"), false, -1, 2);
    ASSERT_TRUE(moved);
    EXPECT_EQ(storedWords(), expected) << storedWords().join(u' ').toStdString();

    ASSERT_EQ(moved->RenameUser(QStringLiteral("Bodil")), 1);
    moved.reset();
    learnerWords.ClearData();
    auto renamed = TUser::FindUser(users(newFolders), QStringLiteral("Bodil"), false, -1, 2);
    ASSERT_TRUE(renamed);
    EXPECT_EQ(storedWords(), expected) << storedWords().join(u' ').toStdString();
}

TEST_F(UserTest, RenameOntoAnotherUserIsRefused)
{
    create(QStringLiteral("Cleo")).reset();
    auto dan = create(QStringLiteral("Dan"));
    ASSERT_TRUE(dan);
    // Names are compared without case, so "cleo" clashes with Cleo. The rename returns 0, Dan
    // keeps his name, and he still saves.
    EXPECT_EQ(dan->RenameUser(QStringLiteral("cleo")), 0);
    EXPECT_EQ(dan->getUserNameUnicode(), QStringLiteral("Dan"));
    EXPECT_EQ(dan->updateToDatabase(), 1);
}

TEST_F(UserTest, DeleteRemovesEveryFileAndTheIndexLine)
{
    // Keep is created but never saved through updateToDatabase, which is why it has no .DTA in the
    // listing below.
    create(QStringLiteral("Keep")).reset();
    auto eve = create(QStringLiteral("Eve"));
    ASSERT_TRUE(eve);
    ASSERT_EQ(eve->updateToDatabase(), 1);
    dir.write(QStringLiteral("Eve.TT1"), "t");
    dir.write(QStringLiteral("Eve.json"), "{}");
    // This file is kept after the delete, unlike Eve.TT1, so not every extension starting with TT
    // is removed.
    dir.write(QStringLiteral("Eve.TTx"), "not a typed-text file");
    EXPECT_TRUE(TUser::DestroyPermanently(std::move(eve)));
    EXPECT_EQ(dataFiles(), (QStringList{"0.idxu", "Eve.TTx", "Keep.SET", "Keep.usr"}));
    EXPECT_EQ(typing_data::GetIndexedUserList(folders, 0), QStringList{"Keep=Keep"});
}

TEST_F(UserTest, LockTestAgainstASecondOpen)
{
    // The fourth argument is the lock mode. Mode 0 holds Finn so that a second open in mode 0 or
    // mode 2 is refused.
    auto held = TUser::CreateUser(users(), QStringLiteral("Finn"), -1, 0, false);
    ASSERT_TRUE(held);
    EXPECT_TRUE(TUser::IsUserLocked(folders, QStringLiteral("Finn")));
    EXPECT_FALSE(TUser::CreateUser(users(), QStringLiteral("Finn"), -1, 0, false));
    EXPECT_FALSE(TUser::CreateUser(users(), QStringLiteral("Finn"), -1, 2, false));
    held.reset();
    // Releasing the user releases the lock, and a user with no files is never reported locked.
    EXPECT_FALSE(TUser::IsUserLocked(folders, QStringLiteral("Finn")));
    EXPECT_FALSE(TUser::IsUserLocked(folders, QStringLiteral("Nobody")));

    // Deny-write lets others read: a preview opens, and the lock test reports it held.
    auto writer = TUser::CreateUser(users(), QStringLiteral("Finn"), -1, 2, false);
    ASSERT_TRUE(writer);
    bool locked = false;
    auto preview = TUser::CreatePreviewUser(users(), QStringLiteral("Finn.usr"), &locked);
    ASSERT_TRUE(preview);
    EXPECT_TRUE(locked);
    EXPECT_EQ(preview->GetSettingSS(QStringLiteral("UserName")), QStringLiteral("Finn"));
    writer.reset();
    preview = TUser::CreatePreviewUser(users(), QStringLiteral("Finn.usr"), &locked);
    EXPECT_FALSE(locked);
    // A preview path reaching outside the data folder, or naming a missing file, gives no user.
    EXPECT_FALSE(TUser::CreatePreviewUser(users(), QStringLiteral("../Finn.usr")));
    EXPECT_FALSE(TUser::CreatePreviewUser(users(), QStringLiteral("Missing.usr")));
}

TEST_F(UserTest, BadLockModeIsRefused)
{
    QString error;
    // Only some lock modes are accepted. Mode 3 fails with this text before any file is created.
    EXPECT_FALSE(TUser::CreateUser(users(), QStringLiteral("Gus"), -1, 3, false, &error));
    EXPECT_EQ(error, QStringLiteral("Internal lockmode error in user class"));
    EXPECT_EQ(dataFiles(), QStringList());
}

TEST_F(UserTest, FailedStatisticsWriteKeepsTheOldFile)
{
    auto user = create(QStringLiteral("Hal"));
    ASSERT_TRUE(user);
    ASSERT_EQ(user->SaveStatisticsFile(), 1);
    const QByteArray before = dir.read(QStringLiteral("Hal.DTA"));
    ASSERT_GT(before.size(), 64);

    // Files may grow to 64 bytes only: the new statistics cannot be written.
    for (int i = 0; i < 50; ++i)
        difficultKeys.set(0).AddErrorInfo(U'k', true);
    struct rlimit saved {};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Ignoring SIGXFSZ makes going past the size limit a failed write instead of the end of the
    // test process. The handler and limit are restored right after the save.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const int status = user->SaveStatisticsFile();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    // A negative status reports the failure. The old .DTA keeps its bytes, and no temporary file
    // is left.
    EXPECT_LT(status, 0);
    EXPECT_EQ(dir.read(QStringLiteral("Hal.DTA")), before);
    EXPECT_EQ(dataFiles(), (QStringList{"0.idxu", "Hal.DTA", "Hal.SET", "Hal.usr"}));
}

TEST_F(UserTest, PasswordsAreStoredAsTheStartOfTheirDigest)
{
    auto user = create(QStringLiteral("Ida"));
    ASSERT_TRUE(user);
    // Before any password is set, only the empty password verifies.
    EXPECT_TRUE(user->verifyPassword(QString()));
    EXPECT_FALSE(user->verifyPassword(QStringLiteral("abc")));
    user->setPassword(QStringLiteral("abc"));
    // The setting holds 14 hexadecimal characters rather than the password itself.
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("Password")), QStringLiteral("8EB208F7E05D98"));
    EXPECT_TRUE(user->verifyPassword(QStringLiteral("abc")));
    EXPECT_FALSE(user->verifyPassword(QStringLiteral("abd")));
    EXPECT_FALSE(user->verifyPassword(QString()));
}

TEST_F(UserTest, SpeedAndTimeFigures)
{
    auto user = create(QStringLiteral("Jo"));
    ASSERT_TRUE(user);
    // Without a cpm group setting, speeds are converted, and 212 gives 42. Compare the cpm group
    // below, where 212.7 gives 212.
    EXPECT_EQ(user->ConvertSpeedValue(212), 42);
    struct Case {
        int seconds;
        const char *compact, *full;
    };
    // Minutes round to nearest, halves to even: 90 s is 2 minutes, 30 s none.
    for (const Case& c : {Case{30, "00:00", "00:00:30"}, Case{90, "00:02", "00:01:30"},
                          Case{3690, "01:02", "01:01:30"}, Case{7199, "02:00", "01:59:59"}}) {
        user->SetSetting(QStringLiteral("TimeStudied"), c.seconds);
        EXPECT_EQ(user->TimeStudiedCompactString(), QString::fromLatin1(c.compact)) << c.seconds;
        EXPECT_EQ(user->TimeStudiedFull(), QString::fromLatin1(c.full)) << c.seconds;
    }
}

TEST_F(UserTest, CharactersPerMinuteFromTheGroup)
{
    writeGroup(0, "Name=Class\r\ncpm=1\r\n");
    // An empty policy is installed because group settings cannot be read without one.
    setPolicy("");
    auto user = create(QStringLiteral("Kim"));
    ASSERT_TRUE(user);
    EXPECT_EQ(user->ConvertSpeedValue(212.7), 212);
    EXPECT_EQ(user->GetGroupName(), QStringLiteral("Class"));
}

} // namespace
