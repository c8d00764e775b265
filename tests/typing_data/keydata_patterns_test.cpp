// Finger and row drill patterns on the shipped US layout.
#include "keydata_fixture.h"

#include "platform/random.h"

#include <QRegularExpression>

using keydata_test::KeyDataTest;
using typing_data::TKeyDataExt;

namespace {

// Loads the shipped qwerty layout after installing a fixed-seed random source, so the patterns
// follow the seed, as SameSeedSamePatterns checks.
class LayoutPatternTest : public KeyDataTest {
protected:
    void SetUp() override
    {
        services_->random = &random;
        ASSERT_EQ(data.LoadFromFile(shippedLayout("qwerty.kbd")), 1);
    }

    // Every character of the text, spaces aside, is one of `allowed`.
    static bool onlyFrom(const QString& text, const QString& allowed)
    {
        for (QChar c : text)
            if (c != u' ' && !allowed.contains(c))
                return false;
        return true;
    }

    platform::FixedSeedRandom random{3};
    TKeyDataExt data;

private:
    // Declared last, services_ is destroyed first, before data and before the random source it
    // points to.
    platform::ScopedServices services_;
};

} // namespace

TEST_F(LayoutPatternTest, FingerPatternUsesTheFingersHomeKeys)
{
    // 18 is cut to 16: four groups of four home keys of fingers 1 and 8, a and ;, split by single
    // spaces.
    const QString text = data.GenerateFingerPattern({1, 8}, 18);
    EXPECT_TRUE(QRegularExpression("^[a;]{4}( [a;]{4}){3}$").match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(data.GenerateFingerPattern({1}, 3), "");
    EXPECT_EQ(data.GenerateFingerPattern({9}, 8), "");   // thumbs have no home key
}

TEST_F(LayoutPatternTest, RowPatternTakesTheKeysOfTheRowsBand)
{
    struct Case {
        int row;
        QString keys;
    };
    const QList<Case> cases = {{1, "`1234567890-="}, {2, "qwertyuiop[]\\"}, {3, "asdfghjkl;'"}, {4, "zxcvbnm,./"}};
    for (const Case& c : cases) {
        // Each row must give exactly 24 letters from its own keys, with spaces only inside the
        // text; "\\" in row 2 is one backslash.
        const QString text = data.GenerateRowPattern(c.row, 24);
        EXPECT_EQ(QString(text).remove(u' ').size(), 24) << c.row;
        EXPECT_TRUE(onlyFrom(text, c.keys)) << text.toStdString();
        EXPECT_FALSE(text.startsWith(u' ') || text.endsWith(u' ')) << text.toStdString();
    }
    EXPECT_EQ(data.GenerateRowPattern(5, 24), "");
    EXPECT_EQ(data.GenerateRowPattern(0, 24), "");
}

TEST_F(LayoutPatternTest, FingerRowPatternComesInGroupsOfFour)
{
    // Fingers 4 and 5 on row 2 cover r, t and y, u.
    const QString text = data.GenerateFingerRowPattern({4, 5}, 2, 12);
    EXPECT_TRUE(QRegularExpression("^[rtyu]{4} [rtyu]{4} [rtyu]{4}$").match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(data.GenerateFingerRowPattern({4}, 9, 12), "");
    EXPECT_EQ(data.GenerateFingerRowPattern({1}, 2, 12).remove(u' ').size(), 12);   // "q" alone; Tab is no character
}

TEST_F(LayoutPatternTest, SameSeedSamePatterns)
{
    // Both generators draw from the one source, so after each reseed they must run in the same
    // order.
    random.setSeed(11);
    const QString first = data.GenerateRowPattern(3, 40) + data.GenerateFingerPattern({2, 3}, 16);
    random.setSeed(11);
    EXPECT_EQ(data.GenerateRowPattern(3, 40) + data.GenerateFingerPattern({2, 3}, 16), first);
}
