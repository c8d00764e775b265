// The log-on window's OK: which names are accepted, what each refusal says,
// and that no user file appears unless a user is really created.
#include "monitor/logon_check.h"
#include "monitor_fakes.h"
#include "platform/paths.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace monitor;
using monitor_test::MonitorWorld;

namespace {

// Each test gets a fresh MonitorWorld with the English texts loaded and one existing user file,
// Tester. The expected messages and the "already exists" rows depend on both.
class LogonCheckTest : public ::testing::Test {
protected:
    LogonCheckTest()
    {
        // The folder name ends in a slash, so the language file name is joined directly onto it.
        texts().setFolder(QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/"));
        // Load returns 0 on success. Without the texts, the refusal messages checked later would
        // not match the English strings.
        EXPECT_EQ(texts().Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        // An existing user.
        world.install.write(QStringLiteral("Database/Tester.usr"), "Username=Tester\r\nUserName.Unicode=Tester\r\n");
    }
    settings::TLocalize& texts() { return world.ws.texts; }
    // A new LogonCheck is built on every call from the current user folder, texts and dialog
    // service, so each case can pass its own rules.
    LogonCheck check(LogonRules rules)
    {
        return LogonCheck(users(), rules, world.ws.texts, *world.ws.services.dialogs);
    }

    // User file names ignore letter case, as the user module does.
    bool userFileExists(const QString& name) const
    {
        // The file name is built from the name as given. Whether letter case matters is left to
        // the file lookup that resolve() leads to.
        return QFile::exists(platform::paths::resolve(world.dataFile(name + QStringLiteral(".usr"))));
    }
    typing_data::UserContext users()
    {
        // This is the same Database folder the constructor wrote Tester.usr into, so that user is
        // found.
        return world.ws.userContext(typing_data::UserFolders::inFolder(world.root() + QStringLiteral("Database/")));
    }

    MonitorWorld world;
};

// One press of OK: the view and rules, the text typed, an optional scripted answer to a question,
// and what must follow.
struct Case {
    const char* title;
    LogonView view;
    LogonRules rules;
    const char* entered;
    // A value of 0 means no answer is queued; see the if (c.answer) check in the loop.
    int answer;             // to a question, when one comes
    const char* accepted;   // null: refused, the window stays open
    const char* message;    // what was shown, or null for nothing
    bool created;           // a user file for the normalised name exists afterwards
};

TEST_F(LogonCheckTest, OkExaminesTheNameBeforeTheWindowCloses)
{
    // Designated initializers set one rule each; all other rule fields keep their defaults.
    const LogonRules free{};
    const LogonRules prevent{.preventNewUsers = true};
    const LogonRules fromLogin{.proposedFromLogin = true};
    const Case cases[] = {
        {"existing user", LogonView::ExistingUsers, prevent, "Tester", 0, "Tester", nullptr, true},
        {"letter case and blanks are normalised", LogonView::ExistingUsers, free, "  tester ", 0, "tester", nullptr, true},
        {"empty", LogonView::ExistingUsers, free, "   ", 0, nullptr, "Please enter a user name.", false},
        {"unknown under the policy", LogonView::ExistingUsers, prevent, "Bobb", 0, nullptr,
         "New users cannot be created on this computer.", false},
        {"unknown, the user says no", LogonView::ExistingUsers, free, "Bobb", platform::mrNo, nullptr,
         "There is no user \"Bobb\". Do you want to create this user?", false},
        {"unknown, the user says yes", LogonView::ExistingUsers, free, "Bobb", platform::mrYes, "Bobb",
         "There is no user \"Bobb\". Do you want to create this user?", true},
        {"the login name is created without asking", LogonView::ExistingUsers, fromLogin, "alice", 0, "alice",
         nullptr, true},
        {"new user that exists", LogonView::NewUser, free, "Tester", 0, nullptr,
         "A user named \"Tester\" already exists. Please choose another name.", true},
        {"new user", LogonView::NewUser, free, "Carol  Ann", 0, "Carol Ann", nullptr, true},
        {"new user, empty", LogonView::NewUser, free, "", 0, nullptr, "Please enter a user name.", false},
    };
    // All cases share one world, so files made by earlier rows remain. "tester" lands on the
    // existing Tester file (names ignore case), and the refused "new user that exists" still finds
    // that file, hence created = true.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Clearing the recorded dialogs makes the message check see only this case's dialogs.
        world.dialogs.clear();
        if (c.answer)
            world.dialogs.pushAnswer(c.answer);
        QString entered = QString::fromUtf8(c.entered);
        // entered is passed as a modifiable string. The file check below uses it after the call,
        // as the normalised name the Case comment describes.
        const std::optional<QString> accepted = check(c.rules).ok(c.view, entered);
        if (c.accepted)
            EXPECT_EQ(accepted, QString::fromUtf8(c.accepted));
        else
            EXPECT_FALSE(accepted.has_value());
        const QStringList shown = world.dialogs.messages();
        if (c.message) {
            ASSERT_EQ(shown.size(), 1) << shown.join(u'|').toStdString();
            EXPECT_EQ(shown.at(0), QString::fromUtf8(c.message));
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join(u'|').toStdString();
        }
        // When the name ends up empty there is no file name to look for, so the created flag goes
        // unchecked.
        if (!entered.isEmpty()) {
            EXPECT_EQ(userFileExists(entered), c.created);
        }
    }
}

// Only one dialog may appear, and its caption and icon are checked as well as its text.
TEST_F(LogonCheckTest, WarningsCarryTheProductCaptionAndTheWarningIcon)
{
    QString entered = QStringLiteral("Nobody");
    EXPECT_FALSE(check(LogonRules{.preventNewUsers = true}).ok(LogonView::ExistingUsers, entered));
    ASSERT_EQ(world.dialogs.shown().size(), 1);
    EXPECT_EQ(world.dialogs.shown().at(0).caption, QStringLiteral("Korvala"));
    EXPECT_EQ(world.dialogs.shown().at(0).icon, platform::MsgIcon::Warning);
}

// A name matches an existing user in any letter case, but not by prefix ("Testers"), and an empty
// name never matches. The last line makes sure the lookup created no file.
TEST_F(LogonCheckTest, UserExistsOnlyForAUserFile)
{
    EXPECT_TRUE(userExists(users(), QStringLiteral("Tester")));
    EXPECT_TRUE(userExists(users(), QStringLiteral("TESTER")));
    EXPECT_FALSE(userExists(users(), QStringLiteral("Testers")));
    EXPECT_FALSE(userExists(users(), QString()));
    EXPECT_FALSE(userFileExists(QStringLiteral("Testers")));
}

} // namespace
