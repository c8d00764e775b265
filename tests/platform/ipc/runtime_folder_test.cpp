#include "ipc_env.h"
#include "platform/ipc/runtime_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::ipc;

namespace {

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
    EXPECT_TRUE(privateRuntimeFolder(&error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(RuntimeFolder, FallsBackToTmpNamedByUidWithoutAUsableRuntimeDir)
{
    ScopedRuntimeDir runtime;
    const QString expected = QStringLiteral("/tmp/korvala-") + QString::number(::getuid());
    for (const char* value : {"", "relative/folder", "/no/such/folder/anywhere"}) {
        qputenv("XDG_RUNTIME_DIR", value);
        EXPECT_EQ(privateRuntimeFolder(), expected) << value;
        EXPECT_EQ(modeOf(expected), mode_t(0700)) << value;
    }
}

TEST(RuntimeFolder, ObjectNames)
{
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"KV2004Mutex", true},        {"KVStrikerallyMutex", true}, {"Strikewise-11.x_y", true},
        {"", false},                  {"../escape", false},         {".hidden", false},
        {"with blank", false},        {"slash/inside", false},      {"ümlaut", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isValidObjectName(QString::fromUtf8(c.name)), c.valid) << c.name;
    EXPECT_FALSE(isValidObjectName(QString(65, u'a')));
}
