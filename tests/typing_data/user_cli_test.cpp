// Runs the built coursewright-cli: "inspect hash" and the "user" commands on
// a temporary installation.
#include "dta_bytes.h"
#include "support/cli_runner.h"
#include "support/temp_dir.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"
#include "settings/localize.h"
#include "workspace/workspace.h"
#include "typing_data/user.h"
#include "typing_data/user_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// A string field of the application list: a length byte, the characters,
// zeros up to 256 bytes.
QByteArray shortString(const QByteArray& text)
{
    QByteArray field(256, '\0');
    field[0] = char(text.size());
    field.replace(1, text.size(), text);
    return field;
}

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

// A small set of English texts of our own: the ones the users' commands
// write into new users or show in their messages. The last line holds the
// highest number, as in every language file.
void writeLanguageTexts(const testsupport::TempDir& dir)
{
    dir.write(QStringLiteral("KVLangs.ini"), "[Korvala languages]\r\nlanguage=ENG\r\nEnglish=ENG\r\n");
    dir.write(QStringLiteral("language.eng"), "0=language.eng\r\n1=Korvala\r\n"
                                              "528=The user file could not be opened.\r\n"
                                              "1162=All users\r\n"
                                              "1376=This user file belongs to another user:\r\n"
                                              "1377=The user name is empty.\r\n"
                                              "1390=min.\r\n"
                                              "1391=The data folder cannot be found.\r\n");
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
    writeLanguageTexts(dir);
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

// A created user gets its settings from the installation's language texts,
// and the users' error messages are those texts too.
TEST(UserCli, CreatedUsersAndMessagesUseTheLanguageTexts)
{
    testsupport::TempDir dir;
    writeLanguageTexts(dir);
    auto run = [&](QStringList args) {
        args << QStringLiteral("--root") << dir.path();
        return cli(args, dir.path());
    };
    ASSERT_EQ(run({"user", "create", "Bob"}).exitCode, 0);
    const QByteArray usr = dir.read(QStringLiteral("Database/Bob.usr"));
    EXPECT_TRUE(usr.contains("\r\nTTestTime=10 min.\r\n") || usr.startsWith("TTestTime=10 min.\r\n"))
        << usr.toStdString();
    for (const QString file : {"Database/Bob.usr", "Database/Bob.SET"}) {
        ASSERT_TRUE(dir.exists(file)) << file.toStdString();
        EXPECT_FALSE(dir.read(file).contains("Localization error")) << file.toStdString();
    }
    EXPECT_EQ(dir.read(QStringLiteral("Database/Bob.SET")).size(), 772);

    // "Bob!" has the file name of "Bob", which belongs to another user.
    const CliRun taken = run({"user", "create", "Bob!"});
    EXPECT_EQ(taken.exitCode, 1);
    EXPECT_TRUE(taken.err.contains(QStringLiteral("This user file belongs to another user: Bob"))) << taken.err.toStdString();
    EXPECT_FALSE(taken.err.contains(QStringLiteral("Localization error"))) << taken.err.toStdString();
}

// Without language texts nothing is created: a user made from missing texts
// would keep the placeholders for good.
TEST(UserCli, InstallationWithoutLanguageTextsIsRefused)
{
    testsupport::TempDir dir;
    const CliRun r = cli({"user", "create", "Bob", "--root", dir.path()}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("coursewright-cli: no usable language texts in "))) << r.err.toStdString();
    EXPECT_FALSE(dir.exists(QStringLiteral("Bob.usr")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Database/Bob.usr")));
}

// A new user's application list holds one record of 772 bytes: the
// monitor itself, not observed (0) and hidden (1), with no folder.
TEST(UserCli, NewUsersApplicationListHoldsTheMonitorNotObservedAndHidden)
{
    testsupport::TempDir dir;
    writeLanguageTexts(dir);
    const CliRun r = cli({"user", "create", "Bo", "--root", dir.path()}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray expected = shortString("TALLYHAWK.EXE") + dtabytes::i16(0) + dtabytes::i16(1)
        + shortString("Korvala Orbiton") + shortString("");
    ASSERT_EQ(expected.size(), 772);
    const QByteArray written = dir.read(QStringLiteral("Database/Bo.SET"));
    EXPECT_EQ(written.toHex(), expected.toHex());
    EXPECT_EQ(written.mid(256, 4).toHex(), QByteArray("00000100"));
}

// The user lands in the learners' data folder, "Database/" of the root, not
// in the root, which the course editor keeps for its own user: the monitor,
// given the same root, finds it there instead of making a second user.
TEST(UserCli, CreatedUserIsWhereTheMonitorLooks)
{
    testsupport::TempDir dir;
    testsupport::TempDir elsewhere;
    dir.write(QStringLiteral("Policy.dyn"), "AllowNewUsers=1\r\n");
    writeLanguageTexts(dir);
    const QString root = dir.path();
    const CliRun r = cli({"user", "create", "Dana", "--root", root}, elsewhere.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(dir.exists(QStringLiteral("Database/Dana.usr")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Dana.usr")));
    EXPECT_EQ(cli({"user", "show", "dana", "--root", root}, elsewhere.path()).exitCode, 0);

    workspace::Workspace ws;
    program_settings::TProgramSettings::Options options{ws.texts, ws.settings, *ws.services.dialogs};
    options.program = settings::ProgramKind::Monitor;
    options.installationFolder = root;
    options.layoutId = QStringLiteral("00000409");
    program_settings::TProgramSettings monitor(QString(), options);
    ASSERT_FALSE(monitor.endRequested());
    EXPECT_EQ(QDir(monitor.DataPath).canonicalPath(), QDir(dir.file(QStringLiteral("Database"))).canonicalPath());
    const auto folders = typing_data::UserFolders::fromProgramSettings(monitor);
    EXPECT_NE(typing_data::TUser::FindUser(ws.userContext(folders), QStringLiteral("Dana"), true, -1, 4), nullptr);
}

// A creation killed before it wrote anything left an empty settings file:
// it is no user. The list does not show it, and a new creation of the name
// replaces it, saying so.
TEST(UserCli, EmptyUserFileOfAnInterruptedCreationIsTreatedAsAbsent)
{
    testsupport::TempDir dir;
    writeLanguageTexts(dir);
    auto run = [&](QStringList args) {
        args << QStringLiteral("--root") << dir.path();
        return cli(args, dir.path());
    };
    dir.write(QStringLiteral("Database/Bob.usr"), "");
    EXPECT_EQ(run({"user", "list"}).out, QString());
    EXPECT_EQ(run({"user", "show", "Bob"}).exitCode, 1);
    const CliRun created = run({"user", "create", "Bob"});
    ASSERT_EQ(created.exitCode, 0) << created.err.toStdString();
    EXPECT_TRUE(created.err.contains(QStringLiteral("Bob.usr is empty, left by an interrupted creation"))) << created.err.toStdString();
    EXPECT_EQ(run({"user", "list"}).out, QStringLiteral("Bob\tBob\n"));
    EXPECT_EQ(run({"user", "create", "Bob"}).exitCode, 1);   // a real user now
    // No temporary of the creation stays behind.
    for (const QString& name : QDir(dir.file(QStringLiteral("Database"))).entryList(QDir::Files))
        EXPECT_FALSE(name.startsWith(QLatin1String("Bob.usr."))) << name.toStdString();
}

// A rename killed half-way left its record ("OLD.renaming") in the data
// folder. Any program that reads users first settles it: rolled back while
// the settings file has not moved, finished once it has.
TEST(UserCli, InterruptedRenameIsRolledBackOrFinishedBeforeUsersAreRead)
{
    const QByteArray record = "old=Bo\nnew=Bodil\nname=Bodil\ngroup=0\nend\n";
    const struct {
        const char* what;
        QByteArray record;
        bool moveSettings;
        QString listed;
    } cases[] = {
        {"the record only", record, false, QStringLiteral("Bo\tBo\n")},
        {"a record cut short", record.left(20), false, QStringLiteral("Bo\tBo\n")},
        {"the settings file moved", record, true, QStringLiteral("Bodil\tBodil\n")},
    };
    for (const auto& c : cases) {
        testsupport::TempDir dir;
        writeLanguageTexts(dir);
        auto run = [&](QStringList args) {
            args << QStringLiteral("--root") << dir.path();
            return cli(args, dir.path());
        };
        ASSERT_EQ(run({"user", "create", "Bo"}).exitCode, 0);
        dir.write(QStringLiteral("Database/Bo.TT1"), "typed");
        dir.write(QStringLiteral("Database/Bo.renaming"), c.record);
        if (c.moveSettings) {
            ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("Database/Bo.usr")), dir.file(QStringLiteral("Database/Bodil.usr"))));
        }
        const CliRun list = run({"user", "list"});
        EXPECT_EQ(list.out, c.listed) << c.what;
        EXPECT_FALSE(dir.exists(QStringLiteral("Database/Bo.renaming"))) << c.what;
        const QString now = c.moveSettings ? QStringLiteral("Bodil") : QStringLiteral("Bo");
        const CliRun show = run({"user", "show", now});
        EXPECT_EQ(show.exitCode, 0) << c.what << ": " << show.err.toStdString();
        EXPECT_TRUE(show.out.contains(QStringLiteral("name: ") + now + u'\n')) << c.what << ": " << show.out.toStdString();
        // Every file of the user carries the name it now has.
        for (const QString ext : {".usr", ".SET", ".TT1"})
            EXPECT_TRUE(dir.exists(QStringLiteral("Database/") + now + ext)) << c.what << ' ' << ext.toStdString();
        EXPECT_FALSE(dir.exists(QStringLiteral("Database/") + (c.moveSettings ? QStringLiteral("Bo") : QStringLiteral("Bodil"))
                                + QStringLiteral(".SET")))
            << c.what;
    }
}

// The index is replaced through a temporary file; one left by a killed
// writer goes when the index is next written, once it is a day old.
TEST(UserCli, StaleTemporariesOfTheIndexAreSweptByTheNextWrite)
{
    testsupport::TempDir dir;
    writeLanguageTexts(dir);
    const QString stale = dir.write(QStringLiteral("Database/0.idxu.Ab12Cd"), "Old=Old\r\n");
    const QString fresh = dir.write(QStringLiteral("Database/0.idxu.Ef34Gh"), "New=New\r\n");
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    file.close();
    ASSERT_EQ(cli({"user", "create", "Cy", "--root", dir.path()}, dir.path()).exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(fresh));
}

} // namespace
