// The games' word supply: word files, key patterns, drill-text lines, the
// runner's own list, and the passes in a new random order each.
#include "drill_run/game_words.h"

#include "platform/random.h"
#include "platform/services.h"
#include "support/temp_dir.h"
#include "typing_data/keydata_ext.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using drill_run::GameWords;

// A seeded source that counts how often it is asked.
class CountingRandom : public platform::FixedSeedRandom {
public:
    using FixedSeedRandom::FixedSeedRandom;
    int random(int range) override
    {
        ++calls;
        return FixedSeedRandom::random(range);
    }
    int calls = 0;
};

TEST(GameWords, WithoutAListOrWithAnEmptyOne)
{
    CountingRandom random(1);
    struct Case {
        const char* source;
        const char* expected;
    } cases[] = {
        {"", "--"},                      // no word source: no list
        {"0", "--"},
        {"-none-words", "--"},
        {"-stud-3", "--"},
        {"missing.txt", "n/a"},          // a word file that is not there: an empty list
        {"c:\\nowhere\\missing.txt", "n/a"},
    };
    for (const Case& c : cases) {
        GameWords words(random);
        QString text;
        words.load(QString::fromLatin1(c.source), text, QStringLiteral("/nonexistent-course-folder"), nullptr);
        for (int i = 0; i < 3; ++i)   // never anything else, however often asked
            EXPECT_EQ(words.NextWord(false), QString::fromLatin1(c.expected)) << c.source;
        EXPECT_EQ(words.CurrentWord(), QString::fromLatin1(c.expected)) << c.source;
    }
    GameWords empty(random);
    empty.SetNewWordlist({});
    EXPECT_EQ(empty.NextWord(true), "n/a");
}

TEST(GameWords, EachWordOncePerPassInANewShuffleEachPass)
{
    CountingRandom random(11);
    GameWords words(random);
    words.SetNewWordlist({QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")});
    QStringList handed;
    QList<int> callsBefore;
    for (int i = 0; i < 7; ++i) {
        callsBefore << random.calls;
        handed << words.NextWord(false);
    }
    const QSet<QString> all{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")};
    for (int pass = 0; pass < 2; ++pass) {
        const QStringList part = handed.mid(pass * 3, 3);
        EXPECT_EQ(QSet<QString>(part.begin(), part.end()), all) << "pass " << pass << ": " << handed.join(u' ').toStdString();
    }
    EXPECT_TRUE(all.contains(handed[6]));
    // A shuffle (two moves for three words) before the first word of each
    // pass, none within a pass.
    EXPECT_EQ(callsBefore, (QList<int>{0, 2, 2, 2, 4, 4, 4}));
    EXPECT_EQ(random.calls, 6);
}

TEST(GameWords, WordFileOfTheCourseAndLowerCase)
{
    testsupport::TempDir dir;
    QFile file(dir.path() + QStringLiteral("/Words.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("  Apple \r\n\r\n   \r\nPEAR\r\n");
    file.close();
    platform::FixedSeedRandom random(2);
    GameWords words(random);
    QString text;
    words.load(QStringLiteral("words.txt"), text, dir.path(), nullptr);   // the case of the name does not matter
    EXPECT_EQ(words.WordList(), (QStringList{QStringLiteral("Apple"), QStringLiteral("PEAR")}));
    EXPECT_EQ(words.WordIndex(), 2);   // the first word shuffles first
    const QString first = words.NextWord(true);
    EXPECT_TRUE(first == "apple" || first == "pear") << first.toStdString();
}

TEST(GameWords, WordBuilderLinesAreTheDrillText)
{
    platform::FixedSeedRandom random(2);
    GameWords words(random);
    QString text = QStringLiteral("one\r\n\r\ntwo words\r\nthree");
    words.load(QStringLiteral("wordbuilder:x"), text, QString(), nullptr);
    EXPECT_EQ(words.WordList(), (QStringList{QStringLiteral("one"), QStringLiteral("two words"), QStringLiteral("three")}));
}

TEST(GameWords, PatternsOfFingersAndRowOnQwerty)
{
    platform::FixedSeedRandom random(5);
    platform::ScopedServices services;
    services->random = &random;
    typing_data::TKeyDataExt layout;
    ASSERT_EQ(layout.LoadFromFile(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd")), 1);
    GameWords words(random);
    QString text = QStringLiteral("left alone");
    words.load(QStringLiteral("PHYSGEN:fingers:4,5|row:3"), text, QString(), &layout);
    ASSERT_FALSE(words.WordList().isEmpty());
    EXPECT_EQ(text, words.WordList().join(u' '));
    for (const QString& word : words.WordList()) {
        EXPECT_EQ(word.size(), 4) << word.toStdString();
        for (QChar c : word)
            EXPECT_TRUE(QStringLiteral("fghj").contains(c)) << word.toStdString();
    }
    // Without a layout there is no pattern, and so no word.
    GameWords none(random);
    QString noText = QStringLiteral("x");
    none.load(QStringLiteral("physgen:row:3"), noText, QString(), nullptr);
    EXPECT_TRUE(noText.isEmpty());
    EXPECT_EQ(none.NextWord(false), "n/a");
}

} // namespace
