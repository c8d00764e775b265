#pragma once
// The document a report draws on, page by page: the print preview window, or
// pages kept in memory by the command line and by tests.
#include <QSize>
#include <QString>

class QPainter;

namespace reports {

class ReportSurface {
public:
    virtual ~ReportSurface() = default;

    // Set by the caller before BeginDoc.
    bool DisablePrinter = false;
    bool DisablePDF = false;

    virtual void SetTitle(const QString& title) = 0;
    virtual void BeginDoc() = 0;
    virtual void NewPage() = 0;
    // Draws on the current page; valid until the next NewPage, EndDoc or AbortDoc.
    virtual QPainter* GetCanvas() = 0;
    // The page in device pixels, and the pixels per inch fonts are sized for.
    virtual QSize PageSize() const = 0;
    virtual int PixelsPerInch() const = 0;
    // Ends the document and shows it (the preview window runs modally).
    virtual void EndDoc() = 0;
    virtual void AbortDoc() = 0;
};

} // namespace reports
