// The workspace a test builds: what it changes while it lives, and that
// everything is as before once it ends.
#include "support/test_workspace.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

// The variables the workspace sets, which must be back as they were once it ends.
const char* const kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "KORVALA_ROOT"};

TEST(TestWorkspace, PrivateFoldersAndFreshObjectsWhileItLives)
{
    testsupport::TestWorkspace isolation;
    // While the workspace lives, each variable points into its own root folder.
    EXPECT_EQ(qEnvironmentVariable("KORVALA_ROOT"), isolation.root.path());
    EXPECT_EQ(qEnvironmentVariable("XDG_CONFIG_HOME"), isolation.configHome());
    EXPECT_EQ(qEnvironmentVariable("XDG_DATA_HOME"), isolation.dataHome());
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), isolation.runtimeDir());
    for (const QString& folder : {isolation.configHome(), isolation.dataHome(), isolation.runtimeDir()})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther;
    // The runtime folder must grant no rights to group or others.
    EXPECT_FALSE(QFileInfo(isolation.runtimeDir()).permissions() & others);   // a runtime folder is private
    // Making the workspace writes nothing into its root.
    EXPECT_TRUE(QDir(isolation.root.path()).isEmpty());

    EXPECT_EQ(&platform::dialogs(), &isolation.dialogs);
    EXPECT_EQ(&settings::errorLog(), &isolation.log);
    EXPECT_EQ(isolation.log.filePath(), isolation.root.file(QStringLiteral("Errors.log")));
    // The clock is not replaced until withFakeClock is called.
    EXPECT_NE(&platform::clock(), &isolation.clock);
    isolation.withFakeClock();
    EXPECT_EQ(&platform::clock(), &isolation.clock);
}

// Each variable unset, empty or set before: afterwards it is exactly so again.
TEST(TestWorkspace, PutsEverythingBackWhenItEnds)
{
    struct Before {
        const char* what;
        const char* value;   // nullptr: unset
    };
    // getenv treats an unset variable and an empty one differently, so both are tested along with
    // a set value, and each must come back exactly.
    const Before cases[] = {{"unset", nullptr}, {"empty", ""}, {"set", "/somewhere/else"}};
    for (const Before& c : cases) {
        for (const char* name : kVariables)
            c.value ? ::setenv(name, c.value, 1) : ::unsetenv(name);
        platform::Dialogs* dialogs = &platform::dialogs();
        platform::Clock* clock = &platform::clock();
        settings::ErrorLog* log = &settings::errorLog();
        const QString folder = QDir::currentPath();
        {
            testsupport::TestWorkspace isolation;
            isolation.withFakeClock();
            // Moving into the root, which goes away with the workspace, checks that the working
            // folder is also restored.
            QDir::setCurrent(isolation.root.path());
        }
        for (const char* name : kVariables) {
            if (c.value)
                EXPECT_STREQ(std::getenv(name), c.value) << name << " " << c.what;
            else
                EXPECT_EQ(std::getenv(name), nullptr) << name << " must come back unset";
        }
        EXPECT_EQ(&platform::dialogs(), dialogs);
        EXPECT_EQ(&platform::clock(), clock);
        EXPECT_EQ(&settings::errorLog(), log);
        EXPECT_EQ(QDir::currentPath(), folder);
    }
    // The last case leaves the variables set, so they are cleared for later tests in the same
    // process.
    for (const char* name : kVariables)
        ::unsetenv(name);
}

} // namespace
