/*
 * Builds the result pages' shared holder form and puts its panel on the book. TResultViewStg
 * creates a white 778×529 panel holding a rule line, two shading images, the result area, and OK
 * and Cancel buttons labelled in the user's language. TCustomResultView makes a new holder on each
 * Load and frees it on Unload.
 */
#include "drill_engine/result_view.h"

#include "drill_engine/engine_texts.h"
#include "drill_engine/look.h"
#include "toolbox/language.h"
#include "workspace/workspace.h"

namespace drill_engine {

TResultViewStg::TResultViewStg(const settings::TLocalize& texts)
{
    const toolbox::DefinedTexts shown(texts);
    setObjectName(QStringLiteral("ResultViewStg"));
    ResultViewPanel = new QWidget(this);
    ResultViewPanel->setObjectName(QStringLiteral("ResultViewPanel"));
    ResultViewPanel->setGeometry(0, 0, 778, 529);
    // The Window colour set here is painted only because autoFillBackground is turned on just
    // below.
    QPalette white = ResultViewPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    ResultViewPanel->setPalette(white);
    ResultViewPanel->setAutoFillBackground(true);

    Shape10 = new TShapeBox(ResultViewPanel);
    Shape10->setObjectName(QStringLiteral("Shape10"));
    Shape10->setGeometry(75, 64, 412, 1);
    ShadingLeftPic = new TImageBox(ResultViewPanel);
    ShadingLeftPic->setObjectName(QStringLiteral("ShadingLeftPic"));
    ShadingRightPic = new TImageBox(ResultViewPanel);
    ShadingRightPic->setObjectName(QStringLiteral("ShadingRightPic"));
    ResultPanel = new QWidget(ResultViewPanel);
    ResultPanel->setObjectName(QStringLiteral("ResultPanel"));
    ResultPanel->setGeometry(81, 70, 400, 387);

    OKBtn = new TSpeedButton2(ResultViewPanel);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(511, 454, 80, 70);
    OKBtn->setFramed(true);
    OKBtn->setText(shown.T(kTextOK));
    CancelEventBtn = new TSpeedButton2(ResultViewPanel);
    CancelEventBtn->setObjectName(QStringLiteral("CancelEventBtn"));
    CancelEventBtn->setGeometry(431, 454, 80, 70);
    CancelEventBtn->setFramed(true);
    CancelEventBtn->setText(shown.T(kTextCancel));
    // Cancel starts disabled.
    CancelEventBtn->setEnabled(false);
}

TCustomResultView::TCustomResultView(TBookFormEx& book, workspace::Workspace& workspace)
    : TCustomBookView(book, workspace)
{
}
TCustomResultView::~TCustomResultView() = default;

void TCustomResultView::Load()
{
    TCustomBookView::Load();
    holder_ = std::make_unique<TResultViewStg>(workspace().texts);
    // Cleared first because the assignment above has already deleted any earlier holder. A page
    // with LoadDefaultComponents off therefore sees null, not a pointer into freed widgets.
    ResultPanel = nullptr;
    MenuVisible = false;
    NoButtons();
    // OK is routed even when the default components are not used, so holder()->OKBtn always
    // reaches the generic click handling.
    routeGenericClick(holder_->OKBtn);
    // With LoadDefaultComponents off, the holder still exists but its panel is not moved into the
    // book, and ResultPanel stays null.
    if (LoadDefaultComponents) {
        if (TBookFormEx* b = book())
            b->MoveContents(holder_->ResultViewPanel);
        ResultPanel = holder_->ResultPanel;
    }
}

void TCustomResultView::Unload()
{
    TCustomBookView::Unload();
    // Cleared before the reset because the panel it points to belongs to the holder and is deleted
    // with it.
    ResultPanel = nullptr;
    holder_.reset();
}

void TCustomResultView::SetTitle(const QString& ATitle)
{
    if (TBookFormEx* b = book())
        b->SetTitle(ATitle);
}

} // namespace drill_engine
