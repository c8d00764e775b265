/*
 * Cuts lines into fields and escapes values for writing. forEachField finds each FieldSpan,
 * splitFields collects fieldText for each, and copyField copies a span as it is or drops the "%"
 * before each kept separator; one template serves both QString and QByteArray text. The escape
 * helpers add the "%" that splitting removes.
 */
#include "fileio/line_fields.h"

namespace fileio {

namespace {

const QString kDefaultSeparators = QStringLiteral(" ,\r\n");

QString toOwned(QStringView text) { return text.toString(); }
QByteArray toOwned(QByteArrayView text) { return text.toByteArray(); }

template <typename Out, typename View>
Out copyField(View text, const FieldSpan& span, const SeparatorSet& separators)
{
    // A field with no kept separator is copied as one slice.
    if (!span.escaped)
        return toOwned(text.sliced(span.begin, span.end - span.begin));
    Out out;
    out.reserve(span.end - span.begin);
    // For "a%;b" with ";" as separator, the "%" is skipped because a separator follows it, giving
    // "a;b"; a "%" before any other character is copied.
    for (qsizetype i = span.begin; i < span.end; ++i) {
        // Inside a field every separator has its "%" right before it.
        if (i + 1 < span.end && separators.contains(codeUnit(text[i + 1])))
            continue;
        out.append(text[i]);
    }
    return out;
}

template <typename List, typename View>
List splitFields(View text, const SeparatorSet& separators)
{
    List fields;
    forEachField(text, separators, [&](const FieldSpan& span) {
        fields.append(fieldText(text, span, separators));
        return true;
    });
    return fields;
}

// "%" before every character of `escaped`; the first "=" stays bare when
// `keepFirstEquals`.
QString escape(const QString& text, const QString& escaped, bool keepFirstEquals)
{
    QString out;
    out.reserve(text.size() + 8);
    // When no "=" is to stay bare, the flag starts true, so every "=" gets its "%";
    // EscapeAfterKey("k=a=b;c") gives "k=a%=b%;c".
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

SeparatorSet::SeparatorSet(QStringView separators)
{
    if (separators.isEmpty())
        separators = kDefaultSeparators;
    for (const QChar c : separators) {
        // Byte separators arrive as Latin-1, so codes 128 to 255 go to others_ and are found by a
        // linear search.
        if (c.unicode() < 128)
            ascii_[c.unicode()] = true;
        else
            others_ += c;
    }
}

SeparatorSet::SeparatorSet(QByteArrayView separators)
    : SeparatorSet(separators.isEmpty() ? QString() : QString::fromLatin1(separators))
{
}

QString fieldText(QStringView text, const FieldSpan& span, const SeparatorSet& separators)
{
    return copyField<QString>(text, span, separators);
}

QByteArray fieldText(QByteArrayView text, const FieldSpan& span, const SeparatorSet& separators)
{
    return copyField<QByteArray>(text, span, separators);
}

QStringList SplitText(const QString& text, const QString& separators)
{
    return splitFields<QStringList>(QStringView(text), SeparatorSet(separators));
}

QList<QByteArray> SplitText(const QByteArray& text, const QByteArray& separators)
{
    return splitFields<QList<QByteArray>>(QByteArrayView(text), SeparatorSet(QByteArrayView(separators)));
}

QString EscapeFields(const QString& text) { return escape(text, QStringLiteral(";="), false); }

QString EscapeAfterKey(const QString& text) { return escape(text, QStringLiteral(";="), true); }

QString EscapeValueEquals(const QString& text) { return escape(text, QStringLiteral("="), true); }

QString oneLine(const QString& value)
{
    QString s = value;
    // "\r\n" is replaced first, so it becomes one space, not two.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}

} // namespace fileio
