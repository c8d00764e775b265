#include "pdf_string.h"

#include <algorithm>

namespace pdf {

namespace {

bool isAscii(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

} // namespace

QByteArray pdfTextString(const QString& text)
{
    QByteArray out;
    if (isAscii(text)) {
        out.reserve(text.size() + 2);
        out += '(';
        for (const QChar c : text) {
            const char ch = char(c.unicode());
            if (ch == '\\' || ch == '(' || ch == ')') {
                out += '\\';
                out += ch;
            } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
                // A line break inside the string would be one of ours (CR LF)
                // and change the value; octal keeps every control character exact.
                out += '\\';
                out += QByteArray::number(c.unicode(), 8).rightJustified(3, '0');
            } else {
                out += ch;
            }
        }
        out += ')';
        return out;
    }
    out.reserve(text.size() * 4 + 6);
    out += "<FEFF";
    for (const QChar c : text)
        out += QByteArray::number(c.unicode(), 16).toUpper().rightJustified(4, '0');
    out += '>';
    return out;
}

} // namespace pdf
