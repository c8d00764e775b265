// Runs the built coursewright-cli: "inspect hash" and the "user" commands on
// a temporary installation.
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include "program_settings/program_settings.h"
#include "typing_data/user.h"
#include "typing_data/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// Runs in `folder` with the "us" system layout, no display and no installation
// named by the environment, so that nothing depends on the machine.
CliRun cli(const QStringList& arguments, const QString& folder)
{
    testsupport::CliOptions options;
    options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("KORVALA_ROOT")};
    options.setEnv.insert(QStringLiteral("KORVALA_XKB_LAYOUT"), QStringLiteral("us"));
    options.workingDirectory = folder;
    return testsupport::runCli(arguments, options);
}

TEST(UserCli, InspectHash)
{
    testsupport::TempDir dir;
    const CliRun run = cli({QStringLiteral("inspect"), QStringLiteral("hash"), QStringLiteral("abc")}, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("8EB208F7E05D98\n"));
}

TEST(UserCli, CreateListShowRenameDelete)
{
    testsupport::TempDir dir;
    testsupport::TempDir elsewhere;   // the working folder: --root must win over it
    dir.write(QStringLiteral("2.Grp"), "Name=Evening\r\n");
    const QString root = dir.path();
    auto run = [&](QStringList args) {
        args << QStringLiteral("--root") << root;
        return cli(args, elsewhere.path());
    };

    CliRun r = run({"user", "create", QStringLiteral(u"Åsa Berg"), "--group", "2"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral(u"created Åsa Berg (Åsa Berg.usr, group 2)\n"));
    ASSERT_EQ(run({"user", "create", "Bo"}).exitCode, 0);
    EXPECT_EQ(run({"user", "create", "bo"}).exitCode, 1);          // exists already
    EXPECT_EQ(run({"user", "create", "Cy", "--group", "7"}).exitCode, 1);   // no such group

    r = run({"user", "list"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral(u"Bo\tBo\nÅsa Berg\tÅsa Berg\n"));

    r = run({"user", "show", QStringLiteral(u"åsa berg")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral(u"name: Åsa Berg\nfile: Åsa Berg.usr\ngroup: 2\n"))) << r.out.toStdString();
    EXPECT_EQ(run({"user", "show", "Nobody"}).exitCode, 1);

    dir.write(QStringLiteral("Database/Bo.TT1"), "typed");
    r = run({"user", "rename", "Bo", "Bodil"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(dir.exists(QStringLiteral("Database/Bodil.usr")));
    EXPECT_TRUE(dir.exists(QStringLiteral("Database/Bodil.TT1")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Database/Bo.usr")));
    EXPECT_EQ(run({"user", "rename", "Bodil", QStringLiteral(u"Åsa Berg")}).exitCode, 1);   // taken

    r = run({"user", "delete", "Bodil"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(dir.exists(QStringLiteral("Database/Bodil.usr")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Database/Bodil.TT1")));
    r = run({"user", "list"});
    EXPECT_EQ(r.out, QStringLiteral(u"Åsa Berg\tÅsa Berg\n"));
    EXPECT_EQ(run({"user", "delete", "Bodil"}).exitCode, 1);
    EXPECT_FALSE(QFileInfo::exists(elsewhere.file(QStringLiteral("Errors.log"))));
}

// The user lands in the learners' data folder, "Database/" of the root, not
// in the root, which the course editor keeps for its own user: the monitor,
// given the same root, finds it there instead of making a second user.
TEST(UserCli, CreatedUserIsWhereTheMonitorLooks)
{
    testsupport::TempDir dir;
    testsupport::TempDir elsewhere;
    dir.write(QStringLiteral("Policy.dyn"), "AllowNewUsers=1\r\n");
    const QString root = dir.path();
    const CliRun r = cli({"user", "create", "Dana", "--root", root}, elsewhere.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(dir.exists(QStringLiteral("Database/Dana.usr")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Dana.usr")));
    EXPECT_EQ(cli({"user", "show", "dana", "--root", root}, elsewhere.path()).exitCode, 0);

    settings::TProgramSettings::Options options;
    options.program = settings::ProgramKind::Monitor;
    options.installationFolder = root;
    options.layoutId = QStringLiteral("00000409");
    settings::TProgramSettings monitor(QString(), options);
    ASSERT_FALSE(monitor.endRequested());
    EXPECT_EQ(QDir(monitor.DataPath).canonicalPath(), QDir(dir.file(QStringLiteral("Database"))).canonicalPath());
    const auto folders = typing_data::UserFolders::fromProgramSettings(monitor);
    EXPECT_NE(typing_data::TUser::FindUser(folders, QStringLiteral("Dana"), true, -1, 4), nullptr);
}

} // namespace
