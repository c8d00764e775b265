#include "fileio/line_fields.h"

namespace fileio {

namespace {

// One implementation for the UTF-16 and the 8-bit form.
template <typename Str, typename List>
List splitFields(const Str& text, Str separators)
{
    if (separators.isEmpty())
        separators = Str(" ,\r\n");
    const bool escapes = text.contains('%');
    Str work = text;   // "%" before an escaped separator is removed from here
    List fields;
    qsizetype i = 0;
    while (true) {
        while (i < work.size() && separators.contains(work[i]))
            ++i;
        if (i >= work.size())
            break;
        const qsizetype start = i;
        while (i < work.size()) {
            if (!separators.contains(work[i])) {
                ++i;
                continue;
            }
            if (escapes && i > start && work[i - 1] == '%') {
                work.remove(i - 1, 1);   // the separator now sits at i - 1 and belongs to the field
                continue;
            }
            break;
        }
        fields.append(work.mid(start, i - start));
    }
    return fields;
}

// "%" before every character of `escaped`; the first "=" stays bare when
// `keepFirstEquals`.
QString escape(const QString& text, const QString& escaped, bool keepFirstEquals)
{
    QString out;
    out.reserve(text.size() + 8);
    bool firstEqualsSeen = !keepFirstEquals;
    for (const QChar c : text) {
        if (c == QLatin1Char('=') && !firstEqualsSeen) {
            firstEqualsSeen = true;
            out += c;
            continue;
        }
        if (escaped.contains(c))
            out += QLatin1Char('%');
        out += c;
    }
    return out;
}

} // namespace

QStringList SplitText(const QString& text, const QString& separators)
{
    return splitFields<QString, QStringList>(text, separators);
}

QList<QByteArray> SplitText(const QByteArray& text, const QByteArray& separators)
{
    return splitFields<QByteArray, QList<QByteArray>>(text, separators);
}

QString EscapeFields(const QString& text) { return escape(text, QStringLiteral(";="), false); }

QString EscapeAfterKey(const QString& text) { return escape(text, QStringLiteral(";="), true); }

QString EscapeValueEquals(const QString& text) { return escape(text, QStringLiteral("="), true); }

QString oneLine(const QString& value)
{
    QString s = value;
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

} // namespace fileio
