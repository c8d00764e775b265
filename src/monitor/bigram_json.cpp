#include "monitor/bigram_json.h"

#include "platform/clock.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <limits>

namespace monitor {

namespace {

QByteArray formatDateTime(double dayNumber, bool withMinutes)
{
    const QDateTime t = platform::fromDayNumber(dayNumber);
    const QDate d = t.date();
    const QTime h = t.time();
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year(), d.month(), d.day(), h.hour(),
                  withMinutes ? h.minute() : 0, withMinutes ? h.second() : 0);
    return QByteArray(text);
}

void appendString(QByteArray& out, const QByteArray& text)
{
    out += '"';
    out += escapeBigramString(text);
    out += '"';
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The scanner over the file's bytes.
class Scanner {
public:
    explicit Scanner(const QByteArray& bytes) : b_(bytes) {}

    qsizetype size() const { return b_.size(); }
    char at(qsizetype i) const { return i < b_.size() ? b_.at(i) : '\0'; }

    // Index of the "}" closing the object that begins at `open`, or -1.
    // Braces inside strings, and the byte after a backslash, do not count.
    qsizetype matchingBrace(qsizetype open) const
    {
        int depth = 0;
        bool inString = false;
        for (qsizetype i = open; i < b_.size(); ++i) {
            const char c = b_.at(i);
            if (c == '\\') {
                ++i;
                continue;
            }
            if (c == '"')
                inString = !inString;
            else if (!inString && c == '{')
                ++depth;
            else if (!inString && c == '}' && --depth == 0)
                return i;
        }
        return -1;
    }

    // The position after `name` + blanks + ":" + blanks within [from, to), or -1.
    qsizetype valueOf(const QByteArray& name, qsizetype from, qsizetype to) const
    {
        qsizetype at = b_.indexOf(name, from);
        while (at >= 0 && at + name.size() <= to) {
            qsizetype i = at + name.size();
            while (i < to && isBlank(b_.at(i)))
                ++i;
            if (i < to && b_.at(i) == ':') {
                ++i;
                while (i < to && isBlank(b_.at(i)))
                    ++i;
                return i;
            }
            at = b_.indexOf(name, at + 1);
        }
        return -1;
    }

    // The digits at `i` as a number held at `max`; 0 without digits.
    qint64 number(qsizetype i, qsizetype to, qint64 max) const
    {
        qint64 value = 0;
        for (; i >= 0 && i < to && b_.at(i) >= '0' && b_.at(i) <= '9'; ++i) {
            const int digit = b_.at(i) - '0';
            value = value > (max - digit) / 10 ? max : value * 10 + digit;
        }
        return value;
    }

    QByteArray mid(qsizetype from, qsizetype length) const { return b_.mid(from, length); }
    qsizetype indexOf(char c, qsizetype from) const { return b_.indexOf(c, from); }
    qsizetype indexOf(const QByteArray& s, qsizetype from) const { return b_.indexOf(s, from); }

private:
    const QByteArray& b_;
};

} // namespace

QByteArray bigramDateTime(double dayNumber) { return formatDateTime(dayNumber, true); }
QByteArray bigramDateHour(double dayNumber) { return formatDateTime(dayNumber, false); }

QByteArray escapeBigramString(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\b': out += "\\b"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\f': out += "\\f"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '/': out += "\\/"; break;
        case '\\': out += "\\\\"; break;
        default:
            if (static_cast<unsigned char>(c) < 32) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 15];
                out += hex[c & 15];
            } else {
                out += c;
            }
        }
    }
    return out;
}

QByteArray writeBigramJson(const QByteArray& user, int source, double timestamp, QList<TBigramRecord> entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const TBigramRecord& a, const TBigramRecord& b) { return a.bigram < b.bigram; });
    QByteArray out;
    out.reserve(96 + entries.size() * 110);
    out += "{\"user\": ";
    appendString(out, user);
    out += ", \"source\": " + QByteArray::number(source);
    out += ", \"timestamp\": ";
    appendString(out, bigramDateTime(timestamp));
    out += ", \"version\": \"1.0\", \"bigrams\": [";
    bool first = true;
    for (const TBigramRecord& r : entries) {
        if (!first)
            out += ", ";
        first = false;
        out += "{\"bigram\": ";
        appendString(out, r.bigram);
        out += ", \"count\": " + QByteArray::number(r.count);
        out += ", \"error_count\": " + QByteArray::number(r.errorCount);
        out += ", \"time_sum\": " + QByteArray::number(r.timeSum);
        out += ", \"last_seen\": ";
        appendString(out, bigramDateHour(r.lastSeen));
        out += '}';
    }
    out += "]}";
    return out;
}

bool readBigramJson(const QByteArray& bytes, TBigramDictionary& dictionary, double loadTime)
{
    const Scanner s(bytes);
    qsizetype i = s.indexOf(QByteArrayLiteral("\"bigrams\""), 0);
    if (i < 0)
        return false;
    i += 9;
    while (i < s.size() && (isBlank(s.at(i)) || s.at(i) == ':'))
        ++i;
    if (s.at(i) != '[')
        return false;
    ++i;
    constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();
    constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
    for (;;) {
        while (i < s.size() && (isBlank(s.at(i)) || s.at(i) == ','))
            ++i;
        if (i >= s.size())
            return false;   // the array never closed
        if (s.at(i) == ']')
            return true;
        if (s.at(i) != '{')
            return false;
        const qsizetype end = s.matchingBrace(i);
        if (end < 0)
            return false;

        const qsizetype pairAt = s.valueOf(QByteArrayLiteral("\"bigram\""), i, end);
        if (pairAt < 0 || s.at(pairAt) != '"')
            return false;
        const qsizetype pairEnd = s.indexOf('"', pairAt + 1);
        if (pairEnd < 0 || pairEnd > end)
            return false;

        TBigramRecord r;
        r.bigram = s.mid(pairAt + 1, pairEnd - pairAt - 1);   // literally, without unescaping
        r.count = qint32(s.number(s.valueOf(QByteArrayLiteral("\"count\""), i, end), end, kMax32));
        r.errorCount = qint32(s.number(s.valueOf(QByteArrayLiteral("\"error_count\""), i, end), end, kMax32));
        r.timeSum = s.number(s.valueOf(QByteArrayLiteral("\"time_sum\""), i, end), end, kMax64);
        r.lastSeen = loadTime;
        dictionary.Set(r.bigram, r);   // a new pair beyond the capacity is dropped
        i = end + 1;
    }
}

} // namespace monitor
