#include "monitor/bigram_json.h"

#include "platform/clock.h"

#include "platform/codepage.h"
#include "platform/services.h"
#include "toolbox/percent_coding.h"

#include <QDateTime>
#include <algorithm>
#include <cstdio>
#include <limits>
#include <optional>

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

int hexValue(char c) { return toolbox::HexDigitValue(static_cast<unsigned char>(c)); }

// A forward-only reader over the file's bytes. Each byte is looked at a
// bounded number of times whatever the file holds, so a damaged or hostile
// file costs no more than its length (a search for a member that reached
// past the object's end made a large file quadratic to read).
class Cursor {
public:
    explicit Cursor(const QByteArray& bytes) : b_(bytes) {}

    bool atEnd() const { return i_ >= b_.size(); }
    // The byte at the cursor; '\0' at the end.
    char peek()
    {
        ++examined_;
        return atEnd() ? '\0' : b_.at(i_);
    }
    void advance() { ++i_; }
    void moveTo(qsizetype i) { i_ = i; }
    qint64 examined() const { return examined_; }

    void skipBlanks()
    {
        while (!atEnd() && isBlank(peek()))
            advance();
    }

    // At '"': the string's bytes with the escapes the writer makes undone,
    // so that a pair reads back exactly as it was written; nothing when the
    // string is not closed or holds a broken \u escape.
    std::optional<QByteArray> string()
    {
        advance();   // the opening quote
        // Most strings hold no escape: they are taken in one piece.
        const qsizetype start = i_;
        while (!atEnd()) {
            const char c = peek();
            if (c == '"') {
                QByteArray text = b_.mid(start, i_ - start);
                advance();
                return text;
            }
            if (c == '\\')
                break;
            advance();
        }
        QByteArray text = b_.mid(start, i_ - start);
        while (!atEnd()) {
            const char c = peek();
            advance();
            if (c == '"')
                return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (atEnd())
                return std::nullopt;
            const char e = peek();
            advance();
            switch (e) {
            case 'b': text += '\b'; break;
            case 't': text += '\t'; break;
            case 'n': text += '\n'; break;
            case 'f': text += '\f'; break;
            case 'r': text += '\r'; break;
            case 'u': {
                int code = 0;
                for (int k = 0; k < 4; ++k) {
                    const int digit = hexValue(peek());
                    if (digit < 0)
                        return std::nullopt;
                    advance();
                    code = code * 16 + digit;
                }
                text += codePageByte(char16_t(code));
                break;
            }
            default: text += e; break;   // \" \/ \\ and anything else: the byte itself
            }
        }
        return std::nullopt;
    }

    // A number value: its leading digits held at `max` (0 without digits:
    // a negative, a string or anything else counts as 0). The rest of the
    // value is skipped. False when the value is malformed.
    bool number(qint64 max, qint64* value)
    {
        *value = 0;
        char c = peek();
        while (c >= '0' && c <= '9') {
            const int digit = c - '0';
            *value = *value > (max - digit) / 10 ? max : *value * 10 + digit;
            advance();
            c = peek();
        }
        return skipValue();
    }

    // Any value: a string, an object or array (nested ones included), or a
    // bare word or number up to the next separator. False when the file ends
    // first.
    bool skipValue()
    {
        int depth = 0;
        while (!atEnd()) {
            const char c = peek();
            if (c == '"') {
                if (!string())
                    return false;
                if (depth == 0)
                    return true;
            } else if (c == '{' || c == '[') {
                ++depth;
                advance();
            } else if (c == '}' || c == ']') {
                if (depth == 0)
                    return true;   // the end of the enclosing object
                advance();
                if (--depth == 0)
                    return true;
            } else if (depth == 0 && (c == ',' || isBlank(c))) {
                return true;
            } else {
                advance();
            }
        }
        return false;
    }

private:
    // A \u escape as a byte of the file's code page ("?" when it has none).
    static char codePageByte(char16_t code)
    {
        if (code < 0x80)
            return char(code);
        const int byte = platform::codePage().byteFor(QChar(code));
        return byte < 0 ? '?' : char(byte);
    }

    const QByteArray& b_;
    qsizetype i_ = 0;
    qint64 examined_ = 0;
};

// One entry object, from its "{" to its "}": the pair and the three numbers.
// False when the object is malformed or has no pair.
bool readEntry(Cursor& in, TBigramRecord* record)
{
    constexpr qint64 kMax32 = std::numeric_limits<qint32>::max();
    constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
    bool hasPair = false;
    in.advance();   // "{"
    in.skipBlanks();
    if (in.peek() == '}') {
        in.advance();
        return false;
    }
    for (;;) {
        in.skipBlanks();
        if (in.peek() != '"')
            return false;
        const std::optional<QByteArray> name = in.string();
        if (!name)
            return false;
        in.skipBlanks();
        if (in.peek() != ':')
            return false;
        in.advance();
        in.skipBlanks();
        qint64 n = 0;
        if (*name == "bigram") {
            if (in.peek() != '"')
                return false;
            const std::optional<QByteArray> pair = in.string();
            if (!pair)
                return false;
            record->bigram = *pair;
            hasPair = true;
        } else if (*name == "count") {
            if (!in.number(kMax32, &n))
                return false;
            record->count = qint32(n);
        } else if (*name == "error_count") {
            if (!in.number(kMax32, &n))
                return false;
            record->errorCount = qint32(n);
        } else if (*name == "time_sum") {
            if (!in.number(kMax64, &n))
                return false;
            record->timeSum = n;
        } else if (!in.skipValue()) {
            return false;
        }
        in.skipBlanks();
        const char c = in.peek();
        in.advance();
        if (c == '}')
            return hasPair;
        if (c != ',')
            return false;
    }
}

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

bool readBigramJson(const QByteArray& bytes, TBigramDictionary& dictionary, double loadTime, qint64* bytesExamined)
{
    Cursor in(bytes);
    const qsizetype at = bytes.indexOf(QByteArrayLiteral("\"bigrams\""));
    // The search looks at every byte before the member once.
    const qint64 searched = at < 0 ? bytes.size() : at + 9;
    const bool whole = at >= 0 && [&] {
        in.moveTo(at + 9);
        while (!in.atEnd() && (isBlank(in.peek()) || in.peek() == ':'))
            in.advance();
        if (in.peek() != '[')
            return false;
        in.advance();
        for (;;) {
            while (!in.atEnd() && (isBlank(in.peek()) || in.peek() == ','))
                in.advance();
            if (in.atEnd())
                return false;   // the array never closed
            if (in.peek() == ']')
                return true;
            if (in.peek() != '{')
                return false;
            TBigramRecord r;
            if (!readEntry(in, &r))
                return false;
            r.lastSeen = loadTime;
            dictionary.Set(r.bigram, r);   // a new pair beyond the capacity is dropped
        }
    }();
    if (bytesExamined)
        *bytesExamined = searched + in.examined();
    return whole;
}

} // namespace monitor
