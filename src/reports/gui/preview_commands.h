#pragma once
// The preview's Print and Save buttons, apart from the window so that tests
// run them with scripted dialogs and a fake printer.
class QWidget;

namespace platform::print {
class Printers;
}

namespace reports {

class PreviewDocument;

// Without a printer the error box "No printer is installed."; otherwise the
// system print dialog, then every page as one job titled as the document.
void PrintPreview(const PreviewDocument& document, platform::print::Printers& printers, QWidget* parent);

// Asks for a file name ("Save PDF", "Report"). A name ending ".bmp" in any
// case gets page 1 as a bitmap, any other name every page as a PDF (".pdf"
// is added to a name without an extension). A failed save says why and
// leaves an existing file as it was.
void SavePreview(const PreviewDocument& document);

// The file dialog's filter.
inline constexpr char kSaveFilter[] = "PDF Document (*.pdf);;Bitmap image (*.bmp)";

} // namespace reports
