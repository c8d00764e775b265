#pragma once
// TPreviewForm: the print preview window. A report draws its pages on it
// (ReportSurface), and EndDoc shows them: page by page, at a chosen scale,
// with Print and Save. The document itself is a PreviewDocument, which the
// window only shows and changes.
#include "reports/gui/preview_document.h"
#include "reports/report_surface.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

namespace platform {
class Dialogs;
}
namespace platform::print {
class Printers;
}
namespace settings {
class TLocalize;
}

namespace reports {

class PageView;
class PreviewScrollBox;

class TPreviewForm : public QDialog, public ReportSurface {
    Q_OBJECT
public:
    // texts, dialogs: the language texts of the window and its message boxes.
    TPreviewForm(platform::print::Printers& printers, const settings::TLocalize& texts, platform::Dialogs& dialogs,
                 QWidget* parent = nullptr);
    // With the program's printers.
    TPreviewForm(const settings::TLocalize& texts, platform::Dialogs& dialogs, QWidget* parent = nullptr);
    ~TPreviewForm() override;

    // ReportSurface
    void SetTitle(const QString& title) override;
    void BeginDoc() override;
    void NewPage() override;
    QPainter* GetCanvas() override;
    QSize PageSize() const override;
    int PixelsPerInch() const override;
    // Closes the document, shows page 1 and runs the window modally (through
    // the modal seam: an offscreen run or a test does not wait).
    void EndDoc() override;
    void AbortDoc() override;

    // Shows page `index` (from 0) when it exists.
    void SetPageNumber(int index);
    // Fit width (-3), whole page (-2) or a percentage; others are ignored.
    void SetShowScale(int showScale);

    const PreviewDocument& document() const { return document_; }
    // The status bar's panels, 0 to 2.
    QString statusText(int panel) const;
    QRect pagePanelGeometry() const;

    // The controls, named as the window names them (objectName too).
    QPushButton* PrevPageBtn = nullptr;
    QPushButton* NextPageBtn = nullptr;
    QPushButton* PDFButton = nullptr;
    QPushButton* PrintBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QComboBox* ScaleCombo = nullptr;
    PreviewScrollBox* ScrollBox1 = nullptr;
    QWidget* Panel1 = nullptr;
    PageView* Image1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

    void PrevPageBtnClick();
    void NextPageBtnClick();
    void PrintBtnClick();
    void PDFButtonClick();
    void ScaleComboChange(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    void build();
    void showPage();
    void layoutPage();
    void showScaleInCombo();
    void abortIfOpen();

    platform::print::Printers& printers_;
    const settings::TLocalize& texts_;
    platform::Dialogs& dialogs_;
    PreviewDocument document_;
    QLabel* statusPanels_[3] = {};
};

} // namespace reports
