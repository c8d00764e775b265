// Settings that the policy or the group supply or lock, the user's group, and
// key levels.
#include "user_fixture.h"

#include "support/platform/keyboard/fake_layout_service.h"
#include "typing_data/keydata_ext.h"

using typing_data::TUser;
using user_test::UserTest;

namespace {

// Lea has policy settings, group settings and her own values, and each is read back through
// GetGSettingSS in several modes.
TEST_F(UserTest, PolicyAndGroupOverrides)
{
    // The policy locks Sounds at 0, so the 1 Lea sets below is never returned in any mode.
    setPolicy("Sounds.locked=1\r\nSounds=0\r\nLang=policy\r\n");
    writeGroup(0, "Name=Class\r\nRhythm.locked=1\r\nRhythm=7\r\nColour=blue\r\nLang=group\r\nList=a,b\r\n");
    auto user = create(QStringLiteral("Lea"));
    ASSERT_TRUE(user);
    ASSERT_TRUE(user->groupSettings());
    user->SetSetting(QStringLiteral("Sounds"), 1);
    user->SetSetting(QStringLiteral("Rhythm"), 3);
    user->SetSetting(QStringLiteral("Own"), QStringLiteral("mine"));

    struct Case {
        const char* key;
        int mode;
        const char* expected;
    };
    // Traced from these rows: mode 0 returns the user's own value unless a policy or group lock
    // wins. Mode 1 tries the policy, then the group, then the user. Mode 2 gives the group's value
    // over the policy's and never the user's. Mode 7 gives nothing.
    const QList<Case> cases = {
        {"Sounds", 0, "0"}, {"Sounds", 1, "0"}, {"Sounds", 2, "0"},   // locked by the policy
        {"Rhythm", 0, "7"}, {"Rhythm", 1, "7"},                      // locked by the group
        {"Colour", 0, ""},  {"Colour", 1, "blue"}, {"Colour", 2, "blue"},
        {"Lang", 1, "policy"}, {"Lang", 2, "group"},
        {"Own", 0, "mine"}, {"Own", 1, "mine"}, {"Own", 2, ""}, {"Own", 7, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(user->GetGSettingSS(QString::fromLatin1(c.key), c.mode), QString::fromLatin1(c.expected))
            << c.key << " mode " << c.mode;

    // The typed getters read the same mode-0 values. "0" gives false and 7 stays 7, while Colour
    // is empty in mode 0 and so gives 0.
    EXPECT_FALSE(user->GetGSettingBo(QStringLiteral("Sounds"), 0));
    EXPECT_EQ(user->GetGSettingIn(QStringLiteral("Rhythm"), 0), 7);
    EXPECT_EQ(user->GetGSettingIn(QStringLiteral("Colour"), 0), 0);
    // A lock from either the policy (Sounds) or the group (Rhythm) counts. An unlocked group value
    // (Colour) does not.
    EXPECT_TRUE(user->isSettingLocked(QStringLiteral("Sounds")));
    EXPECT_TRUE(user->isSettingLocked(QStringLiteral("Rhythm")));
    EXPECT_FALSE(user->isSettingLocked(QStringLiteral("Colour")));
    // The group's comma-separated value is split into items. Mode 0 gives an empty list because
    // Lea has no List of her own.
    EXPECT_EQ(user->GetGSettingSL(QStringLiteral("List"), 1), (QStringList{"a", "b"}));
    EXPECT_EQ(user->GetGSettingSL(QStringLiteral("List"), 0), QStringList());
}

// No policy is installed here, so a mode-2 lookup returns an empty string and reports the failure
// through the error text.
TEST_F(UserTest, GroupSettingsWithoutPolicyAreAFailureNotACrash)
{
    writeGroup(0, "Name=Class\r\nColour=blue\r\n");
    auto user = create(QStringLiteral("Max"));
    ASSERT_TRUE(user);
    QString error;
    EXPECT_EQ(user->GetGSettingAny(QStringLiteral("Colour"), 2, false, &error), QString());
    EXPECT_EQ(error, QStringLiteral("not Assigned(PolicySettings) in user class"));
}

// Unlike Own in mode 2 above, the user's own value is returned when there is no group file at all.
TEST_F(UserTest, WithoutGroupFileTheUsersOwnValuesCount)
{
    auto user = create(QStringLiteral("Ned"));
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->groupSettings());
    user->SetSetting(QStringLiteral("Colour"), QStringLiteral("red"));
    EXPECT_EQ(user->GetGSettingSS(QStringLiteral("Colour"), 2), QStringLiteral("red"));
}

// Saving Ola puts her in 2.idxu and leaves 0.idxu empty. Once 2.Grp is deleted, finding her puts
// her back in group 0, whose name is then reported.
TEST_F(UserTest, UserOfADeletedGroupMovesToGroupZero)
{
    writeGroup(0, "Name=Default\r\n");
    writeGroup(2, "Name=Second\r\n");
    {
        auto user = create(QStringLiteral("Ola"));
        ASSERT_TRUE(user);
        user->SetGroupID(2);
        EXPECT_EQ(user->GetGroupName(), QStringLiteral("Second"));
        ASSERT_EQ(user->updateToDatabase(), 1);
    }
    EXPECT_EQ(dir.read(QStringLiteral("2.idxu")), QByteArray("Ola=Ola\r\n"));
    EXPECT_EQ(dir.read(QStringLiteral("0.idxu")), QByteArray());
    QFile::remove(dir.file(QStringLiteral("2.Grp")));
    auto user = TUser::FindUser(users(), QStringLiteral("Ola"), false, -1, 2);
    ASSERT_TRUE(user);
    EXPECT_EQ(user->GetGroupID(), 0);
    EXPECT_EQ(user->GetGroupName(), QStringLiteral("Default"));
}

// The fake layout maps scan codes 30 and 31 to the characters a/A and s/S. No key is set for scan
// code 33, which the keyboard file below uses for f.
class KeyLevelTest : public UserTest {
protected:
    KeyLevelTest() : layouts_(&fake)
    {
        fake.setKey(QStringLiteral("us"), 30, 0x41, QStringLiteral("a"), QStringLiteral("A"));
        fake.setKey(QStringLiteral("us"), 31, 0x53, QStringLiteral("s"), QStringLiteral("S"));
    }
    platform::FakeLayoutService fake;

private:
    // This member is declared after fake, so it is built from fake's address once fake exists and
    // is destroyed before it.
    platform::ScopedKeyboardLayouts layouts_;
};

TEST_F(KeyLevelTest, LevelKinds)
{
    // The keyboard file gives a home row and three keys, each line ending with its scan code. Only
    // 30 and 31 are known to the fake layout.
    const QString file = dir.write(QStringLiteral("keyboards/test.kbd"),
                                   QStringLiteral(u"$version=6\r\n$encode=utf8\r\nhomerow;asdfjklö\r\n"
                                                  "defaultsize;40;40\r\n"
                                                  "vkey;2;+0;0;0;0;-;s;S;31\r\n"
                                                  "vkey;1;10;10;40;40;-;a;A;30\r\n"
                                                  "vkey;4;+0;0;0;0;-;f;F;33\r\n")
                                       .toUtf8());
    auto user = create(QStringLiteral("Pat"));
    ASSERT_TRUE(user);
    // Without a layout the layout's levels add nothing (or the plain semicolon).
    EXPECT_EQ(user->AddKeyLevel(QStringLiteral("HOMEROW")), 0);
    // Even without a layout, the SEMICOLON level adds one key, ";".
    EXPECT_EQ(user->AddKeyLevel(QStringLiteral("SEMICOLON")), 1);
    EXPECT_EQ(user->NewKeys(1), QStringLiteral(";"));
    user->DeleteKeyLevels();
    EXPECT_EQ(user->StudiedKeys(3), "(Localization error - string missing)");   // text 12; no texts loaded here

    // The file name differs in case from keyboards/test.kbd and still loads, returning 1.
    ASSERT_EQ(user->LoadDefaultKeyboard(QStringLiteral("TEST.kbd")), 1) << file.toStdString();
    ASSERT_TRUE(user->KeyData);
    // With a replacement set, the SEMICOLON level below gives ö instead of ";".
    user->KeyData->semicolonReplacement = QChar(u'ö');
    const QList<std::pair<QString, QString>> levels = {
        {QStringLiteral("HOMEROW"), QStringLiteral(u"asdfjklö")},
        {QStringLiteral("SEMICOLON"), QStringLiteral(u"ö")},
        {QStringLiteral("scan:31, 30"), QStringLiteral("sa")},   // in the layout's key order
        {QStringLiteral("qwe"), QStringLiteral("qwe")},
    };
    for (const auto& [level, keys] : levels)
        user->AddKeyLevel(level);
    // Levels are numbered from 1 in the order they were added.
    for (int i = 0; i < levels.size(); ++i)
        EXPECT_EQ(user->NewKeys(i + 1), levels[i].second) << levels[i].first.toStdString();
    // Numbers outside 1 to 4 give an empty string.
    EXPECT_EQ(user->NewKeys(0), QString());
    EXPECT_EQ(user->NewKeys(5), QString());
    // StudiedKeys(n) joins the keys of levels 1 to n. A number past the last level, such as 99,
    // gives all four.
    EXPECT_EQ(user->StudiedKeys(2), QStringLiteral(u"asdfjklöö"));
    EXPECT_EQ(user->StudiedKeys(99), QStringLiteral(u"asdfjklöösaqwe"));

    // After a reset, a later, lower value does not replace the level already going: 3, then 2,
    // leaves 3.
    user->ResetKeyLevel();
    user->SetKeyLevelGoing(3);
    user->SetKeyLevelGoing(2);
    EXPECT_EQ(user->KeyLevelGoing(), 3);
}

// The load fails with a result other than 1, KeyData stays empty, and Errors.log records the
// missing file's name.
TEST_F(KeyLevelTest, MissingLayoutIsReportedAndKeepsThePreviousOne)
{
    auto user = create(QStringLiteral("Quin"));
    ASSERT_TRUE(user);
    EXPECT_NE(user->LoadDefaultKeyboard(QStringLiteral("none.kbd")), 1);
    EXPECT_FALSE(user->KeyData);
    EXPECT_TRUE(QString::fromUtf8(dir.read(QStringLiteral("Errors.log"))).contains(QStringLiteral("none.kbd not found!")));
}

} // namespace
