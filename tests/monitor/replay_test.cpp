// Key scripts replayed through translation, analysis and letter pairs, then
// stored by the log-off: what reaches the user's files.
#include "monitor/bigram_dictionary.h"
#include "monitor/bigram_json.h"
#include "monitor/replay.h"
#include "platform/codepage.h"
#include "support/golden.h"
#include "support/isolation.h"

#include <QDir>
#include <QFile>
#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>

using monitor::ReplayOptions;
using monitor::ReplaySummary;

namespace {

class ReplayTest : public ::testing::Test {
protected:
    // A monitor installation: the policy file and the data folder.
    ReplayTest()
    {
        dir_.write(QStringLiteral("policy.dyn"), QByteArray());
        QDir(dir_.path()).mkpath(QStringLiteral("Database"));
    }

    // Runs `script` for `user` in a fresh installation folder.
    ReplaySummary replay(const QString& script, const QString& user = QStringLiteral("Dana"))
    {
        ReplayOptions options;
        options.script = script;
        options.root = dir_.path();
        options.user = user;
        ReplaySummary summary;
        QString error;
        EXPECT_TRUE(monitor::runReplay(options, &summary, &error)) << error.toStdString();
        return summary;
    }

    // A file written anywhere below the installation folder.
    QByteArray fileNamed(const QString& name)
    {
        QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName() == name)
                return testsupport::readFile(path);
        }
        ADD_FAILURE() << "no file " << name.toStdString();
        return {};
    }

    monitor::TBigramDictionary pairsOf(const QString& name)
    {
        monitor::TBigramDictionary d;
        EXPECT_TRUE(monitor::readBigramJson(fileNamed(name), d, 0));
        return d;
    }

    testsupport::Isolation isolation_;
    testsupport::TempDir& dir_ = isolation_.root;
};

TEST_F(ReplayTest, AfterAClickOnlyTheSecondWordCounts)
{
    const ReplaySummary s = replay(QStringLiteral("time 2026-03-02T09:00:00\nclick left\ntype one two \n"));
    EXPECT_EQ(s.typedWords, 1);
    EXPECT_EQ(s.counters.MouseClicks, 1);
    EXPECT_EQ(s.counters.totalHits, 8);
    EXPECT_EQ(s.counters.monitoredHits, 8);
}

TEST_F(ReplayTest, FourIdenticalLettersCancel)
{
    const ReplaySummary s = replay(QStringLiteral("time 2026-03-02T09:00:00\ntype aaaa \ntype aaa \n"));
    EXPECT_EQ(s.typedWords, 1);   // "aaaa" was cancelled at its fourth letter; "aaa" counts
}

TEST_F(ReplayTest, ADayChangeStoresBothDays)
{
    replay(QStringLiteral("time 2026-03-02T09:00:00\n"   // Monday, weekday 2
                          "interval 200\n"
                          "type one two three \n"
                          "click left\n"
                          "time 2026-03-03T09:00:00\n"   // Tuesday, weekday 3
                          "click left\n"
                          "type four five \n"));
    const QByteArray usr = fileNamed(QStringLiteral("Dana.usr"));
    for (const char* line : {"OrbitonDays.counter=2", "CurrentDay=3", "TotalHits.day2=14", "TypedWords.day2=3",
                             "TypingSeconds.day2=3", "TotalHits.day3=10", "TypedWords.day3=1",
                             "TypingSeconds.day3=2", "SaSp10=10", "SaWSp2=14", "SaWSp3=10", "MouseClicks=2"})
        EXPECT_TRUE(usr.contains(QByteArray(line) + "\r\n")) << line << "\n" << usr.constData();
}

TEST_F(ReplayTest, LetterPairsReachTheUsersFile)
{
    replay(QStringLiteral("time 2026-03-02T09:00:00\ntype the \ntype ab\nkey BackSpace\ntype c \n"));
    const monitor::TBigramDictionary d = pairsOf(QStringLiteral("Dana.json"));
    monitor::TBigramRecord r;
    for (const char* pair : {"th", "he", "ab"}) {
        ASSERT_EQ(d.Find(pair, &r), 1) << pair;
        EXPECT_EQ(r.count, 1) << pair;
        EXPECT_EQ(r.errorCount, 0) << pair;
        EXPECT_EQ(r.timeSum, 150) << pair;
    }
    ASSERT_EQ(d.Find("ac", &r), 1);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_EQ(r.timeSum, 0);
    EXPECT_EQ(d.Find("bc", nullptr), 0);
    EXPECT_EQ(d.Count(), 4);
}

TEST_F(ReplayTest, SavedPairsAreByteIdenticalToTheGoldenFile)
{
    replay(QStringLiteral("time 2026-03-02T09:00:00\ninterval 180\ntype The quick brown fox jumps. \nwait 2000\n"));
    EXPECT_GOLDEN(fileNamed(QStringLiteral("Dana.json")), "golden/monitor/replay_bigrams.json");
}

TEST_F(ReplayTest, PairFileIsNamedAfterTheUsersFileNotItsDisplayName)
{
    replay(QStringLiteral("time 2026-03-02T09:00:00\ntype hello \n"), QStringLiteral("Zo\u00eb/Ann"));
    QStringList usr, json;
    QDirIterator it(dir_.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        if (f.suffix() == QLatin1String("usr"))
            usr << f.completeBaseName();
        if (f.suffix() == QLatin1String("json"))
            json << f.completeBaseName();
    }
    ASSERT_EQ(usr.size(), 1);
    EXPECT_EQ(json, usr);
}

TEST_F(ReplayTest, UnusableInputIsReportedAsAFailure)
{
    struct Case { const char* what; QString script; QString root; };
    const Case cases[] = {
        {"unknown command", QStringLiteral("jump 3\n"), dir_.path()},
        {"no installation folder", QStringLiteral("type a\n"), dir_.file(QStringLiteral("missing"))},
    };
    for (const Case& c : cases) {
        ReplayOptions options;
        options.script = c.script;
        options.root = c.root;
        options.user = QStringLiteral("Dana");
        QString error;
        EXPECT_FALSE(monitor::runReplay(options, nullptr, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

// The monitor writes its error log in the system's ANSI code page, a replay
// as much as the live monitor. A full disk makes the log-off fail to write
// the user's settings file: the write error names the file, whose folder has
// a name with "Ü" in it, which Windows-1252 writes as the single byte 0xDC.
TEST(ReplayErrorLog, IsWrittenInTheAnsiCodePage)
{
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        GTEST_SKIP() << "no /dev/full to stand in for a full disk";
    const std::unique_ptr<platform::CodePage> ansi = platform::CodePage::byName(QStringLiteral("windows-1252"));
    testsupport::Isolation isolation;
    isolation.services->codePage = ansi.get();
    const QString root = isolation.root.file(QStringLiteral("\u00dcbungsraum"));
    isolation.root.write(QStringLiteral("\u00dcbungsraum/policy.dyn"), QByteArray());
    QDir().mkpath(root + QStringLiteral("/Database"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), root + QStringLiteral("/Database/Dana.usr")));

    ReplayOptions options;
    options.script = QStringLiteral("time 2026-03-02T09:00:00\ntype one \n");
    options.root = root;
    options.user = QStringLiteral("Dana");
    QString error;
    EXPECT_FALSE(monitor::runReplay(options, nullptr, &error));

    const QByteArray log = testsupport::readFile(root + QStringLiteral("/Database/Errors.log"));
    ASSERT_FALSE(log.isEmpty()) << error.toStdString();
    EXPECT_TRUE(log.contains("/\xDC" "bungsraum/Database/Dana.usr")) << log.toStdString();
    EXPECT_FALSE(log.contains("\xC3\x9C")) << "written in UTF-8:\n" << log.toStdString();
}

} // namespace
