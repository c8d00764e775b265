#pragma once
// Strings in a PDF file's Info dictionary. Written raw, a title such as
// "Smith (Jr" ends the string early and breaks the whole file, and bytes
// beyond ASCII would be read as PDFDocEncoding, not as what the user typed.
#include <QByteArray>
#include <QString>

namespace pdf {

// The string as a PDF string object, delimiters included: printable ASCII as
// a literal string "(...)" with "\", "(" and ")" escaped and control
// characters as octal escapes; anything else as UTF-16BE hex behind a
// byte-order mark, "<FEFF...>".
QByteArray pdfTextString(const QString& text);

} // namespace pdf
