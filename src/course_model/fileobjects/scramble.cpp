/*
 * XORs each character except CR and LF with kScrambleKey, so applying it twice gives back the
 * text.
 */
#include "course_model/fileobjects/scramble.h"

namespace course_model {

QString ScrambleText(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            c = QChar(char16_t(c.unicode() ^ kScrambleKey));
    return out;
}

} // namespace course_model
