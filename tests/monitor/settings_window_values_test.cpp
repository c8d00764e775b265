// The settings window's values: how stored keys become slider positions and
// ticks, what OK stores, and the captions made from language texts.
#include "monitor/settings_window_values.h"
#include "settings/dynamic_settings.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace monitor;

namespace {

class SettingsWindowValuesTest : public ::testing::Test {
protected:
    SettingsWindowValuesTest()
    {
        EXPECT_EQ(user.SetFileSettings(dir.write("u.usr", "UserName=u\r\n"), -1), 1);
        EXPECT_EQ(workstation.SetFileSettings(dir.write("w.wk10", ""), -1), 1);
        EXPECT_EQ(policy.SetFileSettings(dir.write("policy.dyn", ""), -1), 1);
    }

    testsupport::TempDir dir;
    settings::TDynamicSettings user;
    settings::TDynamicSettings workstation;
    settings::TDynamicSettings policy;
    const QString login = QStringLiteral("alice");
};

struct SliderCase {
    const char* key;
    int stored;
    int position;      // what the slider shows
    int storedOnOk;    // what OK writes back
};

TEST_F(SettingsWindowValuesTest, StoredValuesAreFittedToTheSlidersAndOkStoresWhatTheyShow)
{
    // Word slider 1-40 steps of 50 words; 0 means "not chosen": 2000.
    // Pages 1-30 (0 is what "do not show again" leaves), break 1-10.
    const SliderCase cases[] = {
        {"WordCollLimit", 0, 40, 2000},     {"WordCollLimit", 1500, 30, 1500}, {"WordCollLimit", 1525, 30, 1500},
        {"WordCollLimit", 99999, 40, 2000}, {"WordCollLimit", -5, 1, 50},      {"WordCollLimit", 50, 1, 50},
        {"PagesTrackBar.position", 0, 1, 1}, {"PagesTrackBar.position", 2, 2, 2},
        {"PagesTrackBar.position", 31, 30, 30}, {"PagesTrackBar.position", -3, 1, 1},
        {"BreakTrackBar.position", 0, 1, 1}, {"BreakTrackBar.position", 8, 8, 8},
        {"BreakTrackBar.position", 11, 10, 10},
    };
    for (const SliderCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        user.SetSetting(QStringLiteral("WordCollLimit"), 1500);
        user.SetSetting(QStringLiteral("PagesTrackBar.position"), 2);
        user.SetSetting(QStringLiteral("BreakTrackBar.position"), 8);
        user.SetSetting(QString::fromLatin1(c.key), c.stored);
        const SettingsWindowValues v = SettingsWindowValues::load(user, &workstation, &policy, login);
        const int shown = QByteArray(c.key) == "WordCollLimit" ? v.wordPosition
            : QByteArray(c.key) == "PagesTrackBar.position"    ? v.pagesPosition
                                                               : v.breakPosition;
        EXPECT_EQ(shown, c.position);
        v.store(user, &workstation, login);
        EXPECT_EQ(user.GetSettingIn(QString::fromLatin1(c.key)), c.storedOnOk);
    }
}

TEST_F(SettingsWindowValuesTest, TheStartChoiceIsOneOfThreeAndTheUserListIsTheFallback)
{
    struct Case {
        const char* lines;
        StartChoice choice;
    } cases[] = {
        {"", StartChoice::ShowUserList},
        {"UseSelectedUser.alice=1\r\n", StartChoice::UseSelectedUser},
        {"LoggedOffMode.alice=1\r\n", StartChoice::LoggedOffMode},
        {"UseSelectedUser.alice=1\r\nLoggedOffMode.alice=1\r\n", StartChoice::UseSelectedUser},
        // Another login's keys do not count.
        {"UseSelectedUser.bob=1\r\n", StartChoice::ShowUserList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        settings::TDynamicSettings ws;
        ASSERT_EQ(ws.SetFileSettings(dir.write("c.wk10", c.lines), -1), 1);
        EXPECT_EQ(SettingsWindowValues::load(user, &ws, &policy, login).startChoice, c.choice);
    }
}

TEST_F(SettingsWindowValuesTest, OkStoresTheLoginKeysInTheWorkstationAndTheRestInTheUser)
{
    SettingsWindowValues v;
    v.doNotScroll = true;
    v.wordPosition = 12;
    v.notifyWhenBreak = true;
    v.breakPosition = 3;
    v.startChoice = StartChoice::UseSelectedUser;
    v.selectedUser = QStringLiteral("Bob");
    v.launchAtStartup = true;
    v.store(user, &workstation, login);
    EXPECT_EQ(workstation.GetSettingSS(QStringLiteral("SelectedUser.alice")), QStringLiteral("Bob"));
    EXPECT_TRUE(workstation.GetSettingBo(QStringLiteral("UseSelectedUser.alice")));
    EXPECT_FALSE(workstation.GetSettingBo(QStringLiteral("ShowUserList.alice")));
    EXPECT_FALSE(workstation.GetSettingBo(QStringLiteral("LoggedOffMode.alice")));
    EXPECT_TRUE(workstation.GetSettingBo(QStringLiteral("LaunchAtStartup.alice")));
    EXPECT_EQ(user.GetSettingIn(QStringLiteral("WordCollLimit")), 600);
    EXPECT_EQ(user.GetSettingIn(QStringLiteral("BreakTrackBar.position")), 3);
    EXPECT_TRUE(user.GetSettingBo(QStringLiteral("DoNotScroll")));
    EXPECT_TRUE(user.GetSettingSS(QStringLiteral("SelectedUser.alice")).isEmpty());

    // Loading gives the same values back.
    EXPECT_EQ(SettingsWindowValues::load(user, &workstation, &policy, login), v);
}

TEST_F(SettingsWindowValuesTest, ThePolicyForcesNotCollectingWords)
{
    user.SetSetting(QStringLiteral("DoNotCollectWords"), false);
    EXPECT_FALSE(SettingsWindowValues::load(user, &workstation, &policy, login).wordsForcedByPolicy);
    policy.SetSetting(QStringLiteral("DoNotCollectWords"), true);
    SettingsWindowValues v = SettingsWindowValues::load(user, &workstation, &policy, login);
    EXPECT_TRUE(v.wordsForcedByPolicy);
    EXPECT_TRUE(v.doNotCollectWords);
    v.doNotCollectWords = false;   // the box is disabled; even so it cannot be cleared
    v.store(user, &workstation, login);
    EXPECT_TRUE(user.GetSettingBo(QStringLiteral("DoNotCollectWords")));
}

TEST(SettingsWindowLabels, NumbersArePutInByReplacementNeverByFormatting)
{
    struct Case {
        const char* text;
        int pages;
        const char* label;
    } cases[] = {
        {"Recommend training at most every %d days", 2, "Recommend training at most every 2 days"},
        {"Alle %i Tage", 30, "Alle 30 Tage"},
        {"%s %d", 5, "%s 5"},
        {"%i then %d", 7, "7 then %d"},
        {"100% sure: %d", 3, "100% sure: 3"},
        {"no number", 4, "no number"},
        {"%n%s%x%", 4, "%n%s%x%"},
        // The count's form, where the language gives both.
        {"Recommend training at most every %d {day|days}", 1, "Recommend training at most every 1 day"},
        {"Recommend training at most every %d {day|days}", 2, "Recommend training at most every 2 days"},
        {"Recommend training at most every %d {day|days}", 30, "Recommend training at most every 30 days"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recommendationLabel(QString::fromUtf8(c.text), c.pages), QString::fromUtf8(c.label)) << c.text;
}

TEST(SettingsWindowLabels, BreakIntervalIsQuarterHoursAsHoursAndTwoDigitMinutes)
{
    const QString text = QStringLiteral("Remind me every");
    struct Case {
        int position;
        const char* label;
    } cases[] = {{1, "Remind me every 0:15 h"}, {3, "Remind me every 0:45 h"}, {4, "Remind me every 1:00 h"},
                 {8, "Remind me every 2:00 h"}, {9, "Remind me every 2:15 h"}, {10, "Remind me every 2:30 h"}};
    for (const Case& c : cases)
        EXPECT_EQ(breakLabel(text, c.position), QString::fromUtf8(c.label)) << c.position;
}

TEST(SettingsWindowLabels, WordLineCountsFiftyWordsPerStep)
{
    EXPECT_EQ(wordCountLine(40),
              QStringLiteral("Strikewise is allowed to store 2000 popular/difficult words on this device"));
    EXPECT_EQ(wordCountLine(1), QStringLiteral("Strikewise is allowed to store 50 popular/difficult words on this device"));
}

} // namespace

// "HonourAppList" is off for a user who never chose it, and OK writes it
// only once the user has: such a user's file stays as it was.
TEST_F(SettingsWindowValuesTest, HonouringTheApplicationListIsOffUntilChosenAndStoredOnlyThen)
{
    SettingsWindowValues v = SettingsWindowValues::load(user, &workstation, &policy, login);
    EXPECT_FALSE(v.honourApplicationList);
    v.store(user, &workstation, login);
    EXPECT_TRUE(user.GetSettingSS(QStringLiteral("HonourAppList")).isEmpty());

    v.honourApplicationList = true;
    v.store(user, &workstation, login);
    EXPECT_TRUE(user.GetSettingBo(QStringLiteral("HonourAppList")));
    EXPECT_TRUE(SettingsWindowValues::load(user, &workstation, &policy, login).honourApplicationList);

    // Switched off again, it is stored as off (no longer missing).
    v.honourApplicationList = false;
    v.store(user, &workstation, login);
    EXPECT_EQ(user.GetSettingSS(QStringLiteral("HonourAppList")), QStringLiteral("0"));
    EXPECT_FALSE(SettingsWindowValues::load(user, &workstation, &policy, login).honourApplicationList);
}
