/*
 * Reduces display names to file-name characters and checks names before they become paths.
 * TransliterateToASCII maps each UTF-16 unit on its own, so a surrogate pair yields two
 * hexadecimal escapes.
 */
#include "typing_data/transliterate.h"

#include "platform/clock.h"
#include "platform/services.h"

namespace typing_data {

namespace {

// Latin-1 letters that stay as they are in file names.
bool keptAccented(char16_t c)
{
    return (c >= 192 && c <= 197) || (c >= 200 && c <= 207) || (c >= 210 && c <= 214) || (c >= 217 && c <= 220)
           || (c >= 224 && c <= 229) || (c >= 232 && c <= 239) || (c >= 242 && c <= 246) || (c >= 249 && c <= 252);
}

// Codes 127 to 159 and the Unicode line and paragraph separators count as control characters too.
bool isControl(char16_t c) { return c < 32 || (c >= 127 && c < 160) || c == 0x2028 || c == 0x2029; }

} // namespace

QString TransliterateToASCII(const QString& unicodeName)
{
    QString out;
    out.reserve(unicodeName.size());
    for (const QChar qc : unicodeName) {
        const char16_t c = qc.unicode();
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-') {
            out += qc;
        } else if (c < 128) {
            // Other ASCII characters are dropped, so "O'Brien" becomes "OBrien".
            continue;
        } else if (keptAccented(c)) {
            out += qc;
        } else if (c == 199 || c == 231) {
            out += u'c';
        } else if (c == 209 || c == 241) {
            out += u'n';
        } else if (c == 223) {
            out += QStringLiteral("ss");
        } else if (c == 230) {
            out += QStringLiteral("ae");
        } else if (c == 339) {
            out += QStringLiteral("oe");
        } else {
            // For example, code 0x416 becomes "u0416".
            out += u'u' + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        }
    }
    // Trimming can empty a name: "!!" gives "", which then becomes "User_" and the tick count,
    // such as "User_00001A2B" for tick 0x1A2B.
    out = out.trimmed();
    if (out.isEmpty())
        out = QStringLiteral("User_")
              + QStringLiteral("%1").arg(platform::clock().tickCount(), 8, 16, QLatin1Char('0')).toUpper();
    return out;
}

QString FormatUserNameUnicode(const QString& puserName)
{
    QString name;
    name.reserve(puserName.size());
    for (const QChar c : puserName)
        if (!isControl(c.unicode()))
            name += c;
    // Trimming before collapsing leaves no leading or trailing space, so "  Ann  Lee " becomes
    // "Ann Lee".
    name = name.trimmed();
    QString collapsed;
    collapsed.reserve(name.size());
    for (const QChar c : name)
        if (!(c == u' ' && collapsed.endsWith(u' ')))
            collapsed += c;
    return collapsed;
}

bool IsSafeUserFileName(const QString& base)
{
    // ".." is refused anywhere in the name, so "a..b" fails as well; ":" is refused below.
    if (base.trimmed().isEmpty() || base.contains(u'/') || base.contains(u'\\') || base.contains(QLatin1String("..")))
        return false;
    for (const QChar c : base)
        if (isControl(c.unicode()) || c == u':')
            return false;
    return true;
}

} // namespace typing_data
