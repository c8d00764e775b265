/*
 * Checks that SharedFile reproduces Windows sharing: each open names its access and what it lets
 * other opens do, and a clash is reported as Locked. A small model computes the expected outcome
 * for every pair of the twelve access and share modes. Further tests cover dispositions, that a
 * Locked CreateAlways leaves data untouched, that each open keeps its own lock, and byte input and
 * output. Locks across processes are checked through a helper program that prints "held" or
 * "locked".
 */
#include "platform/shared_file.h"

#include "support/temp_dir.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <memory>

using namespace platform;
using testsupport::TempDir;

namespace {

// These names are also the helper program's arguments in hold(); the return after the switch
// covers a value outside the enumerators.
const char* accessName(FileAccess a)
{
    switch (a) {
    case FileAccess::Read: return "read";
    case FileAccess::Write: return "write";
    case FileAccess::ReadWrite: return "readwrite";
    }
    return "?";
}

const char* shareName(FileShare s)
{
    switch (s) {
    case FileShare::Exclusive: return "exclusive";
    case FileShare::DenyWrite: return "denywrite";
    case FileShare::DenyRead: return "denyread";
    case FileShare::ShareAll: return "shareall";
    }
    return "?";
}

struct Mode {
    FileAccess access;
    FileShare share;
};

std::string describe(Mode m) { return std::string(accessName(m.access)) + "/" + shareName(m.share); }

// Write is the only access that does not read, and Read the only one that does not write.
bool reads(FileAccess a) { return a != FileAccess::Write; }
bool writes(FileAccess a) { return a != FileAccess::Read; }
// letsRead is true for DenyWrite and ShareAll, letsWrite for DenyRead and ShareAll; Exclusive
// allows neither.
bool letsRead(FileShare s) { return s == FileShare::DenyWrite || s == FileShare::ShareAll; }
bool letsWrite(FileShare s) { return s == FileShare::DenyRead || s == FileShare::ShareAll; }

// Whether two Windows handles with these modes can be open together.
bool compatible(Mode first, Mode second)
{
    // Two opens fit only if each one's access is allowed by the other's share, checked both ways.
    // Example: Read/DenyWrite then Write/ShareAll. The second writes, but letsWrite(DenyWrite) is
    // false, so the pair is Locked, as in the next test's table.
    return (!reads(first.access) || letsRead(second.share)) && (!writes(first.access) || letsWrite(second.share))
        && (!reads(second.access) || letsRead(first.share)) && (!writes(second.access) || letsWrite(first.share));
}

// Three accesses times four shares give twelve modes and 144 ordered pairs.
const Mode kAllModes[] = {
    {FileAccess::Read, FileShare::Exclusive},      {FileAccess::Read, FileShare::DenyWrite},
    {FileAccess::Read, FileShare::DenyRead},       {FileAccess::Read, FileShare::ShareAll},
    {FileAccess::Write, FileShare::Exclusive},     {FileAccess::Write, FileShare::DenyWrite},
    {FileAccess::Write, FileShare::DenyRead},      {FileAccess::Write, FileShare::ShareAll},
    {FileAccess::ReadWrite, FileShare::Exclusive}, {FileAccess::ReadWrite, FileShare::DenyWrite},
    {FileAccess::ReadWrite, FileShare::DenyRead},  {FileAccess::ReadWrite, FileShare::ShareAll},
};

} // namespace

// Hand-picked pairs. a and b are new on each pass and the previous pass's opens are closed by
// their destructors, so the first open is asserted to succeed.
TEST(SharedFile, SecondOpenInTheSameProcessFollowsTheSharingRules)
{
    using A = FileAccess;
    using S = FileShare;
    struct Case {
        Mode first, second;
        OpenOutcome expected;
    };
    const auto Ok = OpenOutcome::Ok;
    const auto Locked = OpenOutcome::Locked;
    const Case cases[] = {
        // Exclusive against anything.
        {{A::Read, S::Exclusive}, {A::Read, S::ShareAll}, Locked},
        {{A::ReadWrite, S::Exclusive}, {A::Read, S::ShareAll}, Locked},
        {{A::Read, S::ShareAll}, {A::Read, S::Exclusive}, Locked},
        {{A::Write, S::ShareAll}, {A::ReadWrite, S::Exclusive}, Locked},
        // Deny-write lets readers in and keeps writers out.
        {{A::Read, S::DenyWrite}, {A::Read, S::DenyWrite}, Ok},
        {{A::Read, S::DenyWrite}, {A::Read, S::ShareAll}, Ok},
        {{A::Read, S::DenyWrite}, {A::Write, S::ShareAll}, Locked},
        {{A::Read, S::DenyWrite}, {A::ReadWrite, S::ShareAll}, Locked},
        // A reader that denies writing cannot join a writer.
        {{A::ReadWrite, S::ShareAll}, {A::Read, S::DenyWrite}, Locked},
        {{A::Write, S::ShareAll}, {A::Read, S::DenyWrite}, Locked},
        // Share-all against share-all, whatever the access.
        {{A::ReadWrite, S::ShareAll}, {A::ReadWrite, S::ShareAll}, Ok},
        {{A::Write, S::ShareAll}, {A::Read, S::ShareAll}, Ok},
        // Deny-read keeps readers out and lets writers in.
        {{A::Write, S::DenyRead}, {A::Read, S::ShareAll}, Locked},
        {{A::Write, S::DenyRead}, {A::Write, S::DenyRead}, Ok},
        {{A::Read, S::ShareAll}, {A::Write, S::DenyRead}, Locked},
    };
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    for (const Case& c : cases) {
        SharedFile a, b;
        ASSERT_EQ(a.open(path, c.first.access, c.first.share), OpenOutcome::Ok) << describe(c.first);
        EXPECT_EQ(b.open(path, c.second.access, c.second.share), c.expected)
            << describe(c.first) << " then " << describe(c.second);
        // b reports itself open only when its open returned Ok.
        EXPECT_EQ(b.isOpen(), c.expected == Ok);
    }
}

// Compares every ordered pair with compatible(). Scoping a and b inside the inner loop starts each
// pair with no other holder of the file.
TEST(SharedFile, EveryPairOfModesConflictsExactlyAsOnWindows)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    for (Mode first : kAllModes)
        for (Mode second : kAllModes) {
            SharedFile a, b;
            ASSERT_EQ(a.open(path, first.access, first.share), OpenOutcome::Ok) << describe(first);
            const OpenOutcome expected = compatible(first, second) ? OpenOutcome::Ok : OpenOutcome::Locked;
            EXPECT_EQ(b.open(path, second.access, second.share), expected) << describe(first) << " then " << describe(second);
        }
}

TEST(SharedFile, MissingFileIsNotFoundAndNotLocked)
{
    TempDir dir;
    const QString path = dir.file(QStringLiteral("missing.dat"));
    SharedFile f;
    // OpenExisting on a missing file gives NotFound rather than Locked and must not create it;
    // OpenAlways then creates it empty.
    EXPECT_EQ(f.open(path, FileAccess::Read, FileShare::ShareAll, FileDisposition::OpenExisting), OpenOutcome::NotFound);
    EXPECT_FALSE(f.isOpen());
    EXPECT_FALSE(dir.exists(QStringLiteral("missing.dat")));

    EXPECT_EQ(f.open(path, FileAccess::ReadWrite, FileShare::DenyWrite, FileDisposition::OpenAlways), OpenOutcome::Ok);
    EXPECT_TRUE(dir.exists(QStringLiteral("missing.dat")));
    EXPECT_EQ(f.size(), 0);
}

// The DenyWrite holder makes the CreateAlways writer Locked and "keep me" survives, so truncation
// comes after the check. Once the holders' block ends, an Exclusive CreateAlways empties the file.
TEST(SharedFile, CreateAlwaysTruncatesOnlyAfterTheSharingCheckPasses)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("keep.dat"), "keep me");
    {
        SharedFile holder, writer;
        ASSERT_EQ(holder.open(path, FileAccess::Read, FileShare::DenyWrite), OpenOutcome::Ok);
        EXPECT_EQ(writer.open(path, FileAccess::Write, FileShare::ShareAll, FileDisposition::CreateAlways),
                  OpenOutcome::Locked);
        EXPECT_EQ(dir.read(QStringLiteral("keep.dat")), QByteArray("keep me"));
    }
    SharedFile writer;
    ASSERT_EQ(writer.open(path, FileAccess::Write, FileShare::Exclusive, FileDisposition::CreateAlways), OpenOutcome::Ok);
    EXPECT_EQ(writer.size(), 0);
    EXPECT_EQ(dir.read(QStringLiteral("keep.dat")), QByteArray());
}

// a gives up its Exclusive lock on close(), letting b in, and again on destruction at the end of
// the block, after which b gets Exclusive itself.
TEST(SharedFile, CloseReleasesTheLock)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    SharedFile b;
    {
        SharedFile a;
        ASSERT_EQ(a.open(path, FileAccess::ReadWrite, FileShare::Exclusive), OpenOutcome::Ok);
        EXPECT_EQ(b.open(path, FileAccess::Read, FileShare::ShareAll), OpenOutcome::Locked);
        a.close();
        EXPECT_FALSE(a.isOpen());
        EXPECT_EQ(b.open(path, FileAccess::Read, FileShare::ShareAll), OpenOutcome::Ok);
        b.close();
        ASSERT_EQ(a.open(path, FileAccess::ReadWrite, FileShare::Exclusive), OpenOutcome::Ok);
    }  // the destructor closes too
    EXPECT_EQ(b.open(path, FileAccess::ReadWrite, FileShare::Exclusive), OpenOutcome::Ok);
}

TEST(SharedFile, ClosingOneOpenKeepsTheLocksOfTheOthers)
{
    // Process-wide POSIX record locks would drop every lock of the process on
    // the first close; each open must keep its own.
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    SharedFile a, b, c;
    ASSERT_EQ(a.open(path, FileAccess::Read, FileShare::DenyWrite), OpenOutcome::Ok);
    ASSERT_EQ(b.open(path, FileAccess::Read, FileShare::DenyWrite), OpenOutcome::Ok);
    // After a closes, b's DenyWrite still keeps the writer out; only when b also closes does the
    // writer get in.
    a.close();
    EXPECT_EQ(c.open(path, FileAccess::Write, FileShare::ShareAll), OpenOutcome::Locked);
    b.close();
    EXPECT_EQ(c.open(path, FileAccess::Write, FileShare::ShareAll), OpenOutcome::Ok);
}

// Trace: the file holds 10 bytes, and reading 4 moves pos to 4. Writing "abcd" at 8 overwrites
// "89" and extends the file to 12. Truncating to 6 leaves "012345", which is checked on disk after
// sync.
TEST(SharedFile, ReadsAndWritesBytes)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "0123456789");
    SharedFile f;
    ASSERT_EQ(f.open(path, FileAccess::ReadWrite, FileShare::DenyWrite), OpenOutcome::Ok);
    EXPECT_EQ(f.size(), 10);
    char buf[4] = {};
    EXPECT_EQ(f.read(buf, 4), 4);
    EXPECT_EQ(QByteArray(buf, 4), QByteArray("0123"));
    EXPECT_EQ(f.pos(), 4);
    ASSERT_TRUE(f.seek(8));
    EXPECT_EQ(f.write("abcd", 4), 4);
    EXPECT_EQ(f.size(), 12);
    EXPECT_TRUE(f.truncate(6));
    EXPECT_TRUE(f.sync());
    EXPECT_EQ(dir.read(QStringLiteral("f.dat")), QByteArray("012345"));
}

TEST(SharedFile, ReadOnlyOpenCannotWrite)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    SharedFile f;
    ASSERT_EQ(f.open(path, FileAccess::Read, FileShare::ShareAll), OpenOutcome::Ok);
    // A write through a read-only open returns -1 and leaves the file unchanged.
    EXPECT_EQ(f.write("x", 1), -1);
    EXPECT_EQ(dir.read(QStringLiteral("f.dat")), QByteArray("data"));
}

// Another process holds the file through the helper program.
class HeldByOtherProcess : public ::testing::Test {
protected:
    // Starts the helper with the path and the mode's names and forwards its error output. It waits
    // until the helper prints a line or stops running, and the first line must be "held"; a helper
    // that exits early fails the assertion rather than hanging.
    void hold(const QString& path, Mode mode)
    {
        helper_ = std::make_unique<QProcess>();
        helper_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        helper_->start(QStringLiteral(KORVALA_HOLD_FILE_EXE),
                       {path, QString::fromLatin1(accessName(mode.access)), QString::fromLatin1(shareName(mode.share))});
        ASSERT_TRUE(helper_->waitForStarted()) << helper_->errorString().toStdString();
        while (!helper_->canReadLine() && helper_->state() == QProcess::Running)
            helper_->waitForReadyRead(30000);
        ASSERT_EQ(helper_->readLine().trimmed(), QByteArray("held"));
    }
    void release()
    {
        // A newline on standard input tells the helper to let go; the helper must then finish with
        // exit code 0.
        helper_->write("\n");
        helper_->closeWriteChannel();
        ASSERT_TRUE(helper_->waitForFinished(30000));
        EXPECT_EQ(helper_->exitCode(), 0);
    }
    void TearDown() override
    {
        // Kills a helper still running, as when a failed assertion ended the test before
        // release().
        if (helper_ && helper_->state() != QProcess::NotRunning) {
            helper_->kill();
            helper_->waitForFinished();
        }
    }
    std::unique_ptr<QProcess> helper_;
};

TEST_F(HeldByOtherProcess, ExclusiveHoldLocksUntilTheProcessLetsGo)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    // hold() and release() report failure with ASSERT, which only returns from them;
    // ASSERT_NO_FATAL_FAILURE stops the test as well.
    ASSERT_NO_FATAL_FAILURE(hold(path, {FileAccess::ReadWrite, FileShare::Exclusive}));
    SharedFile f;
    EXPECT_EQ(f.open(path, FileAccess::Read, FileShare::ShareAll), OpenOutcome::Locked);
    ASSERT_NO_FATAL_FAILURE(release());
    EXPECT_EQ(f.open(path, FileAccess::Read, FileShare::ShareAll), OpenOutcome::Ok);
}

TEST_F(HeldByOtherProcess, DenyWriteHoldAdmitsReadersOnly)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    ASSERT_NO_FATAL_FAILURE(hold(path, {FileAccess::Read, FileShare::DenyWrite}));
    SharedFile reader, writer;
    EXPECT_EQ(reader.open(path, FileAccess::Read, FileShare::ShareAll), OpenOutcome::Ok);
    EXPECT_EQ(writer.open(path, FileAccess::Write, FileShare::ShareAll), OpenOutcome::Locked);
    // CreateAlways is Locked across processes too, and the content check below shows nothing was
    // truncated.
    EXPECT_EQ(writer.open(path, FileAccess::Write, FileShare::ShareAll, FileDisposition::CreateAlways), OpenOutcome::Locked);
    EXPECT_EQ(dir.read(QStringLiteral("f.dat")), QByteArray("data"));
    ASSERT_NO_FATAL_FAILURE(release());
    EXPECT_EQ(writer.open(path, FileAccess::Write, FileShare::ShareAll), OpenOutcome::Ok);
}

TEST_F(HeldByOtherProcess, TheHelperSeesOurLockToo)
{
    TempDir dir;
    const QString path = dir.write(QStringLiteral("f.dat"), "data");
    SharedFile mine;
    ASSERT_EQ(mine.open(path, FileAccess::ReadWrite, FileShare::Exclusive), OpenOutcome::Ok);
    QProcess helper;
    // Here the helper cannot open the file because of our Exclusive lock, and it is expected to
    // print "locked" and exit with 1; its input is closed right away.
    helper.start(QStringLiteral(KORVALA_HOLD_FILE_EXE), {path, QStringLiteral("read"), QStringLiteral("shareall")});
    helper.closeWriteChannel();
    ASSERT_TRUE(helper.waitForFinished(30000));
    EXPECT_EQ(helper.readAllStandardOutput().trimmed(), QByteArray("locked"));
    EXPECT_EQ(helper.exitCode(), 1);
}
