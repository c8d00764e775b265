#include "settings/comma_text.h"

namespace settings {

namespace {

bool needsQuotes(const QString& item)
{
    for (QChar c : item)
        if (c.unicode() <= u' ' || c == u'"' || c == u',')
            return true;
    return false;
}

bool isBlank(QChar c) { return c.unicode() >= 1 && c.unicode() <= u' '; }

// Reads a quoted item starting at text[i] == '"'; a doubled quote stands for
// one quote; an unterminated item runs to the end. Leaves i after the item.
QString readQuoted(const QString& text, qsizetype& i)
{
    QString item;
    ++i;
    while (i < text.size()) {
        if (text[i] == u'"') {
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                item += u'"';
                i += 2;
                continue;
            }
            ++i;
            return item;
        }
        item += text[i++];
    }
    return item;
}

} // namespace

QString toCommaText(const QStringList& items)
{
    // A single empty item must still be told apart from an empty list.
    if (items.size() == 1 && items.first().isEmpty())
        return QStringLiteral("\"\"");
    QStringList parts;
    parts.reserve(items.size());
    for (const QString& item : items) {
        if (needsQuotes(item)) {
            QString quoted = item;
            quoted.replace(u'"', QStringLiteral("\"\""));
            parts << u'"' + quoted + u'"';
        } else {
            parts << item;
        }
    }
    return parts.join(u',');
}

QStringList fromCommaText(const QString& fullText)
{
    // A NUL ends the text, as it would in the stored 8-bit string; without
    // this cut the scanner below would stand still on it.
    const qsizetype nul = fullText.indexOf(QChar(0));
    const QString text = nul < 0 ? fullText : fullText.left(nul);
    QStringList items;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    while (i < n) {
        if (text[i] == u'"') {
            items << readQuoted(text, i);
        } else {
            const qsizetype start = i;
            while (i < n && text[i].unicode() > u' ' && text[i] != u',')
                ++i;
            items << text.mid(start, i - start);
        }
        while (i < n && isBlank(text[i]))
            ++i;
        if (i < n && text[i] == u',') {
            if (i + 1 == n)
                items << QString();  // a trailing comma ends with an empty item
            do
                ++i;
            while (i < n && isBlank(text[i]));
        }
    }
    return items;
}

} // namespace settings
