/*
 * Copies the text, XORing each UTF-16 unit except CR and LF, surrogate halves included,
 * separately.
 */
#include "fileio/scramble.h"

namespace fileio {

QString ScrambleText(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            c = QChar(char16_t(c.unicode() ^ kScrambleKey));
    return out;
}

} // namespace fileio
