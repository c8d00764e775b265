/*
 * Builds the preview window and ties its controls to a PreviewDocument, which holds the pages and
 * the scale. A report calls BeginDoc, draws each page through GetCanvas and NewPage, and then
 * calls EndDoc, which closes the document, sizes and maximises the window and runs it modally.
 * AbortDoc, closing the window and done all drop a document that is still open. Each change of
 * page goes through showPage, and each change of scale or client size goes through layoutPage,
 * which places Panel1 and Image1 and sizes the scroll content. showScaleInCombo writes the scale
 * in force back into the combo.
 */
#include "reports/gui/preview_form.h"

#include "platform/gui/modal_dialog.h"
#include "platform/print/printers.h"
#include "reports/gui/page_view.h"
#include "reports/gui/preview_commands.h"
#include "reports/gui/preview_layout.h"
#include "reports/gui/preview_scroll_box.h"
#include "settings/localize.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {

namespace {

// The status panel that shows "Page n / count".
constexpr int kPagePanel = 2;

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    // The object name lets tests find each button by the same name as its member.
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Enter in the scale box applies the typed scale; it must not also
    // press a button as a dialog's default button would be.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace

TPreviewForm::TPreviewForm(platform::print::Printers& printers, const settings::TLocalize& texts,
                           platform::Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), printers_(printers), texts_(texts), dialogs_(dialogs), document_(printers, texts)
{
    // build() runs last in the constructor, so that document_ and the references it reads, such as
    // the scale list texts, already exist.
    build();
}

TPreviewForm::TPreviewForm(const settings::TLocalize& texts, platform::Dialogs& dialogs, QWidget* parent)
    : TPreviewForm(platform::print::printers(), texts, dialogs, parent)
{
}

// A window destroyed while a report is still drawing drops the unfinished document.
TPreviewForm::~TPreviewForm() { abortIfOpen(); }

void TPreviewForm::build()
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(texts_.T(1189));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowMinimizeButtonHint);

    auto* bar = new QWidget(this);
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(6, 6, 6, 6);
    PrevPageBtn = button(bar, "PrevPageBtn", texts_.T(1190));
    NextPageBtn = button(bar, "NextPageBtn", texts_.T(1191));
    ScaleCombo = new QComboBox(bar);
    ScaleCombo->setObjectName(QStringLiteral("ScaleCombo"));
    ScaleCombo->setEditable(true);
    // With NoInsert, typed scales are never added to the list, so entry positions keep matching
    // PreviewDocument::scaleOfItem.
    ScaleCombo->setInsertPolicy(QComboBox::NoInsert);
    // Inline completion would turn a typed "20" into "200%".
    ScaleCombo->setCompleter(nullptr);
    ScaleCombo->addItems(document_.scaleItems());
    ScaleCombo->setMinimumContentsLength(12);
    PrintBtn = button(bar, "PrintBtn", texts_.T(1192));
    PDFButton = button(bar, "PDFButton", texts_.T(1790));
    CloseBtn = button(bar, "CloseBtn", texts_.T(1193));
    for (QWidget* w : {static_cast<QWidget*>(PrevPageBtn), static_cast<QWidget*>(NextPageBtn),
                       static_cast<QWidget*>(ScaleCombo), static_cast<QWidget*>(PrintBtn),
                       static_cast<QWidget*>(PDFButton), static_cast<QWidget*>(CloseBtn)})
        buttons->addWidget(w);
    buttons->addStretch(1);

    ScrollBox1 = new PreviewScrollBox(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    // The content widget gets no parent until setWidget; layoutPage places Panel1 on it by hand,
    // and Image1 always fills Panel1.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("ScrollContent"));
    Panel1 = new QWidget(content);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Image1 = new PageView(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    ScrollBox1->setWidget(content);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    // Three plain-text panels, of which only the last, kPagePanel, stretches; only that panel is
    // written in this file.
    for (int i = 0; i < 3; ++i) {
        statusPanels_[i] = new QLabel(StatusBar1);
        statusPanels_[i]->setTextFormat(Qt::PlainText);
        statusPanels_[i]->setMinimumWidth(120);
        StatusBar1->addWidget(statusPanels_[i], i == 2 ? 1 : 0);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(ScrollBox1, 1);
    layout->addWidget(StatusBar1);

    connect(PrevPageBtn, &QPushButton::clicked, this, [this] { PrevPageBtnClick(); });
    connect(NextPageBtn, &QPushButton::clicked, this, [this] { NextPageBtnClick(); });
    connect(PrintBtn, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(PDFButton, &QPushButton::clicked, this, [this] { PDFButtonClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::close);
    // A chosen entry is turned back into its text, so that list choices and typed scales take the
    // same path through setScaleText.
    connect(ScaleCombo, &QComboBox::activated, this, [this](int index) { ScaleComboChange(ScaleCombo->itemText(index)); });
    connect(ScaleCombo->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { ScaleComboChange(ScaleCombo->currentText()); });
    // A resized viewport changes fit-width and whole-page sizes, so the page is laid out again.
    connect(ScrollBox1, &PreviewScrollBox::clientResized, this, [this] { layoutPage(); });

    // Before any document, this shows the initial scale code -3 and blank paper.
    showScaleInCombo();
    showPage();
}

void TPreviewForm::SetTitle(const QString& title) { document_.SetTitle(title); }

void TPreviewForm::BeginDoc()
{
    document_.BeginDoc(DisablePrinter);
    PDFButton->setEnabled(!DisablePDF);
    // The Print button follows only the disable flag; with no printer installed, PrintPreview then
    // shows the error box instead.
    PrintBtn->setEnabled(!DisablePrinter);
    // While the document is open, showPage shows blank paper and disables both page buttons.
    showPage();
}

void TPreviewForm::NewPage() { document_.NewPage(); }

QPainter* TPreviewForm::GetCanvas() { return document_.Canvas(); }

QSize TPreviewForm::PageSize() const { return document_.pages().PageSize(); }

int TPreviewForm::PixelsPerInch() const { return document_.pages().PixelsPerInch(); }

void TPreviewForm::EndDoc()
{
    document_.EndDoc();
    showPage();
    // Sized for the screen before it is shown: a window manager that does
    // not maximise would otherwise open it at the size of its tool row.
    QScreen* shownOn = parentWidget() ? parentWidget()->screen() : screen();
    // The window is sized to the screen before it is maximised and shown, so a window manager that
    // does not maximise still opens it at that size.
    setGeometry(previewWindowRect(shownOn ? shownOn->availableGeometry() : QRect()));
    setWindowState(windowState() | Qt::WindowMaximized);
    platform::runModal(*this);
}

void TPreviewForm::AbortDoc()
{
    document_.AbortDoc();
    showPage();
}

void TPreviewForm::SetPageNumber(int index)
{
    // An index outside the pages is ignored, and the page shown stays as it was.
    if (document_.SetPageNumber(index))
        showPage();
}

void TPreviewForm::SetShowScale(int showScale)
{
    // The result is ignored: the combo and the layout are refreshed from the scale in force either
    // way.
    document_.SetShowScale(showScale);
    showScaleInCombo();
    layoutPage();
}

QString TPreviewForm::statusText(int panel) const
{
    // A panel number outside 0 to 2 gives an empty string.
    return panel >= 0 && panel < 3 ? statusPanels_[panel]->text() : QString();
}

QRect TPreviewForm::pagePanelGeometry() const { return Panel1->geometry(); }

// On page 1 this asks for index -1, which the document refuses, so nothing changes.
void TPreviewForm::PrevPageBtnClick() { SetPageNumber(document_.pageNumber() - 1); }

void TPreviewForm::NextPageBtnClick() { SetPageNumber(document_.pageNumber() + 1); }

// The services are built from references for the duration of the call only.
void TPreviewForm::PrintBtnClick() { PrintPreview(document_, printers_, this, {texts_, dialogs_}); }

void TPreviewForm::PDFButtonClick() { SavePreview(document_, {texts_, dialogs_}); }

void TPreviewForm::ScaleComboChange(const QString& text)
{
    // An ignored text gives way to the scale in force, so that the box never
    // shows a scale the page is not shown at.
    document_.setScaleText(text);
    showScaleInCombo();
    layoutPage();
}

void TPreviewForm::closeEvent(QCloseEvent* event)
{
    // closeEvent and done can both run for one closing; abortIfOpen makes the second call do
    // nothing.
    abortIfOpen();
    QDialog::closeEvent(event);
}

void TPreviewForm::done(int result)
{
    abortIfOpen();
    QDialog::done(result);
}

void TPreviewForm::abortIfOpen()
{
    if (document_.isOpen())
        AbortDoc();
}

void TPreviewForm::showPage()
{
    const int index = document_.pageNumber();
    const QList<QPicture>& pages = document_.pages().Pages();
    // The page being drawn is not in the list yet: blank paper until EndDoc.
    Image1->setPage(index < pages.size() && !document_.isOpen() ? pages[index] : QPicture(),
                    document_.pages().PageSize());
    // The page status stays empty while a report is still drawing.
    statusPanels_[kPagePanel]->setText(document_.isOpen() ? QString() : document_.pageStatus());
    PrevPageBtn->setEnabled(!document_.isOpen() && document_.prevEnabled());
    NextPageBtn->setEnabled(!document_.isOpen() && document_.nextEnabled());
    layoutPage();
}

void TPreviewForm::layoutPage()
{
    const QSize client = ScrollBox1->viewport()->size();
    // The viewport's size is the client area, and the widget's logical horizontal DPI is the
    // screen resolution.
    const QRect panel = document_.panelRect(client, logicalDpiX());
    Panel1->setGeometry(panel);
    Image1->setGeometry(QRect(QPoint(0, 0), panel.size()));
    QWidget* content = ScrollBox1->widget();
    // The content is at least as large as the viewport, and grows to hold the panel plus
    // kPanelMargin, so scrolling starts only when the page and its margin pass the viewport.
    content->resize(std::max(client.width(), panel.right() + 1 + kPanelMargin),
                    std::max(client.height(), panel.bottom() + 1 + kPanelMargin));
}

void TPreviewForm::showScaleInCombo()
{
    // The blocker stops these programmatic changes from sending signals to the connected handlers,
    // so no handler runs again from them.
    const QSignalBlocker quiet(ScaleCombo);
    const int item = document_.scaleItemIndex();
    if (item >= 0) {
        ScaleCombo->setCurrentIndex(item);
        // The edit text is also set, because after typing it can differ from the entry that is
        // selected.
        ScaleCombo->setEditText(ScaleCombo->itemText(item));
    } else {
        // A typed percentage outside the list only replaces the edit text; the selected entry
        // stays as it was.
        ScaleCombo->setEditText(percentText(document_.showScale()));
    }
}

} // namespace reports
