/*
 * Splits the raw lines of a course file into a trimmed text, a lower-case key and a first value,
 * and provides the small helpers readers use for numbers and case-free matching. Fields are
 * separated by '=' or ';'. Only the first two fields are stored; field() finds later ones by
 * walking the text again. Most helpers take a fast path for plain ASCII and fall back to Qt's
 * Unicode calls otherwise.
 */
#include "course_model/course_line.h"

#include "fileio/line_fields.h"

#include <array>

namespace course_model {

// Every code unit below 33, spaces and control characters alike, is cut from both ends. "\t
// type=Text \r" gives "type=Text", and a line of only such units becomes empty.
QString trimControls(QString line)
{
    const QString& view = line;
    qsizetype begin = 0;
    qsizetype end = view.size();
    while (begin < end && view[begin].unicode() < 33)
        ++begin;
    while (end > begin && view[end - 1].unicode() < 33)
        --end;
    // On a line held only here, both ends are cut without copying the rest.
    line.truncate(end);
    line.remove(0, begin);
    return line;
}

namespace {

const fileio::SeparatorSet& courseSeparators()
{
    static const fileio::SeparatorSet separators{QStringView(u"=;")};
    return separators;
}

// The keys of the lines around drills, lower-case. A line keyed with one of
// them (in any letter case) gets this shared text as its key instead of a
// lower-cased copy: most lines of a course that are not drills have them.
const QString* knownKey(QStringView field)
{
    // The table is built once. A matching field gets a pointer into it, so its key shares this
    // text.
    static const std::array<QString, 12> keys{
        QStringLiteral("begin exercise"), QStringLiteral("end exercise"), QStringLiteral("type"),
        QStringLiteral("notes"), QStringLiteral("duration"), QStringLiteral("begin chapter"),
        QStringLiteral("end chapter"), QStringLiteral("chapter name"), QStringLiteral("durationpercent"),
        QStringLiteral("extradescr"), QStringLiteral("new keys"), QStringLiteral("picture")};
    for (const QString& key : keys) {
        if (key.size() != field.size())
            continue;
        qsizetype i = 0;
        while (i < field.size()) {
            char16_t c = field[i].unicode();
            // Only A to Z are folded, so a field with other letters never matches and is
            // lower-cased in full instead.
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
            if (c != key[i].unicode())
                break;
            ++i;
        }
        if (i == field.size())
            return &key;
    }
    return nullptr;
}

} // namespace

CourseLine parseCourseLine(QString line)
{
    CourseLine c;
    c.text = trimControls(std::move(line));
    // Empty lines and lines starting with an apostrophe are returned with a field count of 0 and
    // no key.
    if (c.text.isEmpty() || c.text.startsWith(u'\''))
        return c;
    const QStringView text(c.text);
    fileio::forEachField(text, courseSeparators(), [&c, text](const fileio::FieldSpan& span) {
        if (c.fieldCount == 0) {
            // An escaped field is not matched raw, because its raw characters differ from its
            // text.
            const QString* known = span.escaped ? nullptr : knownKey(text.sliced(span.begin, span.end - span.begin));
            // "Type=Text;abc" gives key "type", value "Text" and a field count of 3; the third
            // field is counted but not kept.
            c.key = known ? *known : toLowerKey(fileio::fieldText(text, span, courseSeparators()));
        }
        else if (c.fieldCount == 1)
            c.value = fileio::fieldText(text, span, courseSeparators());
        ++c.fieldCount;
        return true;
    });
    return c;
}

QString CourseLine::field(int i) const
{
    // Field 1 is the stored value; any other field is found by walking the fields again and
    // stopping at the wanted one. A negative or too-large index gives a null text.
    if (i == 1)
        return value;
    QString found;
    int position = 0;
    const QStringView view(text);
    fileio::forEachField(view, courseSeparators(), [&](const fileio::FieldSpan& span) {
        if (position++ < i)
            return true;
        found = fileio::fieldText(view, span, courseSeparators());
        return false;
    });
    return i < 0 ? QString() : found;
}

int toIntOrZero(const QString& text) { return toIntOrZero(QStringView(text)); }

int toIntOrZero(QStringView text)
{
    // Nearly every number in a course is a few plain digits: those need no locale-aware parse.
    if (!text.isEmpty() && text.size() <= 9) {
        int value = 0;
        qsizetype i = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            value = value * 10 + (text[i].unicode() - u'0');
        if (i == text.size())
            return value;
    }
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

bool asciiStartsWithIgnoringCase(QStringView text, QLatin1StringView lowerPrefix)
{
    if (text.size() < lowerPrefix.size())
        return false;
    // Only the text is folded, so lowerPrefix must already be lower-case ASCII.
    for (qsizetype i = 0; i < lowerPrefix.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        if (c != char16_t(lowerPrefix[i].unicode()))
            return false;
    }
    return true;
}

bool asciiEqualsIgnoringCase(QStringView text, QLatin1StringView lowerWord)
{
    return text.size() == lowerWord.size() && asciiStartsWithIgnoringCase(text, lowerWord);
}

bool isAscii(QStringView text)
{
    // The OR of all units stays below 128 only if no unit does; an empty text counts as ASCII.
    char16_t seen = 0;
    for (const QChar c : text)
        seen |= c.unicode();
    return seen < 128;
}

QString toLowerKey(QString text)
{
    if (!isAscii(text))
        return std::move(text).toLower();
    // An ASCII text with no capital is returned as it came. Otherwise data() is taken once, and
    // folding starts at the first capital.
    qsizetype i = 0;
    while (i < text.size() && !(text[i] >= u'A' && text[i] <= u'Z'))
        ++i;
    if (i == text.size())
        return text;
    QChar* data = text.data();
    for (; i < text.size(); ++i)
        if (data[i] >= u'A' && data[i] <= u'Z')
            data[i] = QChar(data[i].unicode() + (u'a' - u'A'));
    return text;
}

bool containsIgnoringCase(QStringView text, QLatin1StringView upperPart)
{
    // upperPart must be upper-case ASCII. Non-ASCII text is upper-cased in full by Qt instead. An
    // empty part matches at position 0.
    if (!isAscii(text))
        return text.toString().toUpper().contains(upperPart);
    const auto upper = [](char16_t c) { return (c >= u'a' && c <= u'z') ? char16_t(c - (u'a' - u'A')) : c; };
    const qsizetype n = upperPart.size();
    for (qsizetype at = 0; at + n <= text.size(); ++at) {
        qsizetype k = 0;
        while (k < n && upper(text[at + k].unicode()) == char16_t(upperPart[k].unicode()))
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

} // namespace course_model
