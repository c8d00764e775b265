/*
 * Tests privateRuntimeFolder() and isValidObjectName(). With a usable XDG_RUNTIME_DIR, the folder
 * is "korvala" inside it. The function creates it with mode 0700 or narrows a wider mode to that,
 * but refuses a symlink. When the variable is empty, relative, missing or unset, it falls back to
 * "korvala" under XDG_CACHE_HOME, or under $HOME/.cache when that variable is empty or relative.
 * The fallback refuses a link, a folder that others can enter or one owned by another user, and
 * leaves such a folder untouched. An empty return means failure, with the reason in the optional
 * error string.
 */
#include "ipc_env.h"
#include "platform/ipc/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::ipc;

namespace {

// lstat reports a link itself rather than its target. A missing path gives 0, which no expected
// mode matches. The 07777 mask keeps the setuid, setgid and sticky bits, so any extra bit also
// fails a 0700 check.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

} // namespace

TEST(RuntimeFolder, IsAPrivateFolderInsideXdgRuntimeDir)
{
    ScopedRuntimeDir runtime;
    QString error;
    // The error text is streamed into the failure message to explain an unexpected result.
    const QString folder = privateRuntimeFolder(&error);
    EXPECT_EQ(folder, runtime.path() + QStringLiteral("/korvala")) << error.toStdString();
    EXPECT_EQ(modeOf(folder), mode_t(0700));
}

TEST(RuntimeFolder, NarrowsAWiderFolderOfOurs)
{
    ScopedRuntimeDir runtime;
    const QString folder = runtime.path() + QStringLiteral("/korvala");
    ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0777);
    EXPECT_EQ(privateRuntimeFolder(), folder);
    EXPECT_EQ(modeOf(folder), mode_t(0700));
}

TEST(RuntimeFolder, RefusesALinkInPlaceOfTheFolder)
{
    ScopedRuntimeDir runtime;
    testsupport::TempDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), runtime.path() + QStringLiteral("/korvala")));
    QString error;
    // An empty path signals refusal, and the reason must be filled in.
    EXPECT_TRUE(privateRuntimeFolder(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

// Without a usable XDG_RUNTIME_DIR the folder lives in the user's own cache
// folder, never in /tmp, where another local user could take its name first.
TEST(RuntimeFolder, FallsBackToThePrivateCacheFolderWithoutAUsableRuntimeDir)
{
    ScopedRuntimeDir runtime;
    testsupport::TempDir cache;
    testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    const QString expected = cache.path() + QStringLiteral("/korvala");
    // An empty value, a relative path and an absolute path that does not exist all count as
    // unusable.
    for (const char* value : {"", "relative/folder", "/no/such/folder/anywhere"}) {
        // This overrides the value ScopedRuntimeDir set, and ScopedRuntimeDir restores the
        // variable when the test ends.
        qputenv("XDG_RUNTIME_DIR", value);
        QString error;
        EXPECT_EQ(privateRuntimeFolder(&error), expected) << value << " " << error.toStdString();
        EXPECT_EQ(modeOf(expected), mode_t(0700)) << value;
    }
    // An unset variable falls back the same way.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(privateRuntimeFolder(), expected);
}

TEST(RuntimeFolder, TheCacheFolderDefaultsToDotCacheInHomeAndIsCreatedPrivate)
{
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    testsupport::TempDir home;
    testsupport::ScopedEnv homeVariable("HOME", home.path().toLocal8Bit());
    // Both an empty and a relative XDG_CACHE_HOME are ignored in favour of $HOME/.cache.
    for (const QByteArray& cacheValue : {QByteArray(), QByteArray("relative/cache")}) {
        testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", cacheValue);
        QString error;
        EXPECT_EQ(privateRuntimeFolder(&error), home.path() + QStringLiteral("/.cache/korvala")) << error.toStdString();
        // The intermediate .cache folder is created private as well.
        EXPECT_EQ(modeOf(home.path() + QStringLiteral("/.cache")), mode_t(0700));
        EXPECT_EQ(modeOf(home.path() + QStringLiteral("/.cache/korvala")), mode_t(0700));
    }
}

TEST(RuntimeFolder, TheCacheFallbackRefusesAFolderOthersCanEnterOrALink)
{
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    testsupport::TempDir cache;
    testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    const QString folder = cache.path() + QStringLiteral("/korvala");

    ASSERT_TRUE(QDir().mkpath(folder));
    // Each mode grants group or others some access, even execute-only 0701, and each is refused.
    for (const mode_t mode : {mode_t(0777), mode_t(0750), mode_t(0701)}) {
        ::chmod(QFile::encodeName(folder).constData(), mode);
        QString error;
        EXPECT_TRUE(privateRuntimeFolder(&error).isEmpty()) << std::oct << mode;
        EXPECT_TRUE(error.contains(folder)) << error.toStdString();
        // Refusal must not narrow the mode, unlike the runtime-dir case.
        EXPECT_EQ(modeOf(folder), mode) << "a refused folder is left as it is";
    }
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The same folder is accepted once it is 0700.
    EXPECT_EQ(privateRuntimeFolder(), folder);

    ASSERT_TRUE(QDir(folder).removeRecursively());
    testsupport::TempDir elsewhere;
    // The folder is replaced by a link to another folder.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    QString error;
    EXPECT_TRUE(privateRuntimeFolder(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(RuntimeFolder, TheCacheFallbackRefusesAFolderOfAnotherUser)
{
    // Only root can give a folder to another user, so other users skip this test.
    if (::getuid() != 0)
        GTEST_SKIP() << "only root can give a folder to another user";
    testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", QByteArray());
    testsupport::TempDir cache;
    testsupport::ScopedEnv cacheHome("XDG_CACHE_HOME", cache.path().toLocal8Bit());
    const QString folder = cache.path() + QStringLiteral("/korvala");
    ASSERT_TRUE(QDir().mkpath(folder));
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    // The folder now belongs to a different uid while its mode stays 0700.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    QString error;
    EXPECT_TRUE(privateRuntimeFolder(&error).isEmpty());
    EXPECT_TRUE(error.contains(QLatin1String("another user"))) << error.toStdString();
}

TEST(RuntimeFolder, ObjectNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    // Accepted names use letters, digits, '-', '.' and '_'. Rejected cases are an empty name, a
    // leading dot, a blank, a slash and a non-ASCII letter.
    const Case cases[] = {
        {"KV2004Mutex", true},        {"KVStrikerallyMutex", true}, {"Strikewise-11.x_y", true},
        {"", false},                  {"../escape", false},         {".hidden", false},
        {"with blank", false},        {"slash/inside", false},      {"ümlaut", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidObjectName(QString::fromUtf8(c.name)), c.valid) << c.name;
    // A name of 65 'a' characters is rejected, so length is capped as well.
    EXPECT_FALSE(isValidObjectName(QString(65, u'a')));
}
