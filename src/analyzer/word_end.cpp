/*
 * Tells whether a character ends a word: tab, newline, carriage return, space, '@' and the listed
 * punctuation give true, anything else false.
 */
#include "analyzer/analyzer.h"

namespace analyzer {

bool IsWordEndChar(QChar c)
{
    switch (c.unicode()) {
    case '\t': case '\n': case '\r': case ' ': case '@':
    case '!': case '"': case '(': case ')': case '*': case ',': case '-':
    case '.': case '/': case ':': case ';': case '?': case '\\': case '_':
        return true;
    default:
        return false;
    }
}

} // namespace analyzer
