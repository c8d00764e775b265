/*
 * Looks up the fixed table between XKB layout names and Windows identifiers in both directions.
 * Names are lowercased and stripped of spaces before matching; identifiers are trimmed and
 * uppercased. languageOf takes the low 16 bits, and nameForLanguage uses it together with table
 * order to pick the first layout of a language.
 */
#include "layout_ids.h"

#include <QRegularExpression>
#include <cctype>

namespace platform::layout_ids {

// Built once on the first call; the returned reference stays valid for the rest of the program.
const QList<LayoutEntry>& table()
{
    // The base layout of each language comes first, so it is the one chosen
    // when only the language of an identifier is known.
    static const QList<LayoutEntry> entries = {
        {QStringLiteral("us"), QStringLiteral("00000409")},
        {QStringLiteral("us(intl)"), QStringLiteral("00020409")},
        {QStringLiteral("us(dvorak)"), QStringLiteral("00010409")},
        {QStringLiteral("gb"), QStringLiteral("00000809")},
        {QStringLiteral("de"), QStringLiteral("00000407")},
        {QStringLiteral("ch"), QStringLiteral("00000807")},
        {QStringLiteral("ch(fr)"), QStringLiteral("0000100C")},
        {QStringLiteral("fr"), QStringLiteral("0000040C")},
        {QStringLiteral("be"), QStringLiteral("0000080C")},
        {QStringLiteral("fi"), QStringLiteral("0000040B")},
        {QStringLiteral("se"), QStringLiteral("0000041D")},
        {QStringLiteral("no"), QStringLiteral("00000414")},
        {QStringLiteral("dk"), QStringLiteral("00000406")},
        {QStringLiteral("is"), QStringLiteral("0000040F")},
        {QStringLiteral("es"), QStringLiteral("0000040A")},
        {QStringLiteral("latam"), QStringLiteral("0000080A")},
        {QStringLiteral("it"), QStringLiteral("00000410")},
        {QStringLiteral("pt"), QStringLiteral("00000816")},
        {QStringLiteral("br"), QStringLiteral("00000416")},
        {QStringLiteral("nl"), QStringLiteral("00000413")},
        {QStringLiteral("ru"), QStringLiteral("00000419")},
        {QStringLiteral("pl"), QStringLiteral("00000415")},
        {QStringLiteral("cz"), QStringLiteral("00000405")},
        {QStringLiteral("hu"), QStringLiteral("0000040E")},
    };
    return entries;
}

namespace {
QString normalised(const QString& name)
{
    QString n = name.trimmed().toLower();
    // Spaces are removed anywhere in the name, not only at its ends, so "us (intl)" matches
    // "us(intl)".
    n.remove(QLatin1Char(' '));
    return n;
}
} // namespace

bool splitName(const QString& xkbName, QString* layout, QString* variant)
{
    // Group 1 is the layout and group 2 the optional variant in parentheses; captured(2) is empty
    // when there is no variant.
    static const QRegularExpression form(QStringLiteral("^([a-z0-9_-]+)(?:\\(([a-z0-9_-]+)\\))?$"));
    const QRegularExpressionMatch m = form.match(normalised(xkbName));
    if (!m.hasMatch())
        return false;
    if (layout)
        *layout = m.captured(1);
    if (variant)
        *variant = m.captured(2);
    return true;
}

QString windowsIdForName(const QString& xkbName)
{
    QString layout;
    if (!splitName(xkbName, &layout, nullptr))
        return {};
    // The exact name with its variant is tried first. "de(nodeadkeys)" is not in the table, so the
    // second loop matches "de" and gives "00000407".
    const QString full = normalised(xkbName);
    for (const LayoutEntry& e : table())
        if (e.name == full)
            return e.windowsId;
    for (const LayoutEntry& e : table())
        if (e.name == layout)
            return e.windowsId;
    return {};
}

QString nameForWindowsId(const QString& windowsId)
{
    // The table holds upper-case identifiers, so "0000040c" becomes "0000040C" and matches "fr".
    const QString id = windowsId.trimmed().toUpper();
    for (const LayoutEntry& e : table())
        if (e.windowsId == id)
            return e.name;
    return {};
}

int languageOf(const QString& windowsId)
{
    const QString id = windowsId.trimmed();
    if (id.size() != 8)
        return -1;
    // Each of the eight characters must be an ASCII hexadecimal digit before conversion, so only
    // the exact eight-digit form is accepted.
    for (QChar c : id)
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
            return -1;
    bool ok = false;
    const uint value = id.toUInt(&ok, 16);
    // Example: "00020409" gives 0x20409 & 0xFFFF = 0x0409, and "0000100C" gives 0x100C.
    return ok ? int(value & 0xFFFF) : -1;
}

QString nameForLanguage(quint16 languageId)
{
    // Table order decides: for 0x0409, "us" comes before "us(intl)" and "us(dvorak)", so "us" is
    // returned.
    for (const LayoutEntry& e : table())
        if (languageOf(e.windowsId) == languageId)
            return e.name;
    return {};
}

} // namespace platform::layout_ids
