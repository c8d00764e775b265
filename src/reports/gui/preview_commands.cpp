/*
 * Carries out the preview's print and save commands on a PreviewDocument. Printing hands the
 * finished page pictures and the document's title to the Printers object. Saving asks the dialogs
 * for a file name and writes the pages through the PDF picture export. Both commands do nothing on
 * a document without pages, and every failure they report reaches the user through the same error
 * box, built from the services' texts and dialogs.
 */
#include "reports/gui/preview_commands.h"

#include "pdf/picture_export.h"
#include "platform/dialogs.h"
#include "platform/gui/wait_cursor.h"
#include "platform/print/printers.h"
#include "reports/gui/preview_document.h"
#include "settings/localize.h"

#include <QFileInfo>

namespace reports {

namespace {

// One OK button, the error icon, and the language text xS(1) as the box's caption.
void showError(const PreviewCommandServices& services, const QString& text)
{
    services.dialogs.messageBox(text, services.texts.xS(1), platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

} // namespace

void PrintPreview(const PreviewDocument& document, platform::print::Printers& printers, QWidget* parent,
                  const PreviewCommandServices& services)
{
    // The printer check comes before the page check, so without a printer the error text 1005
    // appears even when there are no pages.
    if (!document.usePrinter()) {
        showError(services, services.texts.T(1005));
        return;
    }
    if (document.pageCount() == 0)
        return;
    // Only a Failed outcome is reported; any other outcome kind ends the command without a
    // message.
    const platform::print::PrintOutcome outcome = printers.print(document.pages().Pages(), document.title(), parent);
    if (outcome.kind == platform::print::PrintOutcome::Failed)
        showError(services, outcome.error);
}

void SavePreview(const PreviewDocument& document, const PreviewCommandServices& services)
{
    if (document.pageCount() == 0)
        return;
    platform::FileDialogRequest request;
    request.caption = QStringLiteral("Save PDF");
    request.filter = QString::fromLatin1(kSaveFilter);
    request.defaultName = QStringLiteral("Report");
    QString fileName = services.dialogs.saveFileName(request);
    // An empty name ends the command without writing anything.
    if (fileName.isEmpty())
        return;
    // The dialog's default extension.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".pdf");
    // The busy cursor is scoped to the export alone, so it is restored before any error box opens.
    const PagePictures& pages = document.pages();
    pdf::ExportOutcome outcome;
    {
        platform::WaitCursor busy;
        outcome = pdf::SavePictures(pages.Pages(), pages.PageSize(), document.usePrinter(), document.title(),
                                    fileName);
    }
    // An export that gives no reason of its own gets a generic message that names the file.
    if (!outcome.ok)
        showError(services, outcome.error.isEmpty()
                                ? QStringLiteral("The file %1 could not be written.").arg(fileName)
                                : outcome.error);
}

} // namespace reports
