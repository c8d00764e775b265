/*
 * Static helpers over "new keys" lines: keyOf and keysOf split a line at its first "=", prefixFor
 * and baseKey build the lowercased keys the comparisons use, and the exercise page's commands
 * combine them to find, build and match lines.
 */
#include "editor_session/new_keys_rules.h"

namespace editor_session {

namespace {

// Longest keys text keysOf returns; longer text is cut, and lineOfItem compares the cut text.
constexpr qsizetype kMaxKeys = 100;

QString keyOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq).trimmed().toLower();
}

QString baseKey(const QString& materialBase)
{
    return NewKeysRules::plainKey() + u'_' + materialBase.toLower();
}

} // namespace

QStringList NewKeysRules::layoutItems()
{
    return {QStringLiteral("All Keyboards (recommended)"), QStringLiteral("QWERTY Keyboard"),
            QStringLiteral("QWERTZ Keyboard"), QStringLiteral("AZERTY Keyboard"), QStringLiteral("DVORAK Keyboard")};
}

QString NewKeysRules::prefixFor(int layoutIndex)
{
    static const char* const bases[] = {"qwerty", "qwertz", "azerty", "dvorak"};
    if (layoutIndex < 1 || layoutIndex > 4)
        return plainKey();
    // Index 2 gives "new keys_qwertz"; 0 and any index outside 1..4 give "new keys".
    return baseKey(QString::fromLatin1(bases[layoutIndex - 1]));
}

int NewKeysRules::layoutIndexOf(const QString& line)
{
    const QString key = keyOf(line);
    // Index 0 is tried first, so a plain "new keys=" line gives 0; the key is lowercased, so "New
    // Keys_AZERTY=é" gives 3.
    for (int i = 0; i <= 4; ++i)
        if (key == prefixFor(i))
            return i;
    return -1;
}

bool NewKeysRules::inScope(const QString& line, const QString& materialBase)
{
    const QString key = keyOf(line);
    if (line.indexOf(u'=') < 0)
        return false;
    return key == plainKey() || (!materialBase.isEmpty() && key == baseKey(materialBase));
}

QString NewKeysRules::keysOf(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1, kMaxKeys);
}

QString NewKeysRules::trimmedKeys(const QString& text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from].unicode() < 33)
        ++from;
    while (to > from && text[to - 1].unicode() < 33)
        --to;
    return text.mid(from, to - from);
}

QString NewKeysRules::buildLine(const QString& prefix, const QString& text)
{
    const QString keys = trimmedKeys(text);
    return keys.isEmpty() ? QString() : prefix + u'=' + keys;
}

int NewKeysRules::firstPrefixLine(const QStringList& lines, const QString& newKeys, const QString& materialBase)
{
    for (int i = 0; i < lines.size(); ++i)
        if (inScope(lines[i], materialBase) && newKeys.startsWith(keysOf(lines[i])))
            return i;
    return -1;
}

int NewKeysRules::lineOfItem(const QStringList& lines, const QString& item, const QString& materialBase)
{
    QString keys = item;
    const QString inherited = QStringLiteral(" [Inherited]");
    // " [Inherited]" comes off first, so an item carrying both suffixes still finds its
    // layout-only line; keys then compare exactly, case included.
    if (keys.endsWith(inherited))
        keys.chop(inherited.size());
    QString wantedKey = plainKey();
    const QString layoutOnly = QStringLiteral(" [") + materialBase + QStringLiteral(" layout only]");
    if (!materialBase.isEmpty() && keys.endsWith(layoutOnly)) {
        keys.chop(layoutOnly.size());
        wantedKey = baseKey(materialBase);
    }
    for (int i = 0; i < lines.size(); ++i)
        if (keyOf(lines[i]) == wantedKey && keysOf(lines[i]) == keys)
            return i;
    return -1;
}

bool NewKeysRules::holds(const QStringList& lines, const QString& line)
{
    // Compares whole lines, key and keys alike, so "New Keys=FJ" counts as holding "new keys=fj".
    return lines.contains(line, Qt::CaseInsensitive);
}

} // namespace editor_session
