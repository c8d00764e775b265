/*
 * Text helpers for drills: trimming, cutting, tokenising, character filters and capitalisation.
 * Case changes named with an 8 stay within what the system ANSI code page can encode; LowerChar
 * and CapitalizeName change ASCII letters only; the filters read Unicode properties over whole
 * code points. Each overload taking language texts reads its letter set through DefinedTexts and
 * hands it to the overload taking the set, so an undefined text acts as an empty set and nothing
 * is kept or capitalised.
 */
#include "toolbox/text.h"

#include "platform/codepage.h"
#include "platform/services.h"
#include "toolbox/language.h"

namespace toolbox {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

bool isAsciiLower(QChar c) { return c >= u'a' && c <= u'z'; }

// Case mapping limited to what the system ANSI code page can hold, the way a
// locale-aware 8-bit case change behaves.
QChar mapWithinPage(QChar original, QChar mapped)
{
    // Characters without a case mapping return at once without consulting the code page.
    if (mapped == original)
        return original;
    const platform::CodePage& page = platform::codePage();
    // A mapping is refused only when it would take a character the page holds to one it cannot
    // hold; characters already outside the page map freely.
    if (page.canEncode(original) && !page.canEncode(mapped))
        return original;
    return mapped;
}

QString lower8(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = LowerChar8(c);
    return out;
}

// Iterates code points so that letters outside the basic plane are classified
// as one character and surrogate halves are never split.
template <typename Fn>
void forEachCodePoint(const QString& text, Fn fn)
{
    for (qsizetype i = 0; i < text.size();) {
        char32_t cp = text.at(i).unicode();
        qsizetype len = 1;
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            len = 2;
        }
        fn(cp, QStringView(text).mid(i, len));
        i += len;
    }
}

bool isMark(char32_t cp) { return QChar::isMark(cp); }

// Keeps (keep = true) or drops the upper-case letters together with the
// combining marks that directly follow them.
QString filterCapitals(const QString& text, bool keep)
{
    QString out;
    bool inCapital = false;
    // A mark is counted with a capital only while the preceding run started at an upper-case
    // letter, so marks after a lower-case letter go with the lower-case text.
    forEachCodePoint(text, [&](char32_t cp, QStringView unit) {
        bool capitalPart;
        if (QChar::isUpper(cp)) {
            inCapital = true;
            capitalPart = true;
        } else if (inCapital && isMark(cp)) {
            capitalPart = true;
        } else {
            inCapital = false;
            capitalPart = false;
        }
        if (capitalPart == keep)
            out += unit;
    });
    return out;
}

} // namespace

QString TrimBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    // Only spaces and tabs are trimmed; line breaks and other white space stay.
    while (start < end && isBlank(text.at(start)))
        ++start;
    while (end > start && isBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString RemoveSemicolons(const QString& text) { return DropChar(text, u';'); }

QString RemoveQuotes(const QString& text) { return DropChar(text, u'"'); }

QString GroupByFour(const QString& text)
{
    QString out;
    out.reserve(text.size() + text.size() / 4 + 1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        out += text.at(i);
        // A space follows every fourth character, including the last group: "abcdefgh" becomes
        // "abcd efgh ".
        if (i % 4 == 3)
            out += u' ';
    }
    return out;
}

QString ShortenText(const QString& text, int n)
{
    if (text.size() <= n)
        return text;
    // The ellipsis adds three characters beyond n: "abcdef" with n 3 gives "abc...". A negative n
    // keeps no text, only "...".
    return text.left(qMax(n, 0)) + QStringLiteral("...");
}

QString LeftChars(const QString& text, int n) { return n <= 0 ? QString() : text.left(n); }

QString RightChars(const QString& text, int n)
{
    const qsizetype start = qMax<qsizetype>(text.size() - n, 0);
    // Besides taking the last n characters, the result is capped at 255 characters.
    return text.mid(start, 255);
}

QString NextWordToken(const QString& text, int& pos)
{
    auto isSkipped = [](QChar c) {
        // Tab, space, line feed, U+00FF and NUL separate words; a carriage return is not skipped
        // but returned as a token of its own.
        return c == u'\t' || c == u' ' || c == u'\n' || c == QChar(0x00FF) || c == QChar(0);
    };
    // An out-of-range position is clamped first; at the end of the text the token is empty and pos
    // equals the text size.
    pos = qBound(0, pos, int(text.size()));
    while (pos < text.size() && isSkipped(text.at(pos)))
        ++pos;
    if (pos < text.size() && text.at(pos) == u'\r') {
        ++pos;
        return QStringLiteral("\r");
    }
    const int start = pos;
    while (pos < text.size() && !isSkipped(text.at(pos)) && text.at(pos) != u'\r')
        ++pos;
    return text.mid(start, pos - start);
}

std::optional<QString> NextLine(const QString& text, int& pos)
{
    if (pos < 0 || pos >= text.size())
        return std::nullopt;
    // Only CR LF ends a line; a lone LF stays inside the line. A text ending in CR LF yields no
    // empty last line, since pos then equals the size.
    const qsizetype end = text.indexOf(QStringLiteral("\r\n"), pos);
    QString line;
    if (end < 0) {
        line = text.mid(pos);
        pos = int(text.size());
    } else {
        line = text.mid(pos, end - pos);
        pos = int(end + 2);
    }
    return line;
}

QString KeepChars(const QString& text, const QString& set)
{
    QString out;
    for (QChar c : text)
        if (set.contains(c))
            out += c;
    return out;
}

QString DropChar(const QString& text, QChar c)
{
    QString out = text;
    out.remove(c);
    return out;
}

QString MissingChars(const QString& text, const QString& set)
{
    QString out;
    for (QChar c : text)
        if (!set.contains(c))
            out += c;
    return out;
}

QString UniqueChars(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!out.contains(c))
            out += c;
    return out;
}

QString LanguageLetters(const QString& text, const settings::TLocalize& texts)
{
    return LanguageLetters(text, DefinedTexts(texts).T(kTextLanguageLetters));
}

QString LanguageLetters(const QString& text, const QString& letters) { return KeepChars(text, letters); }

QString UntypeableChars(const QString& text, const QString& available)
{
    // The i-th characters of the three rows belong together: the accented
    // letter, its base letter and the dead-key accent that produces it.
    static const QString letters = QStringLiteral("ÁÂÀÃÄÉÊÈËÍÎÌÏÑÓÒÕÔÖÚÛÙÜÝáâàãäéêèëíîìïñóôòõöúûùüýÿçÇ");
    static const QString bases = QStringLiteral("AAAAAEEEEIIIINOOOOOUUUUYaaaaaeeeeiiiinooooouuuuyycC");
    static const QString accents = QStringLiteral("´^`~¨´^`¨´^`¨~´`~^¨´^`¨´´^`~¨´^`¨´^`¨~´^`~¨´^`¨´¨¸¸");

    const QString missing = MissingChars(text, available);
    QString out;
    for (QChar c : missing) {
        const qsizetype i = letters.indexOf(c);
        // A missing accented letter counts as typeable when both its dead-key accent and its base
        // letter are available: missing "é" with "´" and "e" present is not listed.
        const bool viaDeadKey = i >= 0 && available.contains(accents.at(i)) && available.contains(bases.at(i));
        if (!viaDeadKey)
            out += c;
    }
    return out;
}

QString FilterLetters(const QString& text, bool keepDigits, bool keepPunctuation)
{
    QString out;
    bool afterKeptLetter = false;
    forEachCodePoint(text, [&](char32_t cp, QStringView unit) {
        // Marks are kept only directly after a kept letter, so a mark on a digit or punctuation is
        // dropped.
        if (QChar::isLetter(cp) || (afterKeptLetter && isMark(cp))) {
            out += unit;
            afterKeptLetter = true;
            return;
        }
        afterKeptLetter = false;
        // Apostrophes, straight or typographic, are kept even when neither digits nor punctuation
        // are asked for.
        const bool keep = (keepDigits && QChar::isDigit(cp)) || cp == U'\'' || cp == U'\u2019'
            || (keepPunctuation && (cp == U',' || cp == U'-' || cp == U'.'));
        if (keep)
            out += unit;
    });
    return out;
}

QString LettersAndPunctuation(const QString& text) { return FilterLetters(text, true, true); }

QString LettersOnly(const QString& text) { return FilterLetters(text, false, false); }

QString RemoveCapitals(const QString& text) { return filterCapitals(text, false); }

QString KeepCapitals(const QString& text) { return filterCapitals(text, true); }

QChar UpperChar8(QChar c) { return mapWithinPage(c, c.toUpper()); }

QChar LowerChar8(QChar c) { return mapWithinPage(c, c.toLower()); }

// Only A to Z change; every other character, accented capitals included, passes through.
QChar LowerChar(QChar c) { return (c >= u'A' && c <= u'Z') ? QChar(c.unicode() + 32) : c; }

bool IsUpperChar(QChar c)
{
    if (c >= u'A' && c <= u'Z')
        return true;
    // Outside ASCII the Unicode category decides; title-case letters do not count.
    return c.unicode() > 127 && c.category() == QChar::Letter_Uppercase;
}

bool NeedsUnicode(const QString& text)
{
    const platform::CodePage& page = platform::codePage();
    // True when a round trip through the system code page changes the text, that is, when some
    // character cannot be held by the page.
    return page.decode(page.encode(text)) != text;
}

QString CapitalizeName(const QString& text, const settings::TLocalize& texts)
{
    return CapitalizeName(text, DefinedTexts(texts).T(kTextCapitalisable));
}

QString CapitalizeName(const QString& text, const QString& capitalisable)
{
    QString out = text;
    // Only ASCII letters are lowered, so accented capitals keep their case.
    for (QChar& c : out)
        c = LowerChar(c);
    auto capitalise = [&](qsizetype i) {
        const QChar c = out.at(i);
        // A character is capitalised only when it is an ASCII lower-case letter found in the
        // capitalisable set.
        if (isAsciiLower(c) && capitalisable.contains(c))
            out[i] = QChar(c.unicode() - 32);
    };
    if (out.isEmpty())
        return out;
    capitalise(0);
    // Only the first space is considered, so of "abc def ghi" at most the "a" and the "d" become
    // capitals.
    const qsizetype space = out.indexOf(u' ');
    if (space >= 0 && space + 1 < out.size())
        capitalise(space + 1);
    return out;
}

QString CapitalizeWord8(const QString& text, const settings::TLocalize& texts)
{
    return CapitalizeWord8(text, DefinedTexts(texts).T(kTextCapitalisable));
}

QString CapitalizeWord8(const QString& text, const QString& capitalisable)
{
    if (text.isEmpty())
        return text;
    QString out = lower8(text);
    if (capitalisable.contains(out.at(0)))
        out[0] = UpperChar8(out.at(0));
    // Each separator is handled once, at its first occurrence only.
    for (QChar separator : {QChar(u'-'), QChar(u' ')}) {
        const qsizetype at = out.indexOf(separator);
        const qsizetype next = at + 1;
        // The character after the separator must exist and not be the last one.
        if (at >= 0 && next < out.size() - 1 && capitalisable.contains(out.at(next)))
            out[next] = UpperChar8(out.at(next));
    }
    return out;
}

QString CapitalizeSentence(const QString& text, const QString& capitals, const settings::TLocalize& texts)
{
    return CapitalizeSentence(text, capitals, DefinedTexts(texts).T(kTextCapitalisable));
}

QString CapitalizeSentence(const QString& text, const QString& capitals, const QString& capitalisable)
{
    if (text.isEmpty())
        return text;
    QString out = lower8(text);
    if (capitalisable.contains(out.at(0)))
        out[0] = UpperChar8(out.at(0));
    // The loop stops before the last character, so a one-letter final word stays lower case; after
    // a space a character is raised only when its capital appears in `capitals`.
    for (qsizetype i = 1; i < out.size() - 1; ++i) {
        if (out.at(i - 1) != u' ')
            continue;
        const QChar capital = UpperChar8(out.at(i));
        if (capitals.contains(capital))
            out[i] = capital;
    }
    return out;
}

QString FormatPersonName(const QString& text, const settings::TLocalize& texts)
{
    return FormatPersonName(text, DefinedTexts(texts).T(kTextCapitalisable));
}

QString FormatPersonName(const QString& text, const QString& capitalisable)
{
    if (text.isEmpty())
        return text;
    const QString name = text.left(50);
    QString asciiUpper = name;
    for (QChar& c : asciiUpper)
        if (isAsciiLower(c))
            c = QChar(c.unicode() - 32);
    // A character without case, such as a digit, counts as starting with a capital here.
    const bool startsWithCapital = name.at(0) == UpperChar8(name.at(0));
    // Only ASCII letters are raised for this test, so a name with lower-case accented letters and
    // no other lower case still counts as all capitals.
    const bool allCapitals = asciiUpper == name;
    if (startsWithCapital && !allCapitals)
        return name;   // keeps forms such as "McDonald"

    // Repeated spaces vanish, since empty words are skipped; "ABC  DEF" becomes "Abc Def" when a
    // and d are capitalisable.
    QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    for (QString& word : words)
        word = CapitalizeWord8(word, capitalisable);
    return TrimBlanks(words.join(u' '));
}

} // namespace toolbox
