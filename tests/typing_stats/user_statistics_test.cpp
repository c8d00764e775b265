// The statistics read from a learner's stored files, against figures worked
// out by hand from the fixture (learner_fixture.h).
#include "learner_fixture.h"

#include "platform/codepage.h"
#include "typing_data/user_folders.h"
#include "typing_stats/user_statistics.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using namespace typing_stats;

struct Learner {
    testsupport::TempDir root;
    std::unique_ptr<platform::CodePage> codePage = platform::CodePage::byName(QStringLiteral("windows-1252"));
    Learner() { learnerfixture::writeLearner(root); }
    StatisticsSource source() const
    {
        typing_data::UserFolders folders = typing_data::UserFolders::inFolder(root.path());
        folders.dataPath = root.file(QStringLiteral("Database")) + u'/';
        return {folders, *codePage};
    }
    UserStatistics read(const ReadOptions& options = {}) const
    {
        QString error;
        auto s = readUserStatistics(source(), QStringLiteral("Anna"), options, &error);
        EXPECT_TRUE(s.has_value()) << error.toStdString();
        return s.value_or(UserStatistics{});
    }
};

struct DayCase {
    QDate day;
    DaySource source;
    qint64 chars;
    std::optional<qint64> words;
    qint64 seconds;
    std::optional<double> speed;
    std::optional<qint64> problemIndex;
};

TEST(UserStatistics, DaysArePlacedOnTheCalendarAsTheStoreAllows)
{
    Learner learner;
    const UserStatistics s = learner.read();
    EXPECT_EQ(s.userName, QStringLiteral("Anna"));
    EXPECT_EQ(s.fileName, QStringLiteral("Anna"));
    EXPECT_EQ(s.lastStoredDay, QDate(2026, 3, 20));
    const auto W = DaySource::Weekday;
    const auto M = DaySource::MonthCopy;
    // Friday 3000 chars in 600 s = 300 a minute; Wednesday 1200 in 360 s =
    // 200; the 13th 900 in 300 s = 180. Tuesday 17th was never written. Going
    // back from the 13th the copies reach the 21st of February: the 20th was
    // met again (Friday). The 29th lies further back than a month, so its copy
    // is not shown; Friday's own copy is not shown beside its slot.
    const QList<DayCase> expected = {
        {QDate(2026, 2, 21), M, 450, std::nullopt, 0, std::nullopt, std::nullopt},
        {QDate(2026, 3, 13), M, 900, std::nullopt, 300, 180.0, std::nullopt},
        {QDate(2026, 3, 14), W, 0, 0, 0, std::nullopt, 0},
        {QDate(2026, 3, 15), W, 0, 0, 0, std::nullopt, 0},
        {QDate(2026, 3, 16), W, 0, 0, 0, std::nullopt, 0},
        {QDate(2026, 3, 18), W, 1200, 210, 360, 200.0, 20},
        {QDate(2026, 3, 19), W, 0, 0, 0, std::nullopt, 0},
        {QDate(2026, 3, 20), W, 3000, 500, 600, 300.0, 12},
    };
    ASSERT_EQ(s.days.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].day.toString(Qt::ISODate).toStdString());
        const DayFigures& d = s.days[i];
        EXPECT_EQ(d.day, expected[i].day);
        EXPECT_EQ(d.source, expected[i].source);
        EXPECT_EQ(d.typedChars, expected[i].chars);
        EXPECT_EQ(d.typedWords, expected[i].words);
        EXPECT_EQ(d.typingSeconds, expected[i].seconds);
        EXPECT_EQ(d.speed.has_value(), expected[i].speed.has_value());
        if (d.speed && expected[i].speed) {
            EXPECT_DOUBLE_EQ(*d.speed, *expected[i].speed);
        }
        EXPECT_EQ(d.problemIndex, expected[i].problemIndex);
    }
}

TEST(UserStatistics, PeriodsCutDaysAndResults)
{
    Learner learner;
    struct Case {
        DateRange period;
        QList<QDate> days;
        QList<unsigned> results;
    };
    const QDate friday(2026, 3, 20);
    const QList<Case> cases = {
        {DateRange::lastDays(friday, 1), {friday}, {2}},
        {DateRange::lastDays(friday, 7),
         {QDate(2026, 3, 14), QDate(2026, 3, 15), QDate(2026, 3, 16), QDate(2026, 3, 18), QDate(2026, 3, 19), friday},
         {0, 2}},
        {DateRange::lastDays(friday, 30),
         {QDate(2026, 2, 21), QDate(2026, 3, 13), QDate(2026, 3, 14), QDate(2026, 3, 15), QDate(2026, 3, 16),
          QDate(2026, 3, 18), QDate(2026, 3, 19), friday},
         {0, 2}},
        {{QDate(2026, 2, 1), QDate(2026, 2, 1)}, {}, {1}},
        {{}, {QDate(2026, 2, 21), QDate(2026, 3, 13), QDate(2026, 3, 14), QDate(2026, 3, 15), QDate(2026, 3, 16),
              QDate(2026, 3, 18), QDate(2026, 3, 19), friday},
         {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period.from.toString(Qt::ISODate).toStdString());
        ReadOptions options;
        options.period = c.period;
        const UserStatistics s = learner.read(options);
        QList<QDate> days;
        for (const DayFigures& d : s.days)
            days << d.day;
        EXPECT_EQ(days, c.days);
        QList<unsigned> results;
        for (const ResultFigures& r : s.results)
            results << r.id;
        EXPECT_EQ(results, c.results);
        // Keys, pairs and words are running figures: no period cuts them.
        EXPECT_EQ(s.pairs.size(), 6);
        EXPECT_EQ(s.words.size(), 3);
    }
}

TEST(UserStatistics, RecordsCountersAndWeeks)
{
    Learner learner;
    const UserStatistics s = learner.read();
    EXPECT_EQ(s.records.speed.value, 310);
    EXPECT_EQ(s.records.speed.day, QDate(2026, 3, 2));
    EXPECT_EQ(s.records.typedWords.value, 0);
    EXPECT_FALSE(s.records.typedWords.day.isValid());
    EXPECT_EQ(s.counters.totalHits, 9000);
    EXPECT_EQ(s.counters.monitoredHits, 8000);
    EXPECT_EQ(s.counters.arrowHits, 70);
    EXPECT_EQ(s.counters.backSpaces, 300);
    EXPECT_EQ(s.counters.mouseClicks, 55);
    EXPECT_EQ(s.counters.daysCounted, 9);
    ASSERT_EQ(s.weeks.size(), 1);
    EXPECT_EQ(s.weeks[0].week, 12);
    EXPECT_EQ(s.weeks[0].typedChars, 3000);
    EXPECT_EQ(s.weeks[0].typingSeconds, 600);
}

TEST(UserStatistics, KeysCarryTheirErrorRateIndexAndPairTime)
{
    Learner learner;
    const UserStatistics s = learner.read();
    struct KeyCase {
        char32_t code;
        qint64 total, sample, errors;
        double rate, index;
        std::optional<double> meanMs;
    };
    // e: 2 of 20 = 10 % errors, index 4 × 10 = 40; pairs ending in e: he
    //    (7200 ms over 40 - 4 timed) and xe (1000 over 2); ze has no time.
    // q: 1 of 5 = 20 %, but only 5 typed: 20 × 5 / 10 = 10, index 40; no pair ends in q.
    // T: no errors; pairs are lower-case, and none ends in t.
    // U+0436: 3 of 6 = 50 %; above 255 the index is the percentage itself.
    const QList<KeyCase> expected = {
        {'T', 8, 8, 0, 0.0, 0.0, std::nullopt},
        {'e', 40, 20, 2, 0.1, 40.0, 8200.0 / 38.0},
        {'q', 5, 5, 1, 0.2, 40.0, std::nullopt},
        {0x436, 6, 6, 3, 0.5, 50.0, std::nullopt},
    };
    ASSERT_EQ(s.keys.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const KeyFigures& k = s.keys[i];
        SCOPED_TRACE(k.key.toStdString());
        EXPECT_EQ(k.code, expected[i].code);
        EXPECT_EQ(k.key, QString::fromUcs4(&expected[i].code, 1));
        EXPECT_EQ(k.totalHits, expected[i].total);
        EXPECT_EQ(k.sampleHits, expected[i].sample);
        EXPECT_EQ(k.errorHits, expected[i].errors);
        EXPECT_DOUBLE_EQ(k.errorRate, expected[i].rate);
        EXPECT_DOUBLE_EQ(k.index, expected[i].index);
        ASSERT_EQ(k.meanMs.has_value(), expected[i].meanMs.has_value());
        if (k.meanMs) {
            EXPECT_DOUBLE_EQ(*k.meanMs, *expected[i].meanMs);
        }
    }

    // The editor's set holds only x: 5 of 10 = 50 %, index 200.
    ReadOptions editor;
    editor.keySet = 1;
    const UserStatistics e = learner.read(editor);
    ASSERT_EQ(e.keys.size(), 1);
    EXPECT_EQ(e.keys[0].key, QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(e.keys[0].errorRate, 0.5);
    EXPECT_DOUBLE_EQ(e.keys[0].index, 200.0);
}

TEST(UserStatistics, WordsMostDifficultFirstWithoutHiddenOnes)
{
    Learner learner;
    const UserStatistics s = learner.read();
    // hello: samples 3 (newest) and 3, weights 7 and 6: 39 / 84 = 46 %;
    // world: one sample 3, weight 7: 21 / 84 = 25 %; their: no difficulty.
    ASSERT_EQ(s.words.size(), 3);
    EXPECT_EQ(s.words[0].word, QStringLiteral("hello"));
    EXPECT_EQ(s.words[0].problemPercentage, 46);
    EXPECT_EQ(s.words[0].usage, 3);
    EXPECT_EQ(s.words[0].lastDifficulty, 3);
    EXPECT_EQ(s.words[1].word, QStringLiteral("world"));
    EXPECT_EQ(s.words[1].problemPercentage, 25);
    EXPECT_EQ(s.words[2].word, QStringLiteral("their"));
    EXPECT_EQ(s.words[2].problemPercentage, 0);
    EXPECT_EQ(s.words[2].usage, 5);
}

TEST(UserStatistics, ResultsAsStored)
{
    Learner learner;
    const UserStatistics s = learner.read();
    ASSERT_EQ(s.results.size(), 3);
    const ResultFigures& game = s.results[0];
    EXPECT_EQ(game.id, 1u);
    EXPECT_EQ(game.when, QDateTime(QDate(2026, 2, 1), QTime(6, 0)));
    EXPECT_EQ(game.kind, QStringLiteral("GAME"));
    EXPECT_EQ(game.name, QStringLiteral("Wordtris"));
    EXPECT_TRUE(game.completed);
    EXPECT_FALSE(game.passed);
    EXPECT_EQ(game.score, 1234u);
    EXPECT_FALSE(game.grossSpeed.has_value());

    const ResultFigures& text = s.results[1];
    EXPECT_EQ(text.id, 0u);
    EXPECT_EQ(text.when, QDateTime(QDate(2026, 3, 18), QTime(12, 0)));
    EXPECT_EQ(text.course, QStringLiteral("english.cnt"));
    EXPECT_EQ(text.lesson, 2);
    EXPECT_EQ(text.exercise, 3);
    EXPECT_EQ(text.event, 1);
    EXPECT_EQ(text.subType, QStringLiteral("CT"));
    EXPECT_TRUE(text.checked && text.completed && text.passed);
    EXPECT_EQ(text.typingSeconds, 118);
    EXPECT_EQ(text.grossSpeed, 210);
    EXPECT_EQ(text.netSpeed, 190);
    EXPECT_EQ(text.accuracy, 95);
    EXPECT_EQ(text.grossHits, 400);
    EXPECT_EQ(text.errors, 20);
    EXPECT_FALSE(text.score.has_value());

    EXPECT_EQ(s.results[2].course, QStringLiteral("say \"hi\", all.cnt"));
    EXPECT_EQ(s.results[2].kind, QStringLiteral("STD"));
    EXPECT_FALSE(s.results[2].accuracy.has_value());
}

TEST(UserStatistics, ReadingWritesNothing)
{
    Learner learner;
    const QStringList before = QDir(learner.root.file(QStringLiteral("Database"))).entryList(QDir::Files);
    QList<QByteArray> bytes;
    for (const QString& f : before)
        bytes << learner.root.read(QStringLiteral("Database/") + f);
    learner.read();
    readTutorStatistics(learner.source(), QStringLiteral("anna"), {});
    EXPECT_EQ(QDir(learner.root.file(QStringLiteral("Database"))).entryList(QDir::Files), before);
    for (int i = 0; i < before.size(); ++i)
        EXPECT_EQ(learner.root.read(QStringLiteral("Database/") + before[i]), bytes[i]) << before[i].toStdString();
    EXPECT_EQ(QDir(learner.root.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Database")});
}

TEST(UserStatistics, MissingOrDamagedFiles)
{
    Learner learner;
    QString error;
    EXPECT_FALSE(readUserStatistics(learner.source(), QStringLiteral("Nobody"), {}, &error).has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("Nobody"))) << error.toStdString();
    EXPECT_FALSE(readUserStatistics(learner.source(), QString(), {}, &error).has_value());

    // Without the statistics and pair files: the day figures and results
    // stay, the rest is empty, and nothing is reported as damaged.
    QFile::remove(learner.root.file(QStringLiteral("Database/Anna.DTA")));
    QFile::remove(learner.root.file(QStringLiteral("Database/Anna.json")));
    UserStatistics s = learner.read();
    EXPECT_EQ(s.days.size(), 8);
    EXPECT_EQ(s.results.size(), 3);
    EXPECT_TRUE(s.pairs.isEmpty());
    EXPECT_TRUE(s.words.isEmpty());
    ASSERT_EQ(s.keys.size(), 1);   // the character above 255 lives in the settings file
    EXPECT_TRUE(s.problems.isEmpty());

    // A pair file cut in its third entry keeps the two before; a statistics
    // file cut in its words keeps the keys. Both are named.
    const QByteArray pairs = learnerfixture::pairFile();
    learner.root.write(QStringLiteral("Database/Anna.json"), pairs.left(pairs.indexOf("\"qu\"") + 3));
    learner.root.write(QStringLiteral("Database/Anna.DTA"), learnerfixture::dtaFile().left(28 + 2 * 1338 + 4 + 300));
    s = learner.read();
    EXPECT_EQ(s.pairs.size(), 2);
    EXPECT_EQ(s.keys.size(), 4);
    EXPECT_EQ(s.problems.size(), 2);
}

TEST(WorstPairs, OrderedByTheChosenRule)
{
    auto pair = [](const char* text, qint64 count, qint64 errors, qint64 timeSum, std::optional<double> mean,
                   double share) {
        PairFigures p;
        p.pair = QLatin1String(text);
        p.count = count;
        p.errors = errors;
        p.timeSumMs = timeSum;
        p.meanMs = mean;
        p.errorShare = share;
        return p;
    };
    // The fixture's pairs, figured by hand: mean = time / (count - errors),
    // share = errors / count. The user's mean pair time is 21300 ms over 110
    // timed pairs.
    const QList<PairFigures> pairs = {
        pair("as", 20, 0, 5000, 250.0, 0.0),   pair("he", 40, 4, 7200, 200.0, 0.1),
        pair("qu", 4, 2, 600, 300.0, 0.5),     pair("th", 50, 0, 7500, 150.0, 0.0),
        pair("xe", 2, 0, 1000, 500.0, 0.0),    pair("ze", 3, 3, 0, std::nullopt, 1.0),
    };
    struct Case {
        PairOrder order;
        int top;
        int minCount;
        QStringList expected;
    };
    // Worst: qu 300 × 1.5 = 450; ze (21300 / 110) × 2 = 387.3; as 250;
    // he 200 × 1.1 = 220; th 150; xe is typed too seldom.
    const QList<Case> cases = {
        {PairOrder::Worst, 20, 3, {"qu", "ze", "as", "he", "th"}},
        {PairOrder::Worst, 2, 3, {"qu", "ze"}},
        {PairOrder::Worst, 20, 1, {"xe", "qu", "ze", "as", "he", "th"}},
        {PairOrder::Slowest, 20, 3, {"qu", "as", "he", "th", "ze"}},
        // th and as share 0 % and 0 errors: the more often typed first.
        {PairOrder::MostErrors, 20, 3, {"ze", "qu", "he", "th", "as"}},
        {PairOrder::Worst, 0, 3, {}},
    };
    for (const Case& c : cases) {
        QStringList got;
        for (const PairFigures& p : worstPairs(pairs, c.top, c.order, c.minCount))
            got << p.pair;
        EXPECT_EQ(got, c.expected) << int(c.order) << " top " << c.top;
    }

    // The same figures come out of the pair file.
    Learner learner;
    const UserStatistics s = learner.read();
    ASSERT_EQ(s.pairs.size(), pairs.size());
    for (int i = 0; i < pairs.size(); ++i) {
        SCOPED_TRACE(pairs[i].pair.toStdString());
        EXPECT_EQ(s.pairs[i].pair, pairs[i].pair);
        EXPECT_EQ(s.pairs[i].count, pairs[i].count);
        EXPECT_EQ(s.pairs[i].errors, pairs[i].errors);
        EXPECT_EQ(s.pairs[i].timeSumMs, pairs[i].timeSumMs);
        EXPECT_EQ(s.pairs[i].meanMs, pairs[i].meanMs);
        EXPECT_DOUBLE_EQ(s.pairs[i].errorShare, pairs[i].errorShare);
    }
}

} // namespace
