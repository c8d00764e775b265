#include "toolbox/html_page.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace toolbox {

namespace {

// Elements that never hold others: they open no nesting level.
bool isVoidElement(QStringView name)
{
    static const char* const kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                        "link", "meta", "param", "source", "track", "wbr"};
    for (const char* v : kVoid)
        if (name.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Elements whose end tag may be left out (a list of items, a table of
// cells): the viewer closes them itself, so they are not counted as levels.
bool closesItself(QStringView name)
{
    static const char* const kOptionalEnd[] = {"p", "li", "dt", "dd", "tr", "td", "th", "option", "thead",
                                               "tbody", "tfoot", "colgroup", "html", "head", "body"};
    for (const char* v : kOptionalEnd)
        if (name.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u':';
}

// Every number of `text` larger than `limit` held to it. A number is a run
// of digits with an optional fraction and exponent that does not continue a
// word or a colour ("a12", "#999999"); however many digits it has, only its
// value counts.
QString clampedNumbers(const QString& text, qint64 limit)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        const bool startsNumber = c.isDigit() && (i == 0 || (!text[i - 1].isLetterOrNumber() && text[i - 1] != u'#'));
        if (!startsNumber) {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < n && text[end].isDigit())
            ++end;
        if (end + 1 < n && text[end] == u'.' && text[end + 1].isDigit()) {
            end += 2;
            while (end < n && text[end].isDigit())
                ++end;
        }
        if (end < n && (text[end] == u'e' || text[end] == u'E')) {
            qsizetype e = end + 1;
            if (e < n && (text[e] == u'+' || text[e] == u'-'))
                ++e;
            if (e < n && text[e].isDigit()) {
                while (e < n && text[e].isDigit())
                    ++e;
                end = e;
            }
        }
        const QStringView number = QStringView(text).mid(i, end - i);
        bool ok = false;
        const double value = number.toDouble(&ok);
        const bool tooLarge = !ok || !(value <= double(limit));
        out += tooLarge ? QString::number(limit) : number.toString();
        i = end;
    }
    return out;
}

// The limit of an attribute, 0 when it is left alone.
qint64 attributeLimit(const QString& name, QSize viewer)
{
    const qint64 extent = std::max<qint64>({viewer.width(), viewer.height(), 1});
    if (name == QLatin1String("width") || name == QLatin1String("hspace") || name == QLatin1String("cellpadding")
        || name == QLatin1String("cellspacing") || name == QLatin1String("border"))
        return std::max(1, viewer.width());
    if (name == QLatin1String("height") || name == QLatin1String("vspace"))
        return std::max(1, viewer.height());
    if (name == QLatin1String("colspan") || name == QLatin1String("rowspan"))
        return HtmlPageLimits::kMaxSpan;
    if (name == QLatin1String("style") || name == QLatin1String("size"))
        return extent;
    return 0;
}

// The numbers of an attribute value held to `limit`, repeated until nothing
// changes (a held "510" followed by ".9" would read as 510.9 the next time).
QString heldValue(const QString& value, qint64 limit)
{
    QString held = value;
    for (int round = 0; round < 8; ++round) {
        const QString next = clampedNumbers(held, limit);
        if (next == held)
            break;
        held = next;
    }
    return held;
}

// One start tag's text "<name ...>" with the numbers of its size attributes
// held. Only the digits of those values change, in place: the tag keeps its
// quotes and spacing, so that it reads the same way the next time.
QString heldTag(const QString& tag, qsizetype nameEnd, QSize viewer)
{
    struct Change {
        qsizetype start;
        qsizetype end;
        QString text;
    };
    QList<Change> changes;
    qsizetype i = nameEnd;
    const qsizetype end = tag.size() - 1;   // the ">"
    while (i < end) {
        while (i < end && (tag[i].isSpace() || tag[i] == u'/'))
            ++i;
        if (i >= end)
            break;
        const qsizetype nameStart = i;
        while (i < end && !tag[i].isSpace() && tag[i] != u'=' && tag[i] != u'/')
            ++i;
        const QString name = tag.mid(nameStart, i - nameStart).toLower();
        while (i < end && tag[i].isSpace())
            ++i;
        if (i >= end || tag[i] != u'=')
            continue;
        ++i;
        while (i < end && tag[i].isSpace())
            ++i;
        qsizetype valueStart = i;
        qsizetype valueEnd = i;
        if (i < end && (tag[i] == u'"' || tag[i] == u'\'')) {
            const qsizetype close = tag.indexOf(tag[i], i + 1);
            valueStart = i + 1;
            valueEnd = close < 0 || close > end ? end : close;
            i = valueEnd + 1;
        } else {
            while (i < end && !tag[i].isSpace())
                ++i;
            valueEnd = i;
        }
        const qint64 limit = attributeLimit(name, viewer);
        if (limit <= 0)
            continue;
        const QString value = tag.mid(valueStart, valueEnd - valueStart);
        const QString held = heldValue(value, limit);
        if (held != value)
            changes.append({valueStart, valueEnd, held});
    }
    if (changes.isEmpty())
        return tag;
    QString out = tag;
    for (qsizetype c = changes.size() - 1; c >= 0; --c)
        out.replace(changes[c].start, changes[c].end - changes[c].start, changes[c].text);
    return out;
}

} // namespace

QString pageCutNote()
{
    // No element that nests: the note reads the same however deep the cut page ends.
    return QStringLiteral("<hr><p>[This page is longer than %1 KiB: only its beginning is shown.]</p>")
        .arg(HtmlPageLimits::kMaxPageChars / 1024);
}

QString prepareHtmlPage(const QString& html, QSize viewerSize)
{
    // Whatever lies far beyond the cap is never shown: no need to read it.
    QString text = html.left(2 * HtmlPageLimits::kMaxPageChars);
    text.remove(QChar(0));

    QString out;
    out.reserve(text.size());
    int depth = 0;
    int dropped = 0;   // start tags left out for depth; as many end tags go with them
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, lt - i);
        i = lt;
        if (text.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype close = text.indexOf(QLatin1String("-->"), i + 4);
            const qsizetype stop = close < 0 ? n : close + 3;
            out += QStringView(text).mid(i, stop - i);
            i = stop;
            continue;
        }
        if (i + 1 < n && (text[i + 1] == u'!' || text[i + 1] == u'?')) {
            // A declaration ("<!DOCTYPE html>") or processing instruction, whole.
            const qsizetype close = text.indexOf(u'>', i + 2);
            const qsizetype stop = close < 0 ? n : close + 1;
            out += QStringView(text).mid(i, stop - i);
            i = stop;
            continue;
        }
        const bool endTag = i + 1 < n && text[i + 1] == u'/';
        qsizetype nameStart = i + (endTag ? 2 : 1);
        if (nameStart >= n || !text[nameStart].isLetter()) {
            // A "<" that starts no tag is text, and written as such: should a
            // tag after it be left out, it must not start one with what follows.
            out += QLatin1String("&lt;");
            ++i;
            continue;
        }
        qsizetype nameEnd = nameStart;
        while (nameEnd < n && isNameChar(text[nameEnd]))
            ++nameEnd;
        // The tag's end, quoted values skipped.
        qsizetype gt = nameEnd;
        QChar quote;
        while (gt < n) {
            const QChar c = text[gt];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                break;
            }
            ++gt;
        }
        if (gt >= n) {
            // An unfinished tag is text.
            out += QStringView(text).mid(i);
            break;
        }
        const QString tag = text.mid(i, gt + 1 - i);
        const QStringView name = QStringView(text).mid(nameStart, nameEnd - nameStart);
        i = gt + 1;
        if (endTag) {
            if (isVoidElement(name))
                continue;
            if (closesItself(name)) {
                out += tag;
                continue;
            }
            if (dropped > 0) {
                --dropped;
                continue;
            }
            if (depth > 0)
                --depth;
            out += tag;
            continue;
        }
        const bool selfClosed = tag.size() >= 2 && tag[tag.size() - 2] == u'/';
        if (!isVoidElement(name) && !closesItself(name) && !selfClosed) {
            if (depth >= HtmlPageLimits::kMaxNesting) {
                ++dropped;
                continue;
            }
            ++depth;
        }
        out += heldTag(tag, nameEnd - lt, viewerSize);
    }
    if (out.size() <= HtmlPageLimits::kMaxPageChars)
        return out;
    // Never half a tag: the cut goes before the last "<" in reach.
    const QString note = pageCutNote();
    qsizetype at = HtmlPageLimits::kMaxPageChars - note.size();
    if (const qsizetype open = out.lastIndexOf(u'<', at - 1); open > 0)
        at = open;
    out.truncate(at);
    return out + note;
}

} // namespace toolbox
