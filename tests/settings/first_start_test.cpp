// The installation folder of an installed program: the user's copy of the
// shipped sample, made on the first start.
#include "program_settings/first_start.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using program_settings::InstallationPlace;
using program_settings::prepareInstallation;
using program_settings::StartEnvironment;
using testsupport::TempDir;

// A prefix as a package installs it: bin/ for the programs, the sample in
// share/korvala, read-only as under /usr.
class FirstStartTest : public testing::Test {
protected:
    FirstStartTest()
    {
        tmp.write("usr/bin/.keep", "");
        tmp.write("usr/share/korvala/language.eng", "0=eng\n");
        tmp.write("usr/share/korvala/lessons/english.cnt", "course bytes");
        tmp.write("usr/share/korvala/keyboards/us.kbd", "layout bytes");
        for (const char* name : {"usr/share/korvala/language.eng", "usr/share/korvala/lessons/english.cnt"})
            QFile::setPermissions(tmp.file(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QDir().mkpath(tmp.file("home"));
    }

    StartEnvironment installed() const
    {
        return {QString(), QString(), tmp.file("home"), tmp.file("usr/bin")};
    }
    QString userCopy() const { return tmp.file("home/.local/share/korvala"); }

    TempDir tmp;
};

TEST_F(FirstStartTest, FirstStartCopiesTheSampleAndLaterStartsReuseIt)
{
    const InstallationPlace first = prepareInstallation(installed());
    ASSERT_TRUE(first.error.isEmpty()) << qPrintable(first.error);
    EXPECT_EQ(first.folder, userCopy());
    EXPECT_EQ(first.copiedFrom, tmp.file("usr/share/korvala"));
    EXPECT_EQ(testsupport::readFile(userCopy() + "/lessons/english.cnt"), "course bytes");
    EXPECT_EQ(testsupport::readFile(userCopy() + "/keyboards/us.kbd"), "layout bytes");
    // The author edits the copy: shipped read-only files become writable.
    EXPECT_TRUE(QFileInfo(userCopy() + "/lessons/english.cnt").isWritable());
    // No temporary copy is left beside it.
    EXPECT_EQ(QDir(tmp.file("home/.local/share")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"korvala"});

    QFile::remove(userCopy() + "/keyboards/us.kbd");   // the user's own change
    const InstallationPlace second = prepareInstallation(installed());
    EXPECT_EQ(second.folder, userCopy());
    EXPECT_TRUE(second.copiedFrom.isEmpty());
    EXPECT_FALSE(QFile::exists(userCopy() + "/keyboards/us.kbd")) << "a later start copies nothing again";
}

// When the program's own rules decide, nothing is copied and the folder is left empty.
TEST_F(FirstStartTest, ProgramsThatAreToldOrRunFromAnInstallationCopyNothing)
{
    struct Case {
        const char* what;
        StartEnvironment env;
    };
    tmp.write("tutor/language.eng", "0=eng\n");
    QDir().mkpath(tmp.file("tutor/lessons"));
    QDir().mkpath(tmp.file("build/src/apps"));
    const Case cases[] = {
        {"KORVALA_ROOT given", {tmp.file("tutor"), QString(), tmp.file("home"), tmp.file("usr/bin")}},
        {"program inside an installation", {QString(), QString(), tmp.file("home"), tmp.file("tutor")}},
        {"build folder, no shipped sample", {QString(), QString(), tmp.file("home"), tmp.file("build/src/apps")}},
    };
    for (const Case& c : cases) {
        const InstallationPlace place = prepareInstallation(c.env);
        EXPECT_TRUE(place.folder.isEmpty()) << c.what;
        EXPECT_TRUE(place.error.isEmpty()) << c.what;
    }
    EXPECT_FALSE(QFile::exists(userCopy()));
}

TEST_F(FirstStartTest, TheDataFolderFollowsXdgDataHomeWhenItIsAbsolute)
{
    StartEnvironment env = installed();
    env.xdgDataHome = tmp.file("xdg");
    EXPECT_EQ(prepareInstallation(env).folder, tmp.file("xdg/korvala"));

    env.xdgDataHome = "relative/data";   // ignored, as the base directory rules say
    EXPECT_EQ(prepareInstallation(env).folder, userCopy());
}

TEST_F(FirstStartTest, AnEmptyFolderIsFilledButAForeignOneIsLeftAloneWithAMessage)
{
    QDir().mkpath(userCopy());
    EXPECT_EQ(prepareInstallation(installed()).folder, userCopy());
    EXPECT_TRUE(QFile::exists(userCopy() + "/lessons/english.cnt"));

    StartEnvironment other = installed();
    other.xdgDataHome = tmp.file("xdg");
    tmp.write("xdg/korvala/notes.txt", "mine");
    const InstallationPlace place = prepareInstallation(other);
    EXPECT_TRUE(place.folder.isEmpty());
    EXPECT_TRUE(place.error.contains(tmp.file("xdg/korvala"))) << qPrintable(place.error);
    EXPECT_EQ(QDir(tmp.file("xdg/korvala")).entryList(QDir::Files), QStringList{"notes.txt"});
}

TEST_F(FirstStartTest, NoHomeFolderIsAnErrorNotACopyIntoTheCurrentFolder)
{
    StartEnvironment env = installed();
    env.home.clear();
    const InstallationPlace place = prepareInstallation(env);
    EXPECT_TRUE(place.folder.isEmpty());
    EXPECT_FALSE(place.error.isEmpty());
}

TEST_F(FirstStartTest, AFailedCopyIsReportedAndLeavesNoHalfInstallation)
{
    // A data folder that cannot be made: a plain file stands in its place
    // (root writes everywhere, so permissions would not stop the test user).
    tmp.write("data-is-a-file", "x");
    StartEnvironment env = installed();
    env.xdgDataHome = tmp.file("data-is-a-file");
    const InstallationPlace place = prepareInstallation(env);
    EXPECT_TRUE(place.folder.isEmpty());
    EXPECT_TRUE(place.error.contains(tmp.file("data-is-a-file"))) << qPrintable(place.error);
    EXPECT_EQ(testsupport::readFile(tmp.file("data-is-a-file")), "x");
}

} // namespace
