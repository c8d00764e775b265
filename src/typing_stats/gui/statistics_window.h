#pragma once
// The learner's statistics window: the keyboard heatmap on the user's own
// layout (by error rate or mean time), the slowest and most error-prone
// letter pairs, the trend of the days, the difficult words of the word ring
// and, for the tutor's own user, the results; a period choice and an
// "Export..." button for the table of the tab shown.
//
// Everything comes from the figures it is given (read before, from the
// files the monitor and the tutor write); the window reads and stores
// nothing itself. The file dialog and the messages go through the dialogs
// service, so that tests and offscreen runs never wait for a person.
#include "typing_stats/gui/heatmap_model.h"
#include "typing_stats/statistics_export.h"
#include "typing_stats/user_statistics.h"
#include "typing_data/keydata_ext.h"

#include <QDate>
#include <memory>
#include <QWidget>

class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;

namespace platform {
class Dialogs;
}
namespace settings {
class TLocalize;
}
namespace typing_data::gui {
class TGraph;
}

namespace typing_stats::gui {

class HeatKeyboard;
class HeatLegend;
struct FigureTable;

struct StatisticsWindowSetup {
    // Read over every stored day: the period choice cuts the days and
    // results out of them.
    UserStatistics statistics;
    // The tutor's own user: the results tab, and the trend from the results.
    bool tutor = false;
    // The user's layout, the window's own; null: no keyboard.
    std::unique_ptr<typing_data::TKeyDataExt> layout;
    bool dark = false;
    QDate today;
};

class StatisticsWindow : public QWidget {
public:
    enum Tab { HeatmapTab, PairsTab, TrendTab, WordsTab, ResultsTab };
    // The tab names the harness and the tests use: heatmap, pairs, trend, words, results.
    static QString tabName(Tab tab);
    static std::optional<Tab> tabNamed(const QString& name);

    StatisticsWindow(StatisticsWindowSetup setup, const settings::TLocalize& texts, platform::Dialogs& dialogs,
                     QWidget* parent = nullptr);

    // 1 (today), 7 or 30.
    void setPeriodDays(int days);
    int periodDays() const { return periodDays_; }
    void setMeasure(HeatMeasure measure);
    // False for the results tab of a monitor window, which has none.
    bool showTab(Tab tab);
    Tab currentTab() const;

    // Asks for a file (a ".json" name writes JSON, any other CSV) and
    // exports the table of the tab shown; days and results of the period.
    // False when cancelled or failed; a failure is shown in a message.
    bool exportShown();
    // What the tab exports.
    static ExportWhat exportWhatOf(Tab tab);

    // For tests and the harness.
    HeatKeyboard* keyboard() const { return keyboard_; }
    HeatLegend* legend() const { return legend_; }
    QTableWidget* pairsTable() const { return pairs_; }
    QTableWidget* wordsTable() const { return words_; }
    QTableWidget* resultsTable() const { return results_; }
    typing_data::gui::TGraph* speedChart() const { return speedChart_; }
    typing_data::gui::TGraph* secondChart() const { return secondChart_; }
    typing_data::gui::TGraph* charactersChart() const { return charactersChart_; }
    QLabel* summary() const { return summary_; }
    QTabWidget* tabs() const { return tabs_; }

private:
    QWidget* makeHeatmapTab();
    QWidget* makePairsTab();
    QWidget* makeTrendTab();
    QWidget* makeWordsTab();
    QWidget* makeResultsTab();
    void fillTable(QTableWidget& table, const FigureTable& figures);
    void refreshPeriod();
    // The summary line: the monitor's days, or the tutor's results, of the period.
    QString daysSummary(const DateRange& range) const;
    QString resultsSummary(const DateRange& range) const;
    void refreshHeatmap();
    DateRange period() const;

    StatisticsWindowSetup setup_;
    const settings::TLocalize& texts_;
    platform::Dialogs& dialogs_;
    int periodDays_ = 30;
    HeatMeasure measure_ = HeatMeasure::ErrorRate;
    QComboBox* periodBox_ = nullptr;
    QComboBox* measureBox_ = nullptr;
    QLabel* summary_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    HeatKeyboard* keyboard_ = nullptr;
    HeatLegend* legend_ = nullptr;
    QTableWidget* pairs_ = nullptr;
    QTableWidget* words_ = nullptr;
    QTableWidget* results_ = nullptr;
    typing_data::gui::TGraph* speedChart_ = nullptr;
    typing_data::gui::TGraph* secondChart_ = nullptr;
    typing_data::gui::TGraph* charactersChart_ = nullptr;
    QWidget* resultsPage_ = nullptr;
    QList<QWidget*> chartIndents_;
};

} // namespace typing_stats::gui
