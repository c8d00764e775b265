#pragma once
// The preview's Print and Save buttons, apart from the window so that tests
// run them with scripted dialogs and a fake printer.
class QWidget;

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

class PreviewDocument;

// The language texts and message boxes the commands use.
struct PreviewCommandServices {
    const settings::TLocalize& texts;
    platform::Dialogs& dialogs;
};

// Without a printer the error box "No printer is installed."; otherwise the
// system print dialog, then every page as one job titled as the document.
void PrintPreview(const PreviewDocument& document, platform::print::Printers& printers, QWidget* parent,
                  const PreviewCommandServices& services);

// Asks for a file name ("Save PDF", "Report"). A name ending ".bmp" in any
// case gets page 1 as a bitmap, any other name every page as a PDF (".pdf"
// is added to a name without an extension). A failed save says why and
// leaves an existing file as it was.
void SavePreview(const PreviewDocument& document, const PreviewCommandServices& services);

// The file dialog's filter.
inline constexpr char kSaveFilter[] = "PDF Document (*.pdf);;Bitmap image (*.bmp)";

} // namespace reports
