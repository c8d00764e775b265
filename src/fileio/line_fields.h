#pragma once
// Line fields: the one field splitter that cuts every line-oriented file of the
// system (course files, drill records, layouts, result records, settings
// lines) and the escaping functions that protect separators when writing.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>

namespace fileio {

// The separator characters of a split. ASCII ones (all that the formats use)
// are looked up in a table; any other is searched in a short list.
class SeparatorSet {
public:
    // Empty: space, ",", CR and LF.
    explicit SeparatorSet(QStringView separators);
    explicit SeparatorSet(QByteArrayView separators);
    bool contains(char16_t c) const { return c < 128 ? ascii_[c] : others_.contains(QChar(c)); }

private:
    std::array<bool, 128> ascii_{};
    QString others_;
};

// Where one field lies in the text it was split from. `escaped` tells that it
// holds separators kept by a "%" before them, which fieldText drops.
struct FieldSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool escaped = false;
};

inline char16_t codeUnit(QChar c) { return c.unicode(); }
inline char16_t codeUnit(char c) { return static_cast<unsigned char>(c); }

// Calls visit(FieldSpan) for each field of `text`, in order, under the rules of
// SplitText, without copying anything; a visitor that returns false stops.
template <typename View, typename Visit>
void forEachField(View text, const SeparatorSet& separators, Visit&& visit)
{
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (true) {
        while (i < n && separators.contains(codeUnit(text[i])))
            ++i;
        if (i >= n)
            return;
        FieldSpan span{i, i, false};
        // The first character is no separator, so a separator inside always has one before it.
        for (++i; i < n; ++i) {
            if (!separators.contains(codeUnit(text[i])))
                continue;
            if (codeUnit(text[i - 1]) != u'%')
                break;
            span.escaped = true;
        }
        span.end = i;
        if (!visit(span))
            return;
    }
}

// The field's text with the "%" before each kept separator dropped.
QString fieldText(QStringView text, const FieldSpan& span, const SeparatorSet& separators);
QByteArray fieldText(QByteArrayView text, const FieldSpan& span, const SeparatorSet& separators);

// Fields of `text` cut at any character of `separators` (space, ",", CR and LF
// when empty). Runs of separators count as one, so no field is ever empty.
// A separator preceded by "%" belongs to the field and the "%" is dropped; a
// "%" before any other character stays.
QStringList SplitText(const QString& text, const QString& separators = QString());
// The 8-bit form: the same rules applied to bytes.
QList<QByteArray> SplitText(const QByteArray& text, const QByteArray& separators = QByteArray());

// "%" before every ";" and every "=".
QString EscapeFields(const QString& text);
// "%" before every ";" and every "=" except the first "=" (the key separator).
QString EscapeAfterKey(const QString& text);
// "%" before every "=" except the first; ";" stays bare.
QString EscapeValueEquals(const QString& text);

// A value as one line: CR LF, CR and LF each become one space, so that a
// written value never splits its line on the next reading.
QString oneLine(const QString& value);

} // namespace fileio
