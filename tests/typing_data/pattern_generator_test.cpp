// Random key-pattern groups: lengths, group forms, reproducibility.
#include "typing_data/pattern_generator.h"

#include <QList>
#include <QStringList>

#include "platform/random.h"
#include "platform/services.h"

#include <gtest/gtest.h>

using typing_data::TPatternGenerator;

namespace {

// Points the services' random source at a generator seeded 42 for each test; tests reseed it as
// they need.
class PatternTest : public ::testing::Test {
protected:
    PatternTest() { services_->random = &random; }
    platform::FixedSeedRandom random{42};

private:
    platform::ScopedServices services_;
};

// A source that always answers 0: the generator must still finish.
class StuckRandom : public platform::RandomSource {
public:
    void randomize() override {}
    void setSeed(quint32) override {}
    int random(int) override { return 0; }
    double randomReal() override { return 0; }
};

// Accepts the forms abab, aabb and abba of two different letters; when the first two match, the
// second letter is taken from index 2, so at least three characters are read.
bool isPairForm(const QString& g)
{
    const QChar a = g[0];
    const QChar b = g[0] == g[1] ? g[2] : g[1];
    if (a == b)
        return false;
    const QStringList forms = {QString(a) + b + a + b, QString(a) + a + b + b, QString(a) + b + b + a};
    return forms.contains(g);
}

// True when each character first occurs at its own index, so a group of four has four different
// letters.
bool allDifferent(const QString& g)
{
    for (int i = 0; i < g.size(); ++i)
        if (g.indexOf(g[i]) != i)
            return false;
    return true;
}

} // namespace

TEST_F(PatternTest, LengthIsAMultipleOfFour)
{
    struct Case {
        QString set;
        int length;
        int expected;
    };
    // Lengths go down to a multiple of four but not below four: 9 gives 8 and 13 gives 12, while
    // 3, 0 and -5 give 4; an empty set gives "".
    const QList<Case> cases = {{"a", 9, 8}, {"ab", 3, 4}, {"abc", 0, 4}, {"abc", -5, 4}, {"abcdef", 13, 12},
                               {"abcdef", 16, 16}, {"", 8, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TPatternGenerator().GeneratePattern(c.set, c.length).size(), c.expected)
            << c.set.toStdString() << ' ' << c.length;
    // A one-letter set fills every group with that letter.
    EXPECT_EQ(TPatternGenerator().GeneratePattern("a", 9), "aaaaaaaa");
}

TEST_F(PatternTest, GroupsHaveTheirForms)
{
    // Forty seeds with ten groups each; every group must be a pair form or four different letters.
    for (quint32 seed = 1; seed <= 40; ++seed) {
        random.setSeed(seed);
        const QString text = TPatternGenerator().GeneratePattern("abcdef", 40);
        ASSERT_EQ(text.size(), 40);
        for (int i = 0; i < text.size(); i += 4) {
            const QString g = text.mid(i, 4);
            EXPECT_TRUE(isPairForm(g) || allDifferent(g)) << g.toStdString();
        }
    }
}

TEST_F(PatternTest, TwoCharacterSetNeverGivesOneRepeatedCharacter)
{
    for (quint32 seed = 1; seed <= 40; ++seed) {
        random.setSeed(seed);
        const QString text = TPatternGenerator().GeneratePattern("xy", 40);
        for (int i = 0; i < text.size(); i += 4) {
            const QString g = text.mid(i, 4);
            // Each group holds one to three x, so neither xxxx nor yyyy appears.
            EXPECT_TRUE(g.count(u'x') >= 1 && g.count(u'x') <= 3) << g.toStdString();
        }
    }
}

TEST_F(PatternTest, SameSeedSameText)
{
    random.setSeed(5);
    const QString first = TPatternGenerator().GeneratePattern("asdfjkl", 64);
    random.setSeed(5);
    EXPECT_EQ(TPatternGenerator().GeneratePattern("asdfjkl", 64), first);
    // For this source, seed 6 is expected to give another text than seed 5.
    random.setSeed(6);
    EXPECT_NE(TPatternGenerator().GeneratePattern("asdfjkl", 64), first);
}

TEST(PatternGenerator, FinishesWithARandomSourceThatNeverChanges)
{
    StuckRandom stuck;
    platform::ScopedServices s;
    // stuck is declared before s, so it lives for the whole of s's life.
    s->random = &stuck;
    // With every draw 0 the generator is expected to alternate the first two letters, so even
    // "abcd" gives "abab".
    EXPECT_EQ(TPatternGenerator().GeneratePattern("ab", 8), "abababab");
    EXPECT_EQ(TPatternGenerator().GeneratePattern("abcd", 4), "abab");
}
