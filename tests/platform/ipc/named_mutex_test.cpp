/*
 * Tests LockFileMutexes. create() reports Created or AlreadyExists, exists() probes without taking
 * the name, and release() lets it go. Each test sets up a ScopedRuntimeDir, so lock files land in
 * a fresh private runtime folder. Cross-process cases run a helper executable that takes the name
 * and prints one word ("held", "exists" or "failed"). The helper keeps the mutex until its
 * standard input closes. The tests also check that a killed holder leaves the name free.
 */
#include "ipc_env.h"
#include "platform/ipc/named_mutex.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace platform::ipc;
using Outcome = NamedMutexes::Outcome;

namespace {

// Starts the helper that holds `name` from another process; waits for its word.
bool startHolder(QProcess& holder, const QString& name, QByteArray* word = nullptr)
{
    // The helper's path comes from a build-time macro. Each wait is capped at ten seconds, so a
    // hung helper fails the test instead of stalling it.
    holder.start(QStringLiteral(KORVALA_HOLD_NAMED_MUTEX_EXE), {name});
    if (!holder.waitForStarted(10000) || !holder.waitForReadyRead(10000))
        return false;
    // trimmed() drops the line end, so the word compares exactly.
    const QByteArray line = holder.readLine().trimmed();
    if (word)
        *word = line;
    // Only "held" is success; any other word is still handed back through `word` for the caller to
    // check.
    return line == "held";
}

// Closing the helper's standard input ends its wait loop so it exits. Waiting for it to finish
// ensures the mutex is gone before the caller checks again.
void stopHolder(QProcess& holder)
{
    holder.closeWriteChannel();
    holder.waitForFinished(10000);
}

} // namespace

TEST(NamedMutex, TwoObjectsOfOneProcessConflict)
{
    ScopedRuntimeDir runtime;
    // Two objects in one process still contend for the same name.
    LockFileMutexes first, second;
    EXPECT_FALSE(second.exists(QStringLiteral("KVTest")));
    EXPECT_EQ(first.create(QStringLiteral("KVTest")), Outcome::Created);
    EXPECT_EQ(second.create(QStringLiteral("KVTest")), Outcome::AlreadyExists);
    EXPECT_TRUE(second.exists(QStringLiteral("KVTest")));
    EXPECT_TRUE(first.exists(QStringLiteral("KVTest")));

    // Once first releases, the name is free for second.
    first.release(QStringLiteral("KVTest"));
    EXPECT_FALSE(second.exists(QStringLiteral("KVTest")));
    EXPECT_EQ(second.create(QStringLiteral("KVTest")), Outcome::Created);
}

TEST(NamedMutex, ProbingDoesNotTakeTheMutex)
{
    ScopedRuntimeDir runtime;
    LockFileMutexes owner, prober;
    EXPECT_FALSE(prober.exists(QStringLiteral("KVProbe")));
    EXPECT_EQ(owner.create(QStringLiteral("KVProbe")), Outcome::Created);
    // The prober sees the name taken, yet owner's claim stays in place.
    EXPECT_TRUE(prober.exists(QStringLiteral("KVProbe")));
}

TEST(NamedMutex, LockFileIsPrivate)
{
    ScopedRuntimeDir runtime;
    LockFileMutexes mutexes;
    ASSERT_EQ(mutexes.create(QStringLiteral("KVPrivate")), Outcome::Created);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(mutexes.lockFilePath(QStringLiteral("KVPrivate"))).constData(), &info), 0);
    // Only the owner may read or write the lock file.
    EXPECT_EQ(info.st_mode & 0777, mode_t(0600));
}

TEST(NamedMutex, InvalidNamesFailWithAReason)
{
    ScopedRuntimeDir runtime;
    LockFileMutexes mutexes;
    QString error;
    // A name reaching outside the folder is Failed, not AlreadyExists, and comes with an error
    // text.
    EXPECT_EQ(mutexes.create(QStringLiteral("../outside"), &error), Outcome::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(mutexes.exists(QStringLiteral("../outside")));
}

TEST(NamedMutex, HeldByAnotherProcessUntilItLetsGo)
{
    ScopedRuntimeDir runtime;
    QProcess holder;
    ASSERT_TRUE(startHolder(holder, QStringLiteral("KV2004Mutex")));
    LockFileMutexes mutexes;
    EXPECT_TRUE(mutexes.exists(QStringLiteral("KV2004Mutex")));
    EXPECT_EQ(mutexes.create(QStringLiteral("KV2004Mutex")), Outcome::AlreadyExists);

    // stopHolder waits for the helper to exit, so the name must be free now.
    stopHolder(holder);
    EXPECT_FALSE(mutexes.exists(QStringLiteral("KV2004Mutex")));
    EXPECT_EQ(mutexes.create(QStringLiteral("KV2004Mutex")), Outcome::Created);

    // Now the other process finds it taken.
    QProcess second;
    QByteArray word;
    // The roles are reversed: the helper prints "exists" and exits with 1, so startHolder returns
    // false.
    EXPECT_FALSE(startHolder(second, QStringLiteral("KV2004Mutex"), &word));
    EXPECT_EQ(word, "exists");
    second.waitForFinished(10000);
}

TEST(NamedMutex, AProcessThatDiesLeavesNoMutexBehind)
{
    ScopedRuntimeDir runtime;
    QProcess holder;
    ASSERT_TRUE(startHolder(holder, QStringLiteral("KVCrash")));
    // QProcess::kill sends SIGKILL, so the helper runs no cleanup, yet the name must still come
    // free.
    holder.kill();
    holder.waitForFinished(10000);
    LockFileMutexes mutexes;
    EXPECT_FALSE(mutexes.exists(QStringLiteral("KVCrash")));
    EXPECT_EQ(mutexes.create(QStringLiteral("KVCrash")), Outcome::Created);
}
