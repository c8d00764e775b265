// Key scripts replayed through translation, analysis and letter pairs, then
// stored by the log-off: what reaches the user's files.
#include "monitor/bigram_dictionary.h"
#include "monitor/bigram_json.h"
#include "monitor/monitor_installation.h"
#include "monitor/replay.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/codepage.h"
#include "settings/error_log.h"
#include "support/golden.h"
#include "support/test_workspace.h"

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

    // Runs `script` for `user` in a fresh installation folder, with the
    // layout of this Windows identifier ("us" when none is given).
    ReplaySummary replay(const QString& script, const QString& user = QStringLiteral("Dana"),
                         const char* layoutId = nullptr)
    {
        ReplayOptions options;
        options.script = script;
        options.root = dir_.path();
        options.user = user;
        platform::XkbLayoutService layouts(std::make_unique<platform::NoDisplayProbe>());
        if (layoutId) {
            EXPECT_TRUE(layouts.activateLayout(QString::fromLatin1(layoutId))) << layoutId;
            options.layouts = &layouts;
        }
        ReplaySummary summary;
        QString error;
        EXPECT_TRUE(monitor::runReplay(options, *isolation_.services, &summary, &error)) << error.toStdString();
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

    testsupport::TestWorkspace isolation_;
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

// The length count runs on from "wor" over the click and the discarded word
// end: "wor" + "ld" + blank + "again" is cut at "i", so only "hello" counts.
TEST_F(ReplayTest, TheLengthCountDoesNotRestartAtADiscardedWordEnd)
{
    const ReplaySummary s = replay(QStringLiteral("time 2026-03-02T09:00:00\ntype hello wor\nclick left\ntype ld again \n"));
    EXPECT_EQ(s.typedWords, 1);
    EXPECT_EQ(s.counters.monitoredHits, 18);
    EXPECT_EQ(s.counters.totalHits, 18);
    EXPECT_EQ(s.counters.MouseClicks, 1);
}

// German layout: the acute accent key, then "a". The accent key itself is
// not passed on; the "a" after it is no character and cancels. Analysed:
// a, b, b, c, blank = 5. Seen: those and the cancelling "a" = 6. The cancel
// discards the word that "bc " ends, so no word counts.
TEST_F(ReplayTest, TheKeyAfterADeadKeyCancelsAndNeitherIsAnalysed)
{
    const ReplaySummary s = replay(QStringLiteral("time 2026-03-02T09:00:00\ntype ab\nkey \u00b4\ntype a\ntype bc \n"),
                                   QStringLiteral("Dana"), "00000407");
    EXPECT_EQ(s.counters.monitoredHits, 5);
    EXPECT_EQ(s.counters.totalHits, 6);
    EXPECT_EQ(s.typedWords, 0);
    // "ab" was recorded before the cancel; nothing joins b to the later b.
    const monitor::TBigramDictionary d = pairsOf(QStringLiteral("Dana.json"));
    EXPECT_EQ(d.Find("ab", nullptr), 1);
    EXPECT_EQ(d.Find("bc", nullptr), 1);
    EXPECT_EQ(d.Find("bb", nullptr), 0);
    EXPECT_EQ(d.Count(), 2);
}

// "type" reaches a letter no single key types through its accent key:
// "\u00e2" on a German layout is the circumflex key and then "a", so it
// gives the same figures as the two keys typed one by one.
TEST_F(ReplayTest, TypeUsesADeadKeyForAnAccentedLetter)
{
    const ReplaySummary composed = replay(QStringLiteral("time 2026-03-02T09:00:00\ntype b\u00e2t \n"),
                                          QStringLiteral("Dana"), "00000407");
    EXPECT_EQ(composed.counters.totalHits, 4);      // b, the a after the accent key, t, blank
    EXPECT_EQ(composed.counters.monitoredHits, 3);  // b, t, blank
    EXPECT_EQ(composed.typedWords, 0);

    const ReplaySummary byKeys = replay(QStringLiteral("time 2026-03-02T09:00:00\ntype b\nkey ^\ntype at \n"),
                                        QStringLiteral("Eli"), "00000407");
    EXPECT_EQ(byKeys.counters.totalHits, composed.counters.totalHits);
    EXPECT_EQ(byKeys.counters.monitoredHits, composed.counters.monitoredHits);

    ReplayOptions options;
    options.script = QStringLiteral("type \u0416\n");   // Cyrillic: no key or accent of "de"
    options.root = dir_.path();
    options.user = QStringLiteral("Dana");
    platform::XkbLayoutService layouts(std::make_unique<platform::NoDisplayProbe>());
    ASSERT_TRUE(layouts.activateLayout(QStringLiteral("00000407")));
    options.layouts = &layouts;
    QString error;
    EXPECT_FALSE(monitor::runReplay(options, *isolation_.services, nullptr, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("typed by no key"))) << error.toStdString();
}

// Silence at the end of a script ends the burst 6 s after the last key, as
// the live idle check does: one key, then 10 s of nothing, is 6 s of typing.
TEST_F(ReplayTest, TrailingSilenceStopsCountingAfterSixSeconds)
{
    struct Case { const char* user; const char* tail; int seconds; };
    const Case cases[] = {
        {"Ada", "wait 10000\n", 6},
        {"Bea", "wait 600000\n", 6},
        {"Cid", "wait 3000\n", 3},   // still within the burst at the log-off
    };
    for (const Case& c : cases) {
        const ReplaySummary s = replay(QStringLiteral("time 2026-03-02T09:00:00\ninterval 0\ntype a\n") + QLatin1String(c.tail),
                                       QString::fromLatin1(c.user));
        EXPECT_EQ(s.typingSeconds, c.seconds) << c.tail;
    }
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
                          "type four six \n"));   // "four " is discarded after the click; "six " counts
    const QByteArray usr = fileNamed(QStringLiteral("Dana.usr"));
    for (const char* line : {"OrbitonDays.counter=2", "CurrentDay=3", "TotalHits.day2=14", "TypedWords.day2=3",
                             "TypingSeconds.day2=3", "TotalHits.day3=9", "TypedWords.day3=1",
                             "TypingSeconds.day3=2", "SaSp10=9", "SaWSp2=14", "SaWSp3=9", "MouseClicks=2"})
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

// A replay works in a workspace of its own: the error log, the policy, the
// user and the key statistics of the program that runs it stay as they were.
TEST_F(ReplayTest, TheWorkspaceOfTheCallerStaysAsItWas)
{
    const QString logFolder = isolation_.log.folder();
    const ReplaySummary s = replay(QStringLiteral("time 2026-03-02T09:00:00\ntype the cat sat on the mat \n"));
    ASSERT_GT(s.counters.monitoredHits, 0);
    EXPECT_EQ(isolation_.log.folder(), logFolder);
    EXPECT_FALSE(isolation_.kv->PolicySettings);
    EXPECT_FALSE(isolation_.currentUser.user);
    EXPECT_EQ(isolation_.difficultKeys.active().TmSampleHits[u't' - 32], 0u);
    EXPECT_EQ(isolation_.analyzer.EfficiencyInfo.TotalHits, 0);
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
        EXPECT_FALSE(monitor::runReplay(options, *isolation_.services, nullptr, &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
}

// The monitor writes its error log in the system's ANSI code page, a replay
// as much as the live monitor: both open their installation through
// openInstallation. A report that names a file in a folder with "Ü" in its
// name is written with the single byte 0xDC that Windows-1252 has for it.
TEST(ReplayErrorLog, IsWrittenInTheAnsiCodePage)
{
    const std::unique_ptr<platform::CodePage> ansi = platform::CodePage::byName(QStringLiteral("windows-1252"));
    testsupport::TestWorkspace isolation;
    isolation.services->codePage = ansi.get();
    const QString root = isolation.root.file(QStringLiteral("\u00dcbungsraum"));
    isolation.root.write(QStringLiteral("\u00dcbungsraum/policy.dyn"), QByteArray());
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Database")));

    const monitor::MonitorInstallation installation = monitor::openInstallation(isolation.ws, root);
    ASSERT_FALSE(installation.failed());
    isolation.log.logError(-5, root + QStringLiteral("/Database/Dana.usr"));

    const QByteArray log = testsupport::readFile(root + QStringLiteral("/Database/Errors.log"));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.contains("/\xDC" "bungsraum/Database/Dana.usr")) << log.toStdString();
    EXPECT_FALSE(log.contains("\xC3\x9C")) << "written in UTF-8:\n" << log.toStdString();
}

} // namespace
