/*
 * Builds the review result page: a form with two headed sections, and two bar charts of eight
 * keys' difficulty indexes, taken before and after the review drill. SetBeforeValues fixes the
 * eight characters and their current indexes, and SetAfterValues later reads the same characters
 * again. Load moves the form's panel into the base's result panel and adds the charts below each
 * heading. Unload deletes the charts before the base frees that panel.
 */
#include "drill_engine/wiz_result_view.h"

#include "drill_engine/course_graphs.h"
#include "drill_engine/graph.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "drill_run/result_texts.h"
#include "toolbox/language.h"
#include "typing_data/difficult_key_sets.h"
#include "workspace/workspace.h"

namespace drill_engine {

namespace {

// Makes a bold plain-text heading at y, with a 2-pixel rule of the same colour just below it; the
// rule belongs to the panel, not to the label.
QLabel* heading(QWidget* parent, const char* name, int y, const QString& text)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    QFont font = look::interfaceFont();
    font.setBold(true);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, winColor(0xE37015));
    l->setPalette(pal);
    l->setText(text);
    l->setGeometry(0, y, 350, 20);
    auto* rule = new TShapeBox(parent);
    rule->setBrushColor(winColor(0xE37015));
    rule->setGeometry(0, y + 21, 350, 2);
    return l;
}

double indexOf(typing_data::DifficultKeySets& keys, const QString& key)
{
    // Only the first code point counts, and an empty key gives 0.
    const QList<uint> points = key.toUcs4();
    return points.isEmpty() ? 0 : keys.active().GetIndex(points.first());
}

} // namespace

TReviewResultViewStg::TReviewResultViewStg(const settings::TLocalize& texts)
{
    const toolbox::DefinedTexts shown(texts);
    setObjectName(QStringLiteral("ReviewResultViewStg"));
    WizResultPanel = new QWidget(this);
    WizResultPanel->setObjectName(QStringLiteral("WizResultPanel"));
    WizResultPanel->setGeometry(0, 0, 400, 386);
    Label1 = heading(WizResultPanel, "Label1", 0, shown.T(drill_run::kTextBeforeReview));
    Label2 = heading(WizResultPanel, "Label2", 196, shown.T(drill_run::kTextAfterReview));
}

TWizResultView::TWizResultView(TBookFormEx& book, workspace::Workspace& workspace)
    : TCustomResultView(book, workspace)
{
}
TWizResultView::~TWizResultView() = default;

void TWizResultView::SetBeforeValues(const QString& AChars)
{
    const QList<uint> points = AChars.toUcs4();
    for (int i = 0; i < kKeys; ++i) {
        // Fewer than eight characters are padded with spaces and any past the eighth are ignored;
        // going through code points keeps a character outside the basic plane in one piece.
        const char32_t c = i < points.size() ? char32_t(points[i]) : U' ';
        DiffChars[i] = QString::fromUcs4(&c, 1);
        BeforeValues[i] = indexOf(workspace().difficultKeys, DiffChars[i]);
    }
}

void TWizResultView::SetAfterValues()
{
    for (int i = 0; i < kKeys; ++i)
        AfterValues[i] = indexOf(workspace().difficultKeys, DiffChars[i]);
}

TGraph* TWizResultView::makeGraph(const char* name, int y, const std::array<double, kKeys>& values)
{
    auto* graph = new TGraph(ResultPanel);
    graph->setObjectName(QLatin1String(name));
    graph->setGeometry(-5, y, 350, 155);
    graph->setGroundBrush(Qt::white);
    graph->setValueInterval(0);
    AddDifficultyLines(*graph, workspace().texts);
    for (int i = 0; i < kKeys; ++i)
        graph->AddValue(DiffChars[i], false, values[i]);
    // Two empty zero-valued entries follow the eight keys, so each chart holds ten entries.
    graph->AddValue(QString(), false, 0);
    graph->AddValue(QString(), false, 0);
    graph->show();
    return graph;
}

void TWizResultView::Load()
{
    TCustomResultView::Load();
    form_ = std::make_unique<TReviewResultViewStg>(workspace().texts);
    SetTitle(shownTexts().T(drill_run::kTextReviewResultsTitle));
    // With no result panel, no charts are made, but the form already exists for Unload to reset.
    if (!ResultPanel)
        return;
    if (TBookFormEx* b = book())
        b->borrowedControls().moveContents(form_->WizResultPanel, ResultPanel, 0, 0, b->DarkMode());
    // The charts sit 26 and 228 pixels down, just under the rules at 21 to 23 and 217 to 219.
    BeforeGraph = makeGraph("BeforeGraph", 26, BeforeValues);
    AfterGraph = makeGraph("AfterGraph", 228, AfterValues);
    // Dark colouring runs last so that it also reaches the two charts just added.
    if (TBookFormEx* b = book(); b && b->DarkMode())
        b->ApplyDarkModeToBookContents();
}

void TWizResultView::Unload()
{
    // The graphs live in the base's result panel, which its Unload frees.
    delete BeforeGraph;
    delete AfterGraph;
    // Nulled so that a second Unload deletes nothing.
    BeforeGraph = AfterGraph = nullptr;
    TCustomResultView::Unload();
    form_.reset();
}

} // namespace drill_engine
