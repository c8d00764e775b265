/*
 * Tells whether a character ends a word: the tab, newline, carriage return and space characters
 * and a fixed set of ASCII punctuation marks.
 */
#include "drill_engine/analyzer/analyzer.h"

namespace drill_engine {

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

} // namespace drill_engine
