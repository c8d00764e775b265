// The best-score lists: their rows in memory and on disk, the locked open,
// and the coursewright-cli "topten" commands end to end.
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/test_workspace.h"
#include "support/temp_dir.h"

#include "platform/shared_file.h"
#include "typing_data/top_ten.h"

#include <QDate>
#include <algorithm>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using typing_data::TtopTen;

// One stored row, laid out by hand: 128, the name in UTF-16 padded with
// zeros to 256 bytes, the score, the whole days.
QByteArray rowBytes(const QString& name, qint32 score, qint32 days)
{
    // Offsets: the name from 4, the score at 260, the days at 264, every value low byte first;
    // with at most 128 code units the name ends by byte 259, as every name passed here does.
    QByteArray b(268, '\0');
    b[0] = char(0x80);
    for (int i = 0; i < name.size(); ++i) {
        b[4 + 2 * i] = char(name.at(i).unicode() & 0xFF);
        b[5 + 2 * i] = char(name.at(i).unicode() >> 8);
    }
    b[260] = char(score & 0xFF);
    b[261] = char((score >> 8) & 0xFF);
    b[262] = char((score >> 16) & 0xFF);
    b[263] = char((score >> 24) & 0xFF);
    b[264] = char(days & 0xFF);
    b[265] = char((days >> 8) & 0xFF);
    b[266] = char((days >> 16) & 0xFF);
    b[267] = char((days >> 24) & 0xFF);
    return b;
}

// Days are counted from 30 December 1899; the command-line runs use the real clock, so their rows
// carry this number for today.
qint32 todayDays()
{
    return qint32(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}

// The fake clock's day 45000 is 15 March 2023.
constexpr qint32 kFakeDay = 45000;

// Each test gets a workspace on a fake clock, so default rows are dated kFakeDay, and lists whose
// waits are only recorded, so locked-file cases run at once and can act at a chosen wait through
// onSleep.
class TopTenTest : public ::testing::Test {
protected:
    void SetUp() override { iso.withFakeClock(); }

    // A list whose waits only count, so that locked files cost no time.
    std::unique_ptr<TtopTen> makeList()
    {
        auto list = std::make_unique<TtopTen>(folder(), iso.ws.texts);
        list->setSleeper([this](int ms) {
            sleeps.append(ms);
            if (onSleep)
                onSleep(int(sleeps.size()));
        });
        return list;
    }
    QString folder() const { return iso.root.path() + u'/'; }
    // After LoadTop10List("Game") the list's Name equals this path, so loads resolve to
    // Game.kvtopten in the folder.
    QString listPath() const { return iso.root.file(QStringLiteral("Game.kvtopten")); }

    testsupport::TestWorkspace iso;
    QList<int> sleeps;
    std::function<void(int count)> onSleep;
};

TEST_F(TopTenTest, CreationDefaults)
{
    // Before any load the list is named TOPTEN, and MaxRecords counts 10 of its rows; rows 1 to 10
    // fall by 70 from 930, so row 10 is 930 - 9*70 = 300, and later rows go on falling to 100 at
    // row 100.
    const auto list = makeList();
    EXPECT_EQ(list->Name, QStringLiteral("TOPTEN"));
    EXPECT_EQ(list->MaxRecords, 10);
    const struct { int row; int score; } cases[] = {{1, 930}, {2, 860}, {10, 300}, {11, 278}, {50, 200}, {100, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(list->row(c.row).score, c.score) << "row " << c.row;
        EXPECT_EQ(list->row(c.row).name, QStringLiteral("Korvala"));
        EXPECT_EQ(list->row(c.row).date, double(kFakeDay));
    }
}

TEST_F(TopTenTest, AddingRanksBelowEqualScoresAndCutsNames)
{
    // A new score enters when it is at least the last row and ranks below every equal score among
    // the nine rows kept: 930 takes place 2 under the default 930, and 300 still takes place 10
    // because the old 300 makes way; 0 means not entered.
    const struct { int score; int place; } cases[] = {{931, 1}, {930, 2}, {301, 10}, {300, 10}, {299, 0}};
    for (const auto& c : cases) {
        const auto list = makeList();
        EXPECT_EQ(list->addToTop10List(c.score, QStringLiteral("Ann")), c.place) << c.score;
        if (c.place == 0)
            EXPECT_EQ(list->row(10).score, 300);
        else
            EXPECT_EQ(list->row(c.place).name, QStringLiteral("Ann"));
    }
    // Two equal new scores below 510 (row 7): the later one ranks below.
    const auto list = makeList();
    EXPECT_EQ(list->addToTop10List(500, QStringLiteral("First")), 8);
    EXPECT_EQ(list->addToTop10List(500, QStringLiteral("Second")), 9);
    EXPECT_EQ(list->row(8).name, QStringLiteral("First"));
    // The two entries push 370 and 300 out, so row 10 becomes 440.
    EXPECT_EQ(list->row(10).score, 440);

    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");   // two code units
    const struct { QString name; QString kept; } cuts[] = {
        {QString(200, u'x'), QString(128, u'x')},
        {QString(127, u'x') + emoji, QString(127, u'x')},   // the pair would straddle the cut
        {QString(126, u'x') + emoji + u'y', QString(126, u'x') + emoji},
    };
    // SetName keeps at most 128 UTF-16 code units and drops a surrogate pair rather than splitting
    // it: 127 x plus the emoji is 129 units and keeps only the x's, while 126 x plus the emoji is
    // exactly 128.
    for (const auto& c : cuts) {
        list->SetName(1, c.name);
        EXPECT_EQ(list->row(1).name, c.kept);
    }
}

TEST_F(TopTenTest, AddingToAListOutOfOrderReportsTheRowTaken)
{
    // Lists as another program or a damaged file may leave them: the row
    // reported is the one the new name stands in once the list is sorted.
    const QList<QList<int>> lists = {
        {10, 900, 50, 700, 600, 500, 400, 300, 200, 100},
        {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000},
        {500, 500, 10, 900, 900, 20, 30, 990, 5, 1},
        {650, 1, 640, 2, 630, 3, 620, 4, 610, 5},
    };
    for (const QList<int>& scores : lists) {
        for (const int added : {1000, 651, 451, 6, 2}) {
            QByteArray file;
            // The file is rewritten before every addition, so each score meets the list as read.
            for (int i = 0; i < scores.size(); ++i)
                file += rowBytes(QStringLiteral("P%1").arg(i), scores[i], kFakeDay);
            iso.root.write(QStringLiteral("Game.kvtopten"), file);
            const auto list = makeList();
            ASSERT_EQ(list->LoadTop10List(QStringLiteral("Game")), 1);
            // The last row makes way; no score of a kept row equals the new one.
            const QList<int> kept = scores.mid(0, 9);
            const bool enters = added >= scores.last();
            // For the first list and 651: the last row is 100, so it enters; among the nine kept,
            // 900 and 700 are at least 651, giving place 3. Adding 2 to the fourth list, whose
            // last row is 5, gives 0.
            const int expected = enters ? 1 + int(std::count_if(kept.begin(), kept.end(), [&](int s) { return s >= added; })) : 0;
            const int place = list->addToTop10List(added, QStringLiteral("New"));
            EXPECT_EQ(place, expected) << "adding " << added << " to a list starting " << scores.first();
            if (place > 0) {
                EXPECT_EQ(list->row(place).name, QStringLiteral("New"));
                EXPECT_EQ(list->row(place).score, added);
            }
        }
    }
}

TEST_F(TopTenTest, ListLinesReplaceNamesWithSemicolons)
{
    const auto list = makeList();
    list->SetName(1, QStringLiteral("a;b"));
    const QStringList lines = list->GetTop10List(2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("the Winner;930;"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Korvala;860;")));
    EXPECT_EQ(list->row(1).name, QStringLiteral("the Winner"));
    EXPECT_EQ(list->GetTop10List(0).size(), 10);
}

TEST_F(TopTenTest, LoadReadsWholeRowsUpToTheTable)
{
    // 804 bytes are exactly three rows; 100 bytes more hold part of a fourth, which is ignored;
    // 268000 bytes are 1000 rows, of which only 100 are read. Row n carries P n, score 5001 - n
    // and day 39999 + n.
    const struct { int bytes; int rows; } cases[] = {{804, 3}, {804 + 100, 3}, {268000, 100}};
    for (const auto& c : cases) {
        QByteArray file;
        for (int i = 0; file.size() < c.bytes; ++i)
            file += rowBytes(QStringLiteral("P%1").arg(i + 1), 5000 - i, 40000 + i);
        file.truncate(c.bytes);
        iso.root.write(QStringLiteral("Game.kvtopten"), file);
        const auto list = makeList();
        ASSERT_EQ(list->LoadTop10List(QStringLiteral("Game")), 1);
        EXPECT_EQ(list->Name, listPath());
        EXPECT_EQ(list->MaxRecords, c.rows);
        EXPECT_EQ(list->row(c.rows).name, QStringLiteral("P%1").arg(c.rows));
        EXPECT_EQ(list->row(c.rows).score, 5000 - (c.rows - 1));
        EXPECT_EQ(list->row(c.rows).date, 40000.0 + c.rows - 1);
        EXPECT_EQ(list->GetTop10List(0).size(), c.rows);
    }
}

TEST_F(TopTenTest, SavingAMissingListCreatesItWithDefaultPermissions)
{
    const auto list = makeList();
    // A missing file loads with 0 but still allows saving, so the defaults become the new list.
    EXPECT_EQ(list->LoadTop10List(QStringLiteral("Game")), 0);
    EXPECT_TRUE(list->mayBeSaved());
    EXPECT_EQ(list->row(1).name, QStringLiteral("Korvala"));
    EXPECT_EQ(list->row(10).score, 300);
    ASSERT_EQ(list->SaveTop10List(0), 1);
    QByteArray expected;
    for (int i = 0; i < 10; ++i)
        expected += rowBytes(QStringLiteral("Korvala"), 930 - 70 * i, kFakeDay);
    EXPECT_EQ(testsupport::readFile(listPath()), expected);

    // umask can only be read by setting it, so it is set to 0 and at once restored.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(listPath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);   // shared by every user, not private
    EXPECT_FALSE(QFileInfo::exists(listPath() + QStringLiteral(".new")));
}

TEST_F(TopTenTest, SavingKeepsTheLaterRowsOfALongerFile)
{
    QByteArray file;
    for (int i = 0; i < 12; ++i)
        file += rowBytes(QStringLiteral("R%1").arg(i + 1), 100 - i, 40000);
    iso.root.write(QStringLiteral("Game.kvtopten"), file);
    const auto list = makeList();
    ASSERT_EQ(list->LoadTop10List(QStringLiteral("Game")), 1);
    list->SetName(1, QStringLiteral("Zed"));
    ASSERT_EQ(list->SaveTop10List(2), 1);
    EXPECT_EQ(list->MaxRecords, 2);
    const QByteArray saved = testsupport::readFile(listPath());
    // Saving two rows overwrites only the first two rows of the file; rows 3 to 12 stay as they
    // were, and MaxRecords becomes 2.
    EXPECT_EQ(saved, rowBytes(QStringLiteral("Zed"), 100, 40000) + file.mid(268));
}

// The fault: a list that could not be read showed the defaults and the page
// then saved them over the real scores.
TEST_F(TopTenTest, AListThatCouldNotBeReadIsNeverSaved)
{
    const QByteArray real = rowBytes(QStringLiteral("Real"), 5000, 40000);
    iso.root.write(QStringLiteral("Game.kvtopten"), real);
    {
        // The exclusive hold makes every open by the list fail, so the load runs through its
        // retries until the queued No answers its question.
        platform::SharedFile holder;
        ASSERT_EQ(holder.open(listPath(), platform::FileAccess::ReadWrite, platform::FileShare::Exclusive),
                  platform::OpenOutcome::Ok);
        iso.dialogs.pushAnswer(platform::mrNo);
        const auto list = makeList();
        EXPECT_EQ(list->LoadTop10List(QStringLiteral("Game")), TtopTen::kLoadFailed);
        EXPECT_FALSE(list->mayBeSaved());
        EXPECT_EQ(list->row(1).score, 930);   // the defaults are shown
        // The file is released before saving, so the refusal comes from the failed load and not
        // from the lock.
        holder.close();
        EXPECT_EQ(list->SaveTop10List(0), 0);
    }
    EXPECT_EQ(testsupport::readFile(listPath()), real);
    // A read error (here a folder where the file should be) is no missing file either.
    QDir(iso.root.path()).mkdir(QStringLiteral("Other.kvtopten"));
    const auto list = makeList();
    // A folder in place of the file loads with 0, as a missing file does, yet mayBeSaved stays
    // false, so saving returns 0 and the folder remains.
    EXPECT_EQ(list->LoadTop10List(QStringLiteral("Other")), 0);
    EXPECT_FALSE(list->mayBeSaved());
    EXPECT_EQ(list->SaveTop10List(0), 0);
    EXPECT_TRUE(QFileInfo(iso.root.file(QStringLiteral("Other.kvtopten"))).isDir());
}

TEST_F(TopTenTest, LockedFileIsTriedFifteenTimesThenQuestioned)
{
    iso.root.write(QStringLiteral("Game.kvtopten"), rowBytes(QStringLiteral("Real"), 5000, 40000));
    platform::SharedFile holder;
    ASSERT_EQ(holder.open(listPath(), platform::FileAccess::ReadWrite, platform::FileShare::Exclusive),
              platform::OpenOutcome::Ok);
    // Yes once, then No: two full cycles of 14 waits of 200 ms.
    iso.dialogs.pushAnswer(platform::mrYes);
    iso.dialogs.pushAnswer(platform::mrNo);
    const auto list = makeList();
    EXPECT_EQ(list->LoadTop10List(QStringLiteral("Game")), TtopTen::kLoadFailed);
    // Each cycle is 15 tries with 14 waits of 200 ms between them and a question after the last;
    // the Yes starts a second cycle and the No ends it: 2 × 14 = 28 waits.
    EXPECT_EQ(sleeps, QList<int>(28, 200));
    ASSERT_EQ(iso.dialogs.shown().size(), 3);   // two questions and the error report
    EXPECT_EQ(iso.dialogs.shown()[0].buttons, platform::MsgButtons::YesNo);
    const QString log = QString::fromUtf8(testsupport::readFile(iso.root.file(QStringLiteral("Errors.log"))));
    // The error log in the workspace folder gets the code -802 and the path with the open failure.
    EXPECT_TRUE(log.contains(QStringLiteral("-802"))) << log.toStdString();
    EXPECT_TRUE(log.contains(listPath() + QStringLiteral(" Topten open failed."))) << log.toStdString();

    // Released during the third wait: read without a question.
    sleeps.clear();
    iso.dialogs.clear();
    // Closing the holder inside the third wait lets the fourth try open the file, so only three
    // waits happen and no question is asked.
    onSleep = [&](int count) {
        if (count == 3)
            holder.close();
    };
    EXPECT_EQ(list->LoadTop10List(QStringLiteral("Game")), 1);
    EXPECT_EQ(sleeps.size(), 3);
    EXPECT_TRUE(iso.dialogs.shown().isEmpty());
    EXPECT_EQ(list->row(1).name, QStringLiteral("Real"));
}

// The fault: headless message boxes answer Yes, and a locked list was waited
// for without end.
TEST_F(TopTenTest, AlwaysYesEndsAfterAFewQuestions)
{
    iso.root.write(QStringLiteral("Game.kvtopten"), rowBytes(QStringLiteral("Real"), 5000, 40000));
    platform::SharedFile holder;
    ASSERT_EQ(holder.open(listPath(), platform::FileAccess::ReadWrite, platform::FileShare::Exclusive),
              platform::OpenOutcome::Ok);
    for (int i = 0; i < 50; ++i)
        iso.dialogs.pushAnswer(platform::mrYes);
    const auto list = makeList();
    int status = 0;
    EXPECT_EQ(list->StoreScore(QStringLiteral("Game"), 9999, QStringLiteral("Ann"), &status), 0);
    EXPECT_EQ(status, TtopTen::kSaveFailed);
    // The questions stop after kMaxQuestions cycles of 14 waits each, although Yes answers remain,
    // and the store gives place 0 with kSaveFailed.
    EXPECT_EQ(sleeps.size(), 14 * TtopTen::kMaxQuestions);
    holder.close();
    EXPECT_EQ(testsupport::readFile(listPath()), rowBytes(QStringLiteral("Real"), 5000, 40000));
}

// The faults: a failed reload stored the score into the defaults, and a store
// started while waiting for the lock stored twice.
TEST_F(TopTenTest, StoreReloadsUnderTheLockAndRefusesReentrance)
{
    QByteArray file;
    for (int i = 0; i < 3; ++i)
        file += rowBytes(QStringLiteral("R%1").arg(i + 1), 900 - 100 * i, 40000);
    iso.root.write(QStringLiteral("Game.kvtopten"), file);
    const auto list = makeList();
    platform::SharedFile holder;
    ASSERT_EQ(holder.open(listPath(), platform::FileAccess::Read, platform::FileShare::Exclusive),
              platform::OpenOutcome::Ok);
    int innerStatus = 0;
    int innerPlace = -1;
    onSleep = [&](int count) {
        // At the first wait a second store starts on the same list; it returns 0 with kBusy, and
        // only then is the file released for the outer store.
        if (count == 1) {
            innerPlace = list->StoreScore(QStringLiteral("Game"), 850, QStringLiteral("Twice"), &innerStatus);
            holder.close();
        }
    };
    int status = 0;
    // Place 2 shows the outer store reloaded the file: among 900 and 800 the score 850 ranks
    // second, whereas the defaults would have given place 3.
    EXPECT_EQ(list->StoreScore(QStringLiteral("Game"), 850, QStringLiteral("Ann"), &status), 2);
    EXPECT_EQ(status, 1);
    EXPECT_EQ(innerPlace, 0);
    EXPECT_EQ(innerStatus, TtopTen::kBusy);
    // One row of 850 lies between R1 and R2, and R3 drops from the three-row list, so the score
    // was written only once.
    EXPECT_EQ(testsupport::readFile(listPath()),
              file.left(268) + rowBytes(QStringLiteral("Ann"), 850, kFakeDay) + file.mid(268, 268));
}

// The fault: a file of more than 100 rows overflowed the table.
TEST_F(TopTenTest, StoringIntoAnOverlongFileKeepsOneHundredRows)
{
    QByteArray file;
    for (int i = 0; i < 1000; ++i)
        file += rowBytes(QStringLiteral("P%1").arg(i + 1), 5000 - i, 40000);
    iso.root.write(QStringLiteral("Game.kvtopten"), file);
    const auto list = makeList();
    // The load keeps 100 of the 1000 rows, and the score of 6000 takes place 1.
    EXPECT_EQ(list->StoreScore(QStringLiteral("Game"), 6000, QStringLiteral("Ann")), 1);
    EXPECT_EQ(list->MaxRecords, 100);
    const QByteArray stored = testsupport::readFile(listPath());
    // The stored file holds exactly 100 rows of 268 bytes; rows 101 to 1000 of the old file are
    // gone.
    ASSERT_EQ(stored.size(), 26800);
    EXPECT_EQ(stored.left(268), rowBytes(QStringLiteral("Ann"), 6000, kFakeDay));
    EXPECT_EQ(stored.mid(268), file.left(99 * 268));   // the 100th row (4901) fell off the list
}

// --- the command line ---

class TopTenCli : public ::testing::Test {
protected:
    // Skips when the command-line program is absent; each test gets its own copy of the install
    // tree and an empty data folder.
    void SetUp() override
    {
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli not built";
        ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), root()));
        QDir().mkpath(data());
    }
    QString root() const { return dir.file(QStringLiteral("install")); }
    QString data() const { return dir.file(QStringLiteral("data")); }
    QString listPath() const { return data() + QStringLiteral("/Wordtris.kvtopten"); }
    testsupport::CliRun run(const QStringList& words, int timeoutMs = 60000)
    {
        testsupport::CliOptions options;
        // KORVALA_ROOT and DISPLAY are removed from the child's environment, so the run depends
        // only on the flags given.
        options.unsetEnv = {QStringLiteral("KORVALA_ROOT"), QStringLiteral("DISPLAY")};
        options.timeoutMs = timeoutMs;
        // The subcommand comes first, then --root and --data, then the rest: {"add", "Wordtris",
        // "930", "Ann"} runs topten add --root <install> --data <data> Wordtris 930 Ann.
        return testsupport::runCli(
            QStringList{QStringLiteral("topten")} + words.mid(0, 1) +
                QStringList{QStringLiteral("--root"), root(), QStringLiteral("--data"), data()} + words.mid(1),
            options);
    }

    testsupport::TempDir dir;
};

TEST_F(TopTenCli, AddToAnEmptyFolderStoresTheDefaultsAndTheScore)
{
    // The empty data folder gives the ten defaults dated today; 930 ranks below the default 930 at
    // place 2, and the default 300 drops off.
    const auto added = run({QStringLiteral("add"), QStringLiteral("Wordtris"), QStringLiteral("930"), QStringLiteral("Ann")});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_TRUE(added.out.startsWith(QStringLiteral("place 2\n"))) << added.out.toStdString();
    const qint32 day = todayDays();
    QByteArray expected = rowBytes(QStringLiteral("Korvala"), 930, day) + rowBytes(QStringLiteral("Ann"), 930, day);
    // After Korvala 930 and Ann 930 come the scores 860 down to 370, eight rows, ten in all: 2680
    // bytes.
    for (int score = 860; score >= 370; score -= 70)
        expected += rowBytes(QStringLiteral("Korvala"), score, day);
    const QByteArray stored = testsupport::readFile(listPath());
    EXPECT_EQ(stored.size(), 2680);
    EXPECT_EQ(stored, expected);

    // 299 is below the last row, now 370, so it gives place 0 and leaves the file as it was.
    const auto low = run({QStringLiteral("add"), QStringLiteral("Wordtris"), QStringLiteral("299"), QStringLiteral("Bob")});
    ASSERT_EQ(low.exitCode, 0) << low.err.toStdString();
    EXPECT_TRUE(low.out.startsWith(QStringLiteral("place 0\n")));
    EXPECT_EQ(testsupport::readFile(listPath()), expected);
}

TEST_F(TopTenCli, ShowPrintsControlCharactersOfNamesEscaped)
{
    // An escape sequence, a bell, the single C1 control 0x9B and a tab, each of which a terminal
    // could act on if printed raw.
    const QString names[] = {QStringLiteral("\x1b[31mred\x1b[0m"), QStringLiteral("bell\a"),
                             QStringLiteral("csi") + QChar(0x9B) + QStringLiteral("2J"), QStringLiteral("tab\there")};
    QByteArray file;
    int score = 900;
    for (const QString& name : names)
        file += rowBytes(name, score -= 10, todayDays());
    QFile out(listPath());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(file);
    out.close();

    const auto shown = run({QStringLiteral("show"), QStringLiteral("Wordtris")});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    // Only the newline and tab separators may appear raw; other C0 controls and DEL to 0x9F must
    // be escaped.
    for (const QChar c : shown.out)
        EXPECT_FALSE((c.unicode() < 0x20 && c != u'\n' && c != u'\t') || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
            << "raw control character " << int(c.unicode());
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const QStringList lines = shown.out.split(u'\n');
    // A shown line is place, score, ISO date and name, separated by tabs, with each control
    // character of a name written as \x and two lowercase hex digits, even a tab.
    EXPECT_TRUE(lines.contains(QStringLiteral("1\t890\t") + date + QStringLiteral("\t\\x1b[31mred\\x1b[0m")))
        << shown.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("2\t880\t") + date + QStringLiteral("\tbell\\x07")));
    EXPECT_TRUE(lines.contains(QStringLiteral("3\t870\t") + date + QStringLiteral("\tcsi\\x9b2J")));
    EXPECT_TRUE(lines.contains(QStringLiteral("4\t860\t") + date + QStringLiteral("\ttab\\x09here")));
}

TEST_F(TopTenCli, ShowCutsLongNamesAndHidesSemicolons)
{
    QFile::remove(listPath());
    for (const QString& name : {QString(200, u'x'), QStringLiteral("a;b")}) {
        const auto r = run({QStringLiteral("add"), QStringLiteral("Wordtris"), QStringLiteral("5000"), name});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    }
    const auto shown = run({QStringLiteral("show"), QStringLiteral("Wordtris")});
    ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
    const QStringList lines = shown.out.split(u'\n');
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    // The 200-character name shows cut to 128, and "a;b" shows as "the Winner" at place 2, below
    // the equal 5000.
    EXPECT_TRUE(lines.contains(QStringLiteral("1\t5000\t") + date + QStringLiteral("\t") + QString(128, u'x')))
        << shown.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("2\t5000\t") + date + QStringLiteral("\tthe Winner")));
}

TEST_F(TopTenCli, TwoStoresAtOnceBothCount)
{
    QList<QProcess*> runs;
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")}) {
        auto* p = new QProcess;
        // The three processes start without waiting for one another, so their stores overlap; the
        // arguments are in the order run builds.
        p->start(testsupport::cliProgram(), {QStringLiteral("topten"), QStringLiteral("add"), QStringLiteral("--root"),
                                            root(), QStringLiteral("--data"), data(), QStringLiteral("Wordtris"),
                                            QStringLiteral("990"), name});
        runs << p;
    }
    for (QProcess* p : runs) {
        EXPECT_TRUE(p->waitForFinished(30000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        delete p;
    }
    const auto shown = run({QStringLiteral("show"), QStringLiteral("Wordtris")});
    for (const QString& name : {QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cy")})
        EXPECT_TRUE(shown.out.contains(QStringLiteral("\t990\t") + QDate::currentDate().toString(Qt::ISODate) +
                                       u'\t' + name + u'\n'))
            << name.toStdString() << "\n" << shown.out.toStdString();
}

TEST_F(TopTenCli, AListHeldByAnotherProgramIsQuestionedAndNeverHangs)
{
    const QByteArray real = rowBytes(QStringLiteral("Real"), 5000, 40000);
    QFile f(listPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(real);
    f.close();
    QProcess holder;
    // A helper process holds the list open exclusively and prints held once it does; the loop
    // waits for that line or for the helper to stop.
    holder.start(QStringLiteral(KORVALA_HOLD_FILE_EXE), {listPath(), QStringLiteral("readwrite"), QStringLiteral("exclusive")});
    ASSERT_TRUE(holder.waitForStarted());
    while (!holder.canReadLine() && holder.state() == QProcess::Running)
        holder.waitForReadyRead(30000);
    ASSERT_EQ(holder.readLine().trimmed(), QByteArray("held"));

    QElapsedTimer clock;
    clock.start();
    const auto shown = run({QStringLiteral("show"), QStringLiteral("Wordtris")}, 20000);
    const qint64 elapsed = clock.elapsed();
    // Showing fails with exit code 1; at least 2700 ms fits one full cycle of 14 waits of 200 ms
    // (2800 ms), and the 10000 ms bound shows the run ends on its own.
    EXPECT_EQ(shown.exitCode, 1) << shown.err.toStdString();
    EXPECT_GE(elapsed, 2700);
    EXPECT_LT(elapsed, 10000);
    EXPECT_TRUE(shown.err.contains(QStringLiteral("The score list is in use by another program."))) << shown.err.toStdString();
    const QString log = QString::fromUtf8(testsupport::readFile(data() + QStringLiteral("/Errors.log")));
    // A failed show logs -802 and a failed add logs -801 in Errors.log of the data folder.
    EXPECT_TRUE(log.contains(QStringLiteral("-802"))) << log.toStdString();

    const auto added = run({QStringLiteral("add"), QStringLiteral("Wordtris"), QStringLiteral("9999"), QStringLiteral("Ann")}, 20000);
    EXPECT_EQ(added.exitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(testsupport::readFile(data() + QStringLiteral("/Errors.log"))).contains(QStringLiteral("-801")));

    // The holder is told to finish through its standard input and must end before the file is
    // compared unchanged.
    holder.write("\n");
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(30000));
    EXPECT_EQ(testsupport::readFile(listPath()), real);
}

} // namespace
