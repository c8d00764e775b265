/*
 * Cuts drill material into words for the checks. GetTheNextWord scans from a position the caller
 * holds, skips separators and yields one run of other characters at a time. materialWords calls it
 * until it returns empty, and checkedWord strips the loop and attribution markers from a word
 * before it is checked.
 */
#include "course_model/material_words.h"

#include "course_model/drill_text.h"

namespace course_model {

namespace {

// Tab, blank, newline, NUL, code unit 0x00FF and the key-joining marks all count as separators;
// the carriage return does not, so GetTheNextWord can hand it back as a word.
bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u'\t': case u' ': case u'\n': case 0x00FF: case 0x0000:
    case u'/': case u'*': case u'?': case u'=': case u'\\': case u'-': case u'+': case u'&':
        return true;
    default:
        return false;
    }
}

} // namespace

QString GetTheNextWord(const QString& text, qsizetype& position)
{
    // A negative position starts at the beginning; a position at or past the end skips both loops
    // and returns empty.
    qsizetype i = std::max<qsizetype>(position, 0);
    while (i < text.size() && isSeparator(text[i]))
        ++i;
    if (i >= text.size()) {
        position = text.size();
        return {};
    }
    if (text[i] == u'\r') {
        position = i + 1;
        return QStringLiteral("\r");
    }
    const qsizetype start = i;
    while (i < text.size() && !isSeparator(text[i]) && text[i] != u'\r')
        ++i;
    position = i;
    return text.mid(start, i - start);
}

QStringList materialWords(const QString& text)
{
    QStringList words;
    qsizetype position = 0;
    // Stops at the first empty word, which GetTheNextWord returns only when the text is used up,
    // because every other word has at least one character.
    for (QString word = GetTheNextWord(text, position); !word.isEmpty(); word = GetTheNextWord(text, position))
        words << word;
    return words;
}

QString checkedWord(const QString& word)
{
    QString result = word;
    result.remove(QStringLiteral("$loop$"), Qt::CaseInsensitive);
    // Only the first attribution marker is removed, while remove() above takes out every loop
    // marker.
    const qsizetype marker = result.indexOf(course_model::kAttributionMarker);
    if (marker >= 0)
        result.remove(marker, course_model::kAttributionMarker.size());
    return result;
}

} // namespace course_model
