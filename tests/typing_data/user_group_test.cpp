// Groups and the user indexes.
#include "user_fixture.h"

#include "typing_data/user_group.h"
#include "typing_data/user_index.h"

using typing_data::TUser;
using typing_data::TUserGroup;
using user_test::UserTest;

namespace {

// Group "0" is listed even before any .Grp file exists. New groups are numbered in order, so the
// first CreateNew gives 1 and the second gives 2.
TEST_F(UserTest, GroupsAreNumberedFromOneAndListed)
{
    EXPECT_EQ(TUserGroup::GetGroupList(folders), QStringList{"0"});
    auto first = TUserGroup::CreateNew(users());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->number(), 1);
    first->SetName(QStringLiteral("Morning"));
    // The first group is dropped before the next CreateNew, so its name "Morning" can be read back
    // from 1.Grp by GetGroupNames below.
    first.reset();
    auto second = TUserGroup::CreateNew(users());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->number(), 2);
    // A newly created group gets a non-empty Date setting of its own.
    EXPECT_FALSE(second->GetSettingSS(QStringLiteral("Date")).isEmpty());
    second.reset();
    // The name "notes" is not a group number, so the listing below has to skip this file even
    // though its extension matches apart from case.
    dir.write(QStringLiteral("notes.grp"), "Name=not a group\r\n");

    EXPECT_EQ(TUserGroup::GetGroupList(folders), (QStringList{"0", "1", "2"}));
    EXPECT_EQ(TUserGroup::GetHighestGroupID(folders), 2);
    // GetGroupNames maps each group number it is given to that group's Name value. Here "1" gives
    // "Morning".
    EXPECT_EQ(TUserGroup::GetGroupNames(users(), {QStringLiteral("1")}, -4), QStringList{"Morning"});
    EXPECT_TRUE(dir.exists(QStringLiteral("1.Grp")));

    // Group 0 must still head the list after its own file may now exist.
    auto zero = TUserGroup::Create(users(), 0, -4);   // a missing file is created in mode 1
    ASSERT_TRUE(zero);
    EXPECT_EQ(TUserGroup::GetGroupList(folders).first(), QStringLiteral("0"));
}

TEST_F(UserTest, DeletingAGroupDeletesItsIndex)
{
    auto group = TUserGroup::CreateNew(users());
    ASSERT_TRUE(group);
    {
        auto user = create(QStringLiteral("Rita"));
        ASSERT_TRUE(user);
        user->SetGroupID(group->number());
    }
    ASSERT_TRUE(dir.exists(QStringLiteral("1.idxu")));
    // A second index file, 1.idx, is planted so the test can check that it is removed as well.
    dir.write(QStringLiteral("1.idx"), "old index");
    EXPECT_EQ(group->PermanentlyDestroy(), 1);
    EXPECT_FALSE(dir.exists(QStringLiteral("1.Grp")));
    EXPECT_FALSE(dir.exists(QStringLiteral("1.idxu")));
    EXPECT_FALSE(dir.exists(QStringLiteral("1.idx")));
    // The user is still found, now among the users no index lists.
    EXPECT_EQ(typing_data::FindUsersMissingIndex(folders), QStringList{"Rita=Rita"});
    EXPECT_TRUE(TUser::FindUser(users(), QStringLiteral("Rita"), false, -1, 2));
}

// Index lines map a file name to a display name. Any entry whose file part is empty, is "..", or
// holds '/' or '\\' is dropped, which leaves only "ok=Fine".
TEST_F(UserTest, IndexNamesThatLeaveTheDataFolderAreRejected)
{
    dir.write(QStringLiteral("outside.usr"), "UserName=Evil\r\n");
    dir.write(QStringLiteral("data/0.idxu"),
              "../outside=Evil\r\nsub/x=Sub\r\na\\b=Back\r\n..=Dots\r\n=Empty\r\nok=Fine\r\n");
    // The data folder becomes a subfolder, so "../outside" would point at the real outside.usr in
    // the root.
    folders.dataPath = dir.file(QStringLiteral("data/"));
    EXPECT_EQ(typing_data::GetIndexedUserList(folders, 0), QStringList{"ok=Fine"});
    // Group -1 searches every index, and "Evil" resolves to no file because its only entry was
    // rejected.
    EXPECT_EQ(typing_data::GetIndexedUserFileName(folders, -1, QStringLiteral("Evil")), QString());

    QString error;
    auto user = TUser::FindUser(users(), QStringLiteral("Evil"), false, -1, 2, &error);
    EXPECT_FALSE(user);
    // The failed find leaves the file outside the data folder byte for byte unchanged.
    EXPECT_EQ(dir.read(QStringLiteral("outside.usr")), QByteArray("UserName=Evil\r\n"));
}

TEST_F(UserTest, RebuildIndexAndUserLists)
{
    writeGroup(1, "Name=One\r\n");
    create(QStringLiteral("Zoe")).reset();
    {
        auto user = create(QStringLiteral(u"Åke"));
        ASSERT_TRUE(user);
        user->SetGroupID(1);
    }
    // Group 9 is outside the groups that exist, and the rebuild below files this user under group
    // 0.
    dir.write(QStringLiteral("Far.usr"), "UserName=Far\r\nUserGroupID=9\r\n");   // group out of range
    // This user never appears in the listing or the rebuilt indexes below.
    dir.write(QStringLiteral("Visitor%%.usr"), "UserName=Visitor%%\r\n");
    // A .usr file without a UserName is left out of GetUserList. RebuildIndex still indexes it,
    // with an empty display name.
    dir.write(QStringLiteral("NoName.usr"), "Colour=red\r\n");
    // With both indexes gone, the listing and the rebuild have to work from the .usr files alone.
    QFile::remove(dir.file(QStringLiteral("0.idxu")));
    QFile::remove(dir.file(QStringLiteral("1.idxu")));

    // Without indexes the users are still listed, as missing from the index.
    EXPECT_EQ(typing_data::GetUserList(folders, -1), (QStringList{"Far", "Zoe", QStringLiteral(u"Åke")}));

    // Entries are written sorted by file name, one index per group. Far lands in 0.idxu next to
    // Zoe, and Åke lands in 1.idxu.
    ASSERT_TRUE(typing_data::RebuildIndex(folders));
    EXPECT_EQ(dir.read(QStringLiteral("0.idxu")), QByteArray("Far=Far\r\nNoName=\r\nZoe=Zoe\r\n"));
    EXPECT_EQ(QString::fromUtf8(dir.read(QStringLiteral("1.idxu"))), QStringLiteral(u"Åke=Åke\r\n"));
    EXPECT_EQ(typing_data::GetUserList(folders, 1), QStringList{QStringLiteral(u"Åke")});
    // Lookup ignores case, so "åke" finds the file name "Åke".
    EXPECT_EQ(typing_data::GetIndexedUserFileName(folders, -1, QStringLiteral(u"åke")), QStringLiteral(u"Åke"));
}

// Lock mode 0 keeps Sam's file held by this open user, yet the rebuild must still read it and
// index Sam.
TEST_F(UserTest, RebuildKeepsUsersHeldByAnotherProgram)
{
    auto held = TUser::CreateUser(users(), QStringLiteral("Sam"), -1, 0, false);
    ASSERT_TRUE(held);
    ASSERT_TRUE(typing_data::RebuildIndex(folders));
    EXPECT_EQ(dir.read(QStringLiteral("0.idxu")), QByteArray("Sam=Sam\r\n"));
}

} // namespace
