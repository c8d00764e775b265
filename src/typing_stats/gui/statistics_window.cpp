/*
 * Builds a learner's statistics window: a header row with the name, the period choice and an
 * export button, a summary line and tabs for the heatmap, worst pairs, trend charts, difficult
 * words and, for the tutor only, results. The constructor builds every tab once. refreshPeriod
 * redraws what depends on the period (summary, the three charts, the results table), and
 * refreshHeatmap redraws keyboard and legend for the chosen measure; the pairs and words tables
 * are filled once and do not follow the period. exportShown writes the current tab's kind of data,
 * with days and results cut to the period, to a CSV or JSON file.
 */
#include "typing_stats/gui/statistics_window.h"

#include "typing_stats/gui/heat_keyboard.h"
#include "typing_stats/gui/heat_legend.h"
#include "typing_stats/gui/statistics_tables.h"
#include "typing_stats/gui/statistics_texts.h"
#include "typing_stats/gui/trend_series.h"
#include "typing_data/gui/graph.h"
#include "platform/dialogs.h"
#include "settings/localize.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace typing_stats::gui {

namespace {

// Days for each period choice, in the order of periodBox_'s items.
const int kPeriods[] = {1, 7, 30};

QLabel* noteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

// The chart in the window's own colours, so that it reads on a light and on a dark desktop.
void styleChart(typing_data::gui::TGraph& chart, const QPalette& colours, typing_data::gui::TGraphType type)
{
    chart.setGraphType(type);
    chart.UseLineColors = false;
    chart.setGroundBrush(colours.color(QPalette::Base));
    QPalette own = chart.palette();
    own.setColor(QPalette::WindowText, colours.color(QPalette::WindowText));
    chart.setPalette(own);
    chart.Color = colours.color(QPalette::Window);
    chart.setFramePen(QPen(colours.color(QPalette::Mid), 1));
    const QColor ink = colours.color(QPalette::Highlight);
    // Bars get a darker 1-pixel outline; lines are drawn 2 pixels wide in the highlight colour
    // itself.
    chart.setGraphPen(QPen(type == typing_data::gui::gtBar ? ink.darker(130) : ink, type == typing_data::gui::gtBar ? 1 : 2));
    chart.setGraphBrush(QBrush(ink));
    chart.setMinimumHeight(150);
}

// Hours, minutes and seconds: a short day of typing still shows its time.
QString typingTime(qint64 seconds)
{
    // 3725 seconds give "1:02:05"; hours are not padded and may pass 24.
    return QString::number(seconds / 3600) + u':' + QString::number(seconds / 60 % 60).rightJustified(2, u'0') + u':'
           + QString::number(seconds % 60).rightJustified(2, u'0');
}

} // namespace

QString StatisticsWindow::tabName(Tab tab)
{
    switch (tab) {
    case HeatmapTab: return QStringLiteral("heatmap");
    case PairsTab: return QStringLiteral("pairs");
    case TrendTab: return QStringLiteral("trend");
    case WordsTab: return QStringLiteral("words");
    case ResultsTab: return QStringLiteral("results");
    }
    // Reached only for a value outside the enum.
    return {};
}

std::optional<StatisticsWindow::Tab> StatisticsWindow::tabNamed(const QString& name)
{
    // The reverse of tabName; an unknown name gives nullopt.
    for (const Tab tab : {HeatmapTab, PairsTab, TrendTab, WordsTab, ResultsTab})
        if (tabName(tab) == name)
            return tab;
    return std::nullopt;
}

ExportWhat StatisticsWindow::exportWhatOf(Tab tab)
{
    switch (tab) {
    case HeatmapTab: return ExportWhat::Keys;
    case PairsTab: return ExportWhat::Pairs;
    case TrendTab: return ExportWhat::Days;
    case WordsTab: return ExportWhat::Words;
    case ResultsTab: return ExportWhat::Results;
    }
    return ExportWhat::Days;
}

StatisticsWindow::StatisticsWindow(StatisticsWindowSetup setup, const settings::TLocalize& texts,
                                   platform::Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window), setup_(std::move(setup)), texts_(texts), dialogs_(dialogs)
{
    setWindowTitle(texts_.T(kTextStatisticsCaption) + QStringLiteral(" - ") + setup_.statistics.userName);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* name = new QLabel(setup_.statistics.userName, this);
    QFont bold = name->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    name->setFont(bold);
    top->addWidget(name);
    top->addStretch(1);
    top->addWidget(new QLabel(texts_.T(kTextPeriod), this));
    periodBox_ = new QComboBox(this);
    periodBox_->addItems({texts_.T(kTextToday), texts_.T(kTextLast7Days), texts_.T(kTextLast30Days)});
    // Set before the connection below exists, so no refresh runs here; refreshPeriod is called
    // once at the end of the constructor.
    periodBox_->setCurrentIndex(2);
    top->addWidget(periodBox_);
    auto* exportButton = new QPushButton(texts_.T(kTextExport), this);
    exportButton->setObjectName(QStringLiteral("ExportBtn"));
    top->addWidget(exportButton);
    layout->addLayout(top);

    summary_ = new QLabel(this);
    layout->addWidget(summary_);

    tabs_ = new QTabWidget(this);
    // showTab and currentTab treat the first four tab indexes as Tab values, which holds because
    // the tabs are added in this order.
    tabs_->addTab(makeHeatmapTab(), texts_.T(kTextKeyboardTab));
    tabs_->addTab(makePairsTab(), texts_.T(kTextPairsTab));
    tabs_->addTab(makeTrendTab(), texts_.T(kTextTrendTab));
    tabs_->addTab(makeWordsTab(), texts_.T(kTextWordsTab));
    if (setup_.tutor)
        tabs_->addTab(makeResultsTab(), texts_.T(kTextResultsTab));
    layout->addWidget(tabs_, 1);

    connect(periodBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The clamp keeps any index, including -1, inside kPeriods.
        periodDays_ = kPeriods[std::clamp(index, 0, 2)];
        refreshPeriod();
    });
    connect(exportButton, &QPushButton::clicked, this, [this] { exportShown(); });
    // Must come after every tab is built, since it writes to the charts, their indents and the
    // results table.
    refreshPeriod();
}

QWidget* StatisticsWindow::makeHeatmapTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(texts_.T(kTextColourBy), page));
    measureBox_ = new QComboBox(page);
    measureBox_->addItems({texts_.T(kTextErrorRate), texts_.T(kTextMeanTime)});
    row->addWidget(measureBox_);
    row->addStretch(1);
    layout->addLayout(row);
    // Without a layout keyboard_ is not created and a note takes its place; later code tests
    // keyboard_ and setup_.layout for this.
    if (setup_.layout) {
        keyboard_ = new HeatKeyboard(setup_.layout.get(), setup_.dark, page);
        // As wide as the tab and as tall as the keys then are: the legend
        // stays right under them.
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // With height-for-width the keyboard's height follows the width the tab gives it.
        policy.setHeightForWidth(true);
        keyboard_->setSizePolicy(policy);
        layout->addWidget(keyboard_);
    } else {
        layout->addWidget(noteLabel(texts_.T(kTextNoFigures), page), 1);
    }
    legend_ = new HeatLegend(texts_.T(kTextNoFigures), page);
    if (keyboard_)
        legend_->setNeutralKey(keyboard_->GetKeyPic(QString(), 40, 40, typing_data::gui::kmNone, true, 0, 1));
    layout->addWidget(legend_);
    layout->addWidget(noteLabel(texts_.T(kTextRunningFigures), page));
    layout->addStretch(1);
    connect(measureBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { setMeasure(index == 1 ? HeatMeasure::MeanTime : HeatMeasure::ErrorRate); });
    // Colours the keyboard before the window is shown; legend_ must already exist because
    // refreshHeatmap writes to it.
    refreshHeatmap();
    return page;
}

QWidget* StatisticsWindow::makePairsTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    pairs_ = new QTableWidget(page);
    // Built once from all stored pairs, trimmed to kWorstPairs; the period choice does not change
    // it.
    fillTable(*pairs_, gui::pairsTable(worstPairs(setup_.statistics.pairs, kWorstPairs), texts_));
    layout->addWidget(pairs_, 1);
    layout->addWidget(noteLabel(texts_.T(kTextRunningFigures), page));
    return page;
}

QWidget* StatisticsWindow::makeTrendTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Captures layout and page by reference; it is only called within this function.
    const auto chart = [&](const QString& title, typing_data::gui::TGraphType type) {
        layout->addWidget(new QLabel(title, page));
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // Takes up the difference of the y labels' widths, so that the three
        // charts' days stand one above the other.
        auto* indent = new QWidget(page);
        // Starts at zero width; refreshPeriod sets it once the charts have their labels.
        indent->setFixedWidth(0);
        row->addWidget(indent);
        auto* graph = new typing_data::gui::TGraph(page);
        styleChart(*graph, palette(), type);
        row->addWidget(graph, 1);
        layout->addLayout(row, 1);
        chartIndents_.append(indent);
        return graph;
    };
    speedChart_ = chart(texts_.T(setup_.tutor ? kTextSpeed : kTextSpeedCpm), typing_data::gui::gtLine);
    secondChart_ = chart(texts_.T(setup_.tutor ? kTextAccuracy : kTextProblemIndex), typing_data::gui::gtLine);
    charactersChart_ = chart(texts_.T(kTextTypedCharacters), typing_data::gui::gtBar);
    if (!setup_.tutor)
        layout->addWidget(noteLabel(texts_.T(kTextNoDailyAccuracy), page));
    return page;
}

QWidget* StatisticsWindow::makeWordsTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    words_ = new QTableWidget(page);
    fillTable(*words_, gui::wordsTable(setup_.statistics.words, kDifficultWords, texts_));
    layout->addWidget(words_, 1);
    layout->addWidget(noteLabel(texts_.T(kTextRunningFigures), page));
    return page;
}

QWidget* StatisticsWindow::makeResultsTab()
{
    // Kept so showTab and currentTab can find the tab's index; it stays null without the tutor.
    resultsPage_ = new QWidget(this);
    auto* layout = new QVBoxLayout(resultsPage_);
    results_ = new QTableWidget(resultsPage_);
    layout->addWidget(results_, 1);
    return resultsPage_;
}

void StatisticsWindow::fillTable(QTableWidget& table, const FigureTable& figures)
{
    // clear() removes the items and headers but not the note label on the viewport, which is why
    // the label is looked up below before a new one is made.
    table.clear();
    table.setColumnCount(int(figures.headers.size()));
    table.setRowCount(int(figures.rows.size()));
    table.setHorizontalHeaderLabels(figures.headers);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.verticalHeader()->setVisible(false);
    // The last text column takes the room; the figures stay next to their headers.
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // The stretching column is the last text column: flags false, false, true, true pick column 1;
    // with no text column -1 is raised to column 0.
    const int wide = int(figures.numeric.lastIndexOf(false));
    table.horizontalHeader()->setSectionResizeMode(std::max(0, wide), QHeaderView::Stretch);
    table.horizontalHeader()->setMinimumSectionSize(90);
    for (int r = 0; r < figures.rows.size(); ++r)
        for (int c = 0; c < figures.rows[r].size(); ++c) {
            auto* item = new QTableWidgetItem(figures.rows[r][c]);
            // value() gives false past the list's end, so columns without a flag align left.
            item->setTextAlignment(Qt::AlignVCenter | (figures.numeric.value(c) ? Qt::AlignRight : Qt::AlignLeft));
            table.setItem(r, c, item);
        }
    // An empty table says why it is empty, as the keyboard tab does: a new
    // learner should not wonder whether the window failed.
    auto* empty = table.viewport()->findChild<QLabel*>(QStringLiteral("emptyNote"));
    if (!empty) {
        empty = new QLabel(texts_.T(kTextNoFigures), table.viewport());
        empty->setObjectName(QStringLiteral("emptyNote"));
        empty->setAlignment(Qt::AlignCenter);
        // A layout on the viewport keeps the note centred over the empty table.
        auto* centre = new QVBoxLayout(table.viewport());
        centre->addWidget(empty);
    }
    empty->setVisible(figures.rows.isEmpty());
}

DateRange StatisticsWindow::period() const
{
    return DateRange::lastDays(setup_.today, periodDays_);
}

void StatisticsWindow::setPeriodDays(int days)
{
    // A day count not in kPeriods leaves the choice as it is; a match changes the combo, whose
    // signal refreshes the window only if the index actually changed.
    for (int i = 0; i < 3; ++i)
        if (kPeriods[i] == days)
            periodBox_->setCurrentIndex(i);
}

void StatisticsWindow::setMeasure(HeatMeasure measure)
{
    measure_ = measure;
    // When the box's own signal calls this, the index is already set, so setting it again emits
    // nothing and no loop arises.
    measureBox_->setCurrentIndex(measure == HeatMeasure::MeanTime ? 1 : 0);
    refreshHeatmap();
}

void StatisticsWindow::refreshHeatmap()
{
    // Without a layout there is no keyboard, so only the legend is reset.
    if (!setup_.layout) {
        legend_->clearScale();
        return;
    }
    typing_data::TKeyDataExt* layout = setup_.layout.get();
    // The lookup captures the layout pointer and is used only while buildHeatmap runs.
    const Heatmap map = buildHeatmap(setup_.statistics.keys, measure_, [layout](const QString& character) {
        return static_cast<const typing_data::TKeyInfoExt*>(layout->getKeyInfo(character));
    });
    keyboard_->setHeatmap(map);
    if (map.cells.isEmpty())
        legend_->clearScale();
    else
        legend_->setScale(map.low, map.high, measure_);
}

QString StatisticsWindow::daysSummary(const DateRange& range) const
{
    qint64 characters = 0, seconds = 0;
    // Only the days inside the period are summed.
    for (const DayFigures& day : daysIn(setup_.statistics.days, range)) {
        characters += day.typedChars;
        seconds += day.typingSeconds;
    }
    QString line = periodBox_->currentText() + QStringLiteral(": ") + QString::number(characters) + u' '
                   + texts_.T(kTextCharacters) + QStringLiteral(", ") + typingTime(seconds);
    // The rate needs typing time: 6000 characters over 1200 seconds give 300 per minute.
    if (seconds > 0)
        line += QStringLiteral(", ") + QString::number(std::lround(characters * 60.0 / double(seconds))) + u' '
                + texts_.T(kTextCharactersPerMinute);
    return line;
}

QString StatisticsWindow::resultsSummary(const DateRange& range) const
{
    const QList<ResultFigures> results = resultsIn(setup_.statistics.results, range);
    double speed = 0, accuracy = 0;
    int speeds = 0, accuracies = 0;
    for (const ResultFigures& result : results) {
        // A result with neither speed is left out of the mean speed but still counted in the
        // number of results below.
        if (const std::optional<int> value = result.netSpeed ? result.netSpeed : result.grossSpeed) {
            speed += *value;
            ++speeds;
        }
        if (result.accuracy) {
            accuracy += *result.accuracy;
            ++accuracies;
        }
    }
    QString line = periodBox_->currentText() + QStringLiteral(": ") + QString::number(results.size()) + u' '
                   + texts_.T(kTextResults);
    if (speeds > 0)
        line += QStringLiteral(", ") + texts_.T(kTextMeanSpeed) + u' ' + QString::number(std::lround(speed / speeds));
    if (accuracies > 0)
        line += QStringLiteral(", ") + texts_.T(kTextMeanAccuracy) + u' '
                + QString::number(std::lround(accuracy / accuracies)) + u'%';
    return line;
}

void StatisticsWindow::refreshPeriod()
{
    const DateRange range = period();
    // The tutor's summary comes from results, the monitor's from days.
    summary_->setText(setup_.tutor ? resultsSummary(range) : daysSummary(range));

    const QList<TrendPoint> points = setup_.tutor ? tutorTrend(setup_.statistics.results, range)
                                                  : monitorTrend(setup_.statistics.days, range);
    chartTrend(*speedChart_, points, &TrendPoint::speed);
    chartTrend(*secondChart_, points, setup_.tutor ? &TrendPoint::accuracy : &TrendPoint::problemIndex);
    chartTrend(*charactersChart_, points, &TrendPoint::characters);
    // Lines up the charts' x axes: each indent is the widest y label width minus the chart's own,
    // so widths 30, 22 and 40 give indents 10, 18 and 0.
    const typing_data::gui::TGraph* charts[] = {speedChart_, secondChart_, charactersChart_};
    int widest = 0;
    for (const auto* chart : charts)
        widest = std::max(widest, widestYLabel(*chart));
    for (int i = 0; i < 3; ++i)
        chartIndents_[i]->setFixedWidth(widest - widestYLabel(*charts[i]));
    // Only the tutor has a results table.
    if (results_)
        fillTable(*results_, gui::resultsTable(resultsIn(setup_.statistics.results, range), texts_));
}

bool StatisticsWindow::showTab(Tab tab)
{
    // Without the tutor there is no results tab to show.
    if (tab == ResultsTab && !resultsPage_)
        return false;
    tabs_->setCurrentIndex(tab == ResultsTab ? tabs_->indexOf(resultsPage_) : int(tab));
    return true;
}

StatisticsWindow::Tab StatisticsWindow::currentTab() const
{
    const int index = tabs_->currentIndex();
    if (resultsPage_ && index == tabs_->indexOf(resultsPage_))
        return ResultsTab;
    // Any other index is held to the first four tabs.
    return Tab(std::clamp(index, 0, int(WordsTab)));
}

bool StatisticsWindow::exportShown()
{
    const ExportWhat what = exportWhatOf(currentTab());
    platform::FileDialogRequest request;
    request.caption = texts_.T(kTextExport);
    request.filter = QStringLiteral("CSV (*.csv);;JSON (*.json)");
    // The suggested name always ends in .csv; the format follows the suffix of the name chosen in
    // the dialog.
    request.defaultName = setup_.statistics.fileName + u'-' + exportWhatName(what) + QStringLiteral(".csv");
    const QString file = dialogs_.saveFileName(request);
    // An empty name means the dialog was cancelled; nothing is written.
    if (file.isEmpty())
        return false;
    const ExportFormat format =
        QFileInfo(file).suffix().compare(QLatin1String("json"), Qt::CaseInsensitive) == 0 ? ExportFormat::Json
                                                                                         : ExportFormat::Csv;
    // A copy with days and results cut to the period; keys, pairs and words stay whole, as the
    // tabs show them.
    UserStatistics shown = setup_.statistics;
    shown.days = daysIn(shown.days, period());
    shown.results = resultsIn(shown.results, period());
    QString error;
    // On failure the writer's error is shown in a message box and false is returned.
    if (!writeExportFile(exportStatistics(shown, what, format), file, &error)) {
        dialogs_.messageBox(texts_.T(kTextExportFailed) + u'\r' + error, texts_.T(kTextStatisticsCaption),
                            platform::MsgButtons::Ok, platform::MsgIcon::Error);
        return false;
    }
    return true;
}

} // namespace typing_stats::gui
