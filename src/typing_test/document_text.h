#pragma once
// The text of a document for a new test, by the file's extension: plain
// text, HTML, RTF, Word (.docx read directly, .doc through antiword or
// catdoc) and PDF (its text layer through poppler). The text is normalised.
#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

namespace typing_test {

struct DocumentText {
    bool ok = false;
    QString text;      // when ok
    QString message;   // the message to show when not
};

struct DocumentOptions {
    // PATH is looked up here for antiword and catdoc.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    int converterTimeoutMs = 30000;
    qint64 maxFileBytes = 64 * 1024 * 1024;
};

DocumentText readDocument(const QString& path, const DocumentOptions& options = {});

// The readers on their own (not normalised), for the tests and the command line.
// HTML: tags, scripts and styles dropped, the common entities decoded.
QString htmlToText(const QString& html);
// RTF: groups and control words dropped, every other character kept.
QString rtfToText(const QByteArray& rtf);
// .docx: the paragraphs of word/document.xml, one per line; false with the
// reason in *error.
bool docxToText(const QString& path, QString* text, QString* error);
// .pdf: the text layer of every page; false with the reason in *error.
bool pdfToText(const QString& path, QString* text, QString* error);

} // namespace typing_test
