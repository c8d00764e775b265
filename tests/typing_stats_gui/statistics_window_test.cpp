// The statistics window built offscreen from made-up figures on the sample
// installation's layout: its tabs, tables, heat colours, period and export,
// the file dialog and the messages answered by a script.
#include "typing_stats/gui/heat_keyboard.h"
#include "typing_stats/gui/heat_legend.h"
#include "typing_stats/gui/heat_scale.h"
#include "typing_stats/gui/statistics_tables.h"
#include "typing_stats/gui/statistics_window.h"
#include "typing_stats/statistics_export.h"
#include "typing_data/gui/graph.h"
#include "platform/dialogs.h"
#include "settings/localize.h"
#include "support/platform/scripted_dialogs.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace typing_stats;
using namespace typing_stats::gui;

// A fixed today makes every period and every day of the figures the same on each run.
const QDate kToday(2026, 12, 9);

UserStatistics fixtureStatistics()
{
    UserStatistics s;
    s.userName = QStringLiteral("Alice");
    s.fileName = QStringLiteral("alice");
    // Thirty days of typing, 100 characters more each day, 10 minutes each.
    for (int i = 29; i >= 0; --i) {
        DayFigures day;
        day.day = kToday.addDays(-i);
        // Only the last seven days count as weekday slots; the older ones are month copies.
        day.source = i < 7 ? DaySource::Weekday : DaySource::MonthCopy;
        day.typedChars = 1000 + 100 * (29 - i);
        day.typingSeconds = 600;
        day.speed = day.typedChars / 10.0;
        s.days.append(day);
    }
    // Every key here has a sample of 100, so the division for the error rate never meets zero.
    const auto key = [](const QString& c, qint64 sample, qint64 errors, double ms) {
        KeyFigures k;
        k.key = c;
        k.totalHits = sample;
        k.sampleHits = sample;
        k.errorHits = errors;
        k.errorRate = double(errors) / double(sample);
        k.meanMs = ms;
        return k;
    };
    // Error rates 20 %, 0 % and 10 %; mean times 300, 150 and 225 ms.
    s.keys = {key("a", 100, 20, 300), key("s", 100, 0, 150), key("d", 100, 10, 225)};
    // Pairs "ab" to "yb", ten each, errors cycling 0, 1, 2, mean 100 + 10 i ms; the time sum
    // covers only the timed ones, so mean = time / (count − errors): for xb, i = 23, 2 errors, 8 ×
    // 330 = 2640 ms.
    for (int i = 0; i < 25; ++i) {
        PairFigures p;
        p.pair = QString(QChar(u'a' + i)) + QChar(u'b');
        p.count = 10;
        p.errors = i % 3;
        p.timeSumMs = (10 - p.errors) * (100 + 10 * i);
        p.meanMs = 100.0 + 10 * i;
        p.errorShare = p.errors / 10.0;
        s.pairs.append(p);
    }
    s.words = {WordFigures{QStringLiteral("harbour"), 5, 80, 7}, WordFigures{QStringLiteral("quay"), 3, 60, 4}};
    ResultFigures r;
    // At ten today, the one result falls inside every period the tests choose.
    r.when = QDateTime(kToday, QTime(10, 0));
    r.name = QStringLiteral("Harbour");
    r.netSpeed = 190;
    r.accuracy = 96;
    s.results = {r};
    return s;
}

class StatisticsWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        // The window's texts come from the sample installation's language file; LoadAuto must
        // return 0.
        ASSERT_EQ(texts.LoadAuto(QStringLiteral("language"), settings::TLocalize::Full), 0);
    }

    // Without a layout setup.layout stays empty; with one, the qwerty keyboard must load,
    // LoadFromFile returning 1.
    std::unique_ptr<StatisticsWindow> open(bool tutor, bool withLayout = true)
    {
        StatisticsWindowSetup setup;
        setup.statistics = fixtureStatistics();
        setup.tutor = tutor;
        setup.today = kToday;
        if (withLayout) {
            setup.layout = std::make_unique<typing_data::TKeyDataExt>();
            EXPECT_EQ(setup.layout->LoadFromFile(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd"),
                                                 &texts),
                      1);
        }
        // The setup is moved into the window; the fixture's texts and dialogs are handed to it as
        // well.
        auto window = std::make_unique<StatisticsWindow>(std::move(setup), texts, dialogs);
        // A fixed size and a shown window make grabs and plot areas come out alike on every run.
        window->resize(860, 620);
        window->show();
        return window;
    }

    settings::TLocalize texts;
    // File dialogs are answered from names pushed beforehand, and messages are collected instead
    // of shown.
    platform::ScriptedDialogs dialogs;
    testsupport::TempDir folder;
};

TEST_F(StatisticsWindowTest, TheMonitorsWindowHasFourTabsTheTutorsAlsoResults)
{
    const auto monitor = open(false);
    ASSERT_EQ(monitor->tabs()->count(), 4);
    EXPECT_EQ(monitor->tabs()->tabText(0), QStringLiteral("Keyboard"));
    EXPECT_EQ(monitor->tabs()->tabText(3), QStringLiteral("Difficult Words"));
    // showTab answers false for a tab the window does not have.
    EXPECT_FALSE(monitor->showTab(StatisticsWindow::ResultsTab));
    EXPECT_EQ(monitor->windowTitle(), QStringLiteral("Typing Statistics - Alice"));

    const auto tutor = open(true);
    ASSERT_EQ(tutor->tabs()->count(), 5);
    // The tutor keeps results, not days: its summary counts them.
    EXPECT_EQ(tutor->summary()->text(), QStringLiteral("Last 30 days: 1 results, mean speed 190, mean accuracy 96%"));
    EXPECT_TRUE(tutor->showTab(StatisticsWindow::ResultsTab));
    EXPECT_EQ(tutor->currentTab(), StatisticsWindow::ResultsTab);
    ASSERT_EQ(tutor->resultsTable()->rowCount(), 1);
    EXPECT_EQ(tutor->resultsTable()->item(0, 1)->text(), QStringLiteral("Harbour"));
}

TEST_F(StatisticsWindowTest, ThePairTableListsTheTwentyWorstAsTheTableModelGivesThem)
{
    const auto window = open(false);
    QTableWidget& table = *window->pairsTable();
    // The window's table must match, cell by cell, what pairsTable makes of the same worst pairs.
    ASSERT_EQ(table.rowCount(), kWorstPairs);
    const FigureTable expected = pairsTable(worstPairs(fixtureStatistics().pairs, kWorstPairs), texts);
    for (int r = 0; r < table.rowCount(); ++r)
        for (int c = 0; c < table.columnCount(); ++c)
            EXPECT_EQ(table.item(r, c)->text(), expected.rows[r][c]) << r << "," << c;
    // The worst pair costs the most per occurrence: xb, 330 ms with 20 %
    // errors (396), then ub, 300 ms with 20 % (360), before wb, 320 ms with
    // 10 % (352), and yb, 340 ms without errors.
    EXPECT_EQ(table.item(0, 0)->text(), QStringLiteral("xb"));
    // xb is i = 23: 100 + 230 = 330 ms, 23 mod 3 = 2 errors of 10.
    EXPECT_EQ(table.item(0, 1)->text(), QStringLiteral("330"));
    EXPECT_EQ(table.item(0, 3)->text(), QStringLiteral("20.0%"));
    EXPECT_EQ(table.item(1, 0)->text(), QStringLiteral("ub"));
    EXPECT_EQ(table.item(2, 0)->text(), QStringLiteral("wb"));
    EXPECT_EQ(table.item(3, 0)->text(), QStringLiteral("yb"));
    EXPECT_EQ(window->wordsTable()->rowCount(), 2);
    EXPECT_EQ(window->wordsTable()->item(0, 0)->text(), QStringLiteral("harbour"));
}

TEST_F(StatisticsWindowTest, KeysAreDrawnInTheirHeatColoursOnTheLayout)
{
    const auto window = open(false);
    window->showTab(StatisticsWindow::HeatmapTab);
    HeatKeyboard& keyboard = *window->keyboard();
    // Error rates 20 %, 0 % and 10 %: a red, s green, d amber.
    const std::pair<const char*, QColor> expected[] = {
        {"a", QColor(200, 40, 40)}, {"s", QColor(46, 160, 67)}, {"d", QColor(240, 190, 40)}};
    // The keyboard is drawn into an image, and each key's colour is read at one pixel of its face.
    const QImage picture = keyboard.grab().toImage();
    for (const auto& [character, colour] : expected) {
        const typing_data::TKeyInfoExt* key = keyboard.KeyData()->getKeyInfo(QString::fromLatin1(character));
        ASSERT_TRUE(key) << character;
        const QRect face = keyboard.faceRect(*key);
        ASSERT_FALSE(face.isEmpty()) << character;
        // Inside the rounded corner, away from the caption.
        EXPECT_EQ(picture.pixelColor(face.topLeft() + QPoint(4, 4)), colour) << character;
    }
    // A key without figures keeps the keyboard's own face.
    const typing_data::TKeyInfoExt* q = keyboard.KeyData()->getKeyInfo(QStringLiteral("q"));
    // q has no figures, so its face must differ from all three heat colours.
    const QColor neutral = picture.pixelColor(keyboard.faceRect(*q).topLeft() + QPoint(4, 4));
    for (const auto& [character, colour] : expected)
        EXPECT_NE(neutral, colour);
    EXPECT_EQ(window->legend()->labels().last(), QStringLiteral("20.0 %"));

    // By mean time: 300, 150 and 225 ms; s is the fastest, a the slowest.
    window->setMeasure(HeatMeasure::MeanTime);
    EXPECT_EQ(keyboard.heatmap().cellOf(keyboard.KeyData()->getKeyInfo(QStringLiteral("a")))->colour,
              QColor(200, 40, 40));
    EXPECT_EQ(keyboard.heatmap().cellOf(keyboard.KeyData()->getKeyInfo(QStringLiteral("d")))->colour,
              QColor(240, 190, 40));
    // Five legend steps 37.5 ms apart: 187.5 and 262.5 are shown rounded as 188 and 263.
    EXPECT_EQ(window->legend()->labels(), (QStringList{"150", "188", "225", "263", "300 ms"}));
}

TEST_F(StatisticsWindowTest, ThePeriodChoosesTheDaysOfTheSummaryAndTheTrend)
{
    const auto window = open(false);
    // 30 days: 1000 + 1100 + ... + 3900 characters = 73500, in 300 minutes.
    EXPECT_EQ(window->summary()->text(),
              QStringLiteral("Last 30 days: 73500 characters, 5:00:00, 245 characters per minute"));
    // One chart label for each day of the period.
    EXPECT_EQ(window->charactersChart()->TextList.size(), 30);
    window->setPeriodDays(7);
    // The last seven: 3300 + ... + 3900 = 25200 in 70 minutes: 360 a minute.
    EXPECT_EQ(window->summary()->text(), QStringLiteral("Last 7 days: 25200 characters, 1:10:00, 360 characters per minute"));
    EXPECT_EQ(window->charactersChart()->TextList.size(), 7);
    // The chart's top stays above the largest day of the week, 3900.
    EXPECT_FLOAT_EQ(window->charactersChart()->VMaxValue, 5000);
    // The three charts' plot areas start at one x, whatever their labels' widths.
    window->showTab(StatisticsWindow::TrendTab);
    // Grabbing renders the tab, so the charts are laid out before their plot areas are read.
    window->grab();
    const auto plotLeft = [&window](typing_data::gui::TGraph* chart) {
        return chart->mapTo(window.get(), chart->GraphRect.topLeft()).x();
    };
    EXPECT_EQ(plotLeft(window->speedChart()), plotLeft(window->charactersChart()));
    EXPECT_EQ(plotLeft(window->secondChart()), plotLeft(window->charactersChart()));
    window->setPeriodDays(1);
    // A period of one day is captioned "Today": 3900 characters in ten minutes, 390 a minute.
    EXPECT_EQ(window->summary()->text(), QStringLiteral("Today: 3900 characters, 0:10:00, 390 characters per minute"));
}

TEST_F(StatisticsWindowTest, ExportWritesTheShownTabsTableInTheFormatOfTheName)
{
    const auto window = open(true);
    struct Case {
        StatisticsWindow::Tab tab;
        QString name;
        ExportWhat what;
        ExportFormat format;
    };
    // The format follows the file name's ending, in either case ("words.CSV" is still CSV), and
    // the tab shown decides what is written.
    const Case cases[] = {
        {StatisticsWindow::PairsTab, "pairs.json", ExportWhat::Pairs, ExportFormat::Json},
        {StatisticsWindow::HeatmapTab, "keys.csv", ExportWhat::Keys, ExportFormat::Csv},
        {StatisticsWindow::WordsTab, "words.CSV", ExportWhat::Words, ExportFormat::Csv},
        {StatisticsWindow::ResultsTab, "results.json", ExportWhat::Results, ExportFormat::Json},
    };
    for (const Case& c : cases) {
        window->showTab(c.tab);
        // The pushed name answers the next file dialog, as if the user had chosen it.
        dialogs.pushFileName(folder.file(c.name));
        EXPECT_TRUE(window->exportShown()) << c.name.toStdString();
        QFile file(folder.file(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name.toStdString();
        EXPECT_EQ(file.readAll(), exportStatistics(fixtureStatistics(), c.what, c.format)) << c.name.toStdString();
    }
    // The first dialog proposed the file name, the tab and a CSV ending, whatever name was then
    // chosen.
    EXPECT_EQ(dialogs.shown().first().defaultName, QStringLiteral("alice-pairs.csv"));

    // The trend's days: only those of the period chosen.
    window->setPeriodDays(7);
    window->showTab(StatisticsWindow::TrendTab);
    dialogs.pushFileName(folder.file(QStringLiteral("days.csv")));
    ASSERT_TRUE(window->exportShown());
    UserStatistics week = fixtureStatistics();
    // Of the thirty days, mid(23) keeps the last seven, the same the chosen period shows.
    week.days = week.days.mid(23);
    week.results = resultsIn(week.results, DateRange::lastDays(kToday, 7));
    QFile days(folder.file(QStringLiteral("days.csv")));
    ASSERT_TRUE(days.open(QIODevice::ReadOnly));
    EXPECT_EQ(days.readAll(), exportStatistics(week, ExportWhat::Days, ExportFormat::Csv));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(StatisticsWindowTest, ACancelledExportWritesNothingAndAFailedOneSaysSo)
{
    const auto window = open(false);
    // An empty name stands for a cancelled dialog: no file, no message, and false.
    dialogs.pushFileName(QString());
    EXPECT_FALSE(window->exportShown());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());

    // A folder that does not exist makes the export fail with one message.
    dialogs.pushFileName(folder.file(QStringLiteral("no/such/folder/pairs.csv")));
    EXPECT_FALSE(window->exportShown());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("The statistics could not be exported:")))
        << dialogs.messages().first().toStdString();
}

TEST_F(StatisticsWindowTest, WithoutALayoutTheKeyboardTabSaysSoAndTheOtherTabsWork)
{
    // Without a layout there is no keyboard widget, yet the pair table is filled and the window
    // still draws.
    const auto window = open(false, false);
    EXPECT_EQ(window->keyboard(), nullptr);
    EXPECT_EQ(window->pairsTable()->rowCount(), kWorstPairs);
    EXPECT_FALSE(window->grab().isNull());
}

} // namespace

TEST_F(StatisticsWindowTest, AnEmptyTableSaysThereAreNoFiguresYet)
{
    // The note is a QLabel named "emptyNote" on the table's viewport; it counts as shown only when
    // visible within the table and carrying this text.
    const auto noteShown = [](QTableWidget& table) {
        const auto* note = table.viewport()->findChild<QLabel*>(QStringLiteral("emptyNote"));
        return note && note->isVisibleTo(&table) && note->text() == QStringLiteral("No figures yet.");
    };
    const auto filled = open(false);
    EXPECT_FALSE(noteShown(*filled->pairsTable()));
    EXPECT_FALSE(noteShown(*filled->wordsTable()));

    // A learner who has only just begun: nothing stored yet.
    StatisticsWindowSetup setup;
    setup.statistics.userName = QStringLiteral("Newcomer");
    setup.tutor = true;
    setup.today = kToday;
    StatisticsWindow fresh(std::move(setup), texts, dialogs);
    fresh.resize(860, 620);
    fresh.show();
    EXPECT_EQ(fresh.pairsTable()->rowCount(), 0);
    EXPECT_TRUE(noteShown(*fresh.pairsTable()));
    EXPECT_TRUE(noteShown(*fresh.wordsTable()));
    EXPECT_TRUE(noteShown(*fresh.resultsTable()));
}
