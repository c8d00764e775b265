// The review wizard's arithmetic: words per key and minutes by the number of
// keys, the key edit's rule, difficult keys that count as none, the chapter's
// keys for the page and the review, and the key level of reviewed keys
// against the English sample's key levels, worked out by hand.
#include "drill_run/review_plan.h"

#include "support/current_learner.h"
#include "support/test_workspace.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

using drill_run::NewKeysAt;

NewKeysAt levels(const QStringList& list)
{
    return [list](int level) { return list.value(level - 1); };
}

TEST(ReviewPlan, WordsPerKeyAndMinutesFollowTheNumberOfKeys)
{
    // factor = 2 + 2/3 (n - 1); text: round(factor x 20 / n); game: round(200 / n).
    struct Case {
        int keys, textWords, minutes, gameWords;
    };
    const Case cases[] = {
        {1, 40, 2, 200},   // factor 2
        {2, 27, 3, 100},   // factor 2.667: 53.3 / 2 = 26.7
        {3, 22, 3, 67},    // factor 3.333: 66.7 / 3 = 22.2; 66.7 games
        {4, 20, 4, 50},    // factor 4: 80 / 4
        {5, 19, 5, 40},    // factor 4.667: 93.3 / 5 = 18.7
        {6, 18, 5, 33},    // factor 5.333: 106.7 / 6 = 17.8
        {7, 17, 6, 29},    // factor 6: 120 / 7 = 17.1; 28.6 games
        {8, 17, 7, 25},    // factor 6.667: 133.3 / 8 = 16.7
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drill_run::textWordsPerKey(c.keys), c.textWords) << c.keys;
        EXPECT_EQ(drill_run::flexibleMinutes(c.keys), c.minutes) << c.keys;
        EXPECT_EQ(drill_run::gameWordsPerKey(c.keys), c.gameWords) << c.keys;
    }
    // Many keys still ask for at least one word each.
    EXPECT_EQ(drill_run::textWordsPerKey(500), 13);
    EXPECT_EQ(drill_run::gameWordsPerKey(500), 1);
}

TEST(ReviewPlan, TheKeyEditKeepsSixKeysEachOnce)
{
    const QMap<QString, QString> cases{
        {"fj", "fj"},
        {"ffjj", "fj"},           // repeats count once
        {"asdfjkl", "asdfjk"},    // the seventh key is refused
        {"aassddffjjkkl", "asdfjk"},
        {"a.a,b;", "a.,b;"},
        {"", ""},
    };
    for (auto it = cases.begin(); it != cases.end(); ++it)
        EXPECT_EQ(drill_run::chosenKeysOf(it.key()), it.value()) << it.key().toStdString();
}

TEST(ReviewPlan, AFullStopOrACommaAloneIsNoDifficultKey)
{
    EXPECT_TRUE(drill_run::countsAsNoDifficultKeys(QString()));
    EXPECT_TRUE(drill_run::countsAsNoDifficultKeys(QStringLiteral(".")));
    EXPECT_TRUE(drill_run::countsAsNoDifficultKeys(QStringLiteral(",")));
    EXPECT_FALSE(drill_run::countsAsNoDifficultKeys(QStringLiteral(".,")));
    EXPECT_FALSE(drill_run::countsAsNoDifficultKeys(QStringLiteral("f.")));
    EXPECT_FALSE(drill_run::countsAsNoDifficultKeys(QStringLiteral("g")));
}

TEST(ReviewPlan, TheChaptersKeysForThePageAndForTheReview)
{
    const NewKeysAt newKeys = levels({"fj", "ABCDEF", "", "'\"?!:-", "XYZ"});
    struct Case {
        int level;
        QString page, review;
    };
    const Case cases[] = {
        {1, "fj", "fj"},
        {2, "ABC", "ABCDEF"},         // capitals only: the page shows three of their letters
        {3, "", ""},                  // nothing here, and the level before has only capitals
        {4, "'\"?!:-", "'\"?!:-"},    // no capitals to remove: all of it, uncut
        {5, "XYZ", "XYZ"},            // three letters are not cut
        {6, "", ""},                  // beyond the last level: the one before has only capitals
    };
    for (const Case& c : cases) {
        EXPECT_EQ(drill_run::studiedKeysForPage(newKeys, c.level), c.page) << c.level;
        EXPECT_EQ(drill_run::studiedKeysForReview(newKeys, c.level), c.review) << c.level;
    }
    // An empty level takes the keys of the one before it.
    const NewKeysAt gap = levels({"fj", ""});
    EXPECT_EQ(drill_run::studiedKeysForPage(gap, 2), "fj");
    EXPECT_EQ(drill_run::studiedKeysForReview(gap, 2), "fj");
}

// The English sample's key levels, as its lessons introduce them: each
// "new keys" line is a level of its own (lesson 2's "a" and "SEMICOLON" too).
const QStringList kEnglishLevels{
    "fj", "dk", "sl", "a", ";", "ei", "gh", "ru", "ty", "ow", "c,", "nm", "vb", "pq", "xz.",
    "ABCDEFGHIJKLM", "NOPQRSTUVWXYZ", "'\"?!", ":-/()", "12345", "67890", "$%&@#*+"};

TEST(ReviewPlan, KeyLevelForKeysOnTheEnglishSample)
{
    // The sample, read for a user, registers exactly these levels.
    testsupport::TestWorkspace isolation;
    isolation.currentUser.user = typing_data::TUser::CreateUser(
        isolation.ws.userContext(typing_data::UserFolders::inFolder(isolation.root.path())), QString(), -1, 2, true);
    int status = -1;
    auto course = testsupport::readAsCurrentCourse(
        isolation.ws, QStringLiteral(KORVALA_SOURCE_DIR "/data/install/lessons/english.cnt"), status, -1);
    ASSERT_EQ(status, 0);
    typing_data::TUser& user = *isolation.currentUser.user;
    ASSERT_EQ(user.KeyLevelList, kEnglishLevels);
    const NewKeysAt newKeys = [&user](int level) { return user.NewKeys(level); };

    struct Case {
        int current, given;
        QString keys;
        int level;
    };
    const Case cases[] = {
        {1, 0, "fj", 1},      // f and j come at level 1
        {1, 0, "gh", 7},
        {1, 0, "hg", 7},
        {1, 0, "ge", 7},      // g takes it to 7; e (level 6) is not found above it
        {1, 0, "eg", 7},      // e: 6, then g: 7
        {1, 0, "a;", 5},      // a: 4, the semicolon: 5
        {1, 0, "qe", 14},
        {1, 0, "x.", 15},     // both at 15
        {1, 0, "G", 16},      // capitals are keys of their own
        {1, 0, "?", 18},
        {1, 0, "5", 20},
        {1, 0, "%", 22},
        {1, 0, "~", 99},      // nowhere: level 1 becomes 99
        {1, 0, "~f", 99},     // and nothing is found above 99
        {1, 0, "f~", 99},     // f leaves the level at 1, so the missing key makes it 99
        {2, 0, "d~", 2},      // a missing key leaves a level above 1 as it is
        {3, 0, "fj", 3},      // keys below the current level leave it
        {3, 0, "~", 3},
        {3, 0, "r", 8},
        {5, 8, "e", 8},       // the given level is larger
        {5, 2, "e", 6},
        {1, 4, "fj", 4},
        {1, 0, "", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::KeyLevelForKeys(newKeys, c.current, c.given, c.keys), c.level)
            << c.current << " " << c.given << " " << c.keys.toStdString();
}

} // namespace
