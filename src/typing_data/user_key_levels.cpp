// The user's key levels: the keys introduced at each level of a course.
#include "typing_data/user.h"

#include "settings/localize.h"
#include "typing_data/key_levels.h"
#include "typing_data/keydata_ext.h"

#include <algorithm>

namespace typing_data {

namespace {

// Text number that StudiedKeysOf shows when the user has no key levels at all.
constexpr int kTextNoKeyLevels = 12;

} // namespace

// Turns one level value into its keys. "HOMEROW" (matched exactly) gives the layout's home row.
// "SEMICOLON" gives the layout's replacement character, or ";" when there is none. "SCAN:" (any
// case) is followed by comma-separated scan codes that the layout maps to keys; parts that are not
// integers are skipped, so "SCAN:30, 31,x" asks for 30 and 31. Without a layout, the first and
// third give empty. Any other value is used literally as the keys.
QString keyLevelKeys(const QString& value, const TKeyDataExt* layout, QChar semicolonReplacement)
{
    if (value == QLatin1String("HOMEROW"))
        return layout ? layout->HomeRow : QString();
    if (value == QLatin1String("SEMICOLON"))
        return semicolonReplacement.isNull() ? QStringLiteral(";") : QString(semicolonReplacement);
    if (value.startsWith(QLatin1String("SCAN:"), Qt::CaseInsensitive)) {
        QList<int> codes;
        for (const QString& part : value.mid(5).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int code = part.trimmed().toInt(&ok);
            if (ok)
                codes << code;
        }
        return layout ? layout->GetKeysByScanCodes(codes) : QString();
    }
    return value;
}

// Concatenates the first `level` levels. With levels "fj","dk","sl", level 2 gives "fjdk" and
// level 9 gives all three. Zero or a negative level gives empty.
QString studiedKeysOf(const QStringList& levels, int level)
{
    QString keys;
    for (int i = 0; i < std::min<qsizetype>(level, levels.size()); ++i)
        keys += levels[i];
    return keys;
}

// Levels are numbered from 1: level 2 gives levels[1]. Anything outside 1..size gives empty.
QString newKeysOf(const QStringList& levels, int level)
{
    if (level < 1 || level > levels.size())
        return {};
    return levels[level - 1];
}

// Returns the count after adding, which is the number of the level just added. When a HOMEROW
// level is skipped, the count is unchanged.
int addKeyLevel(QStringList& levels, const QString& value, const TKeyDataExt* layout, QChar semicolonReplacement)
{
    // A layout without a home row has no level to add for it.
    if (value != QLatin1String("HOMEROW") || (layout && !layout->HomeRow.isEmpty()))
        levels << keyLevelKeys(value, layout, semicolonReplacement);
    return int(levels.size());
}

int TUser::AddKeyLevel(const QString& pKeys)
{
    return addKeyLevel(KeyLevelList, pKeys, KeyData, KeyData ? KeyData->semicolonReplacement : QChar());
}

QString TUser::NewKeys(int pKeyLevel) const { return newKeysOf(KeyLevelList, pKeyLevel); }

QString TUser::StudiedKeys(int level) const { return StudiedKeysOf(KeyLevelList, level, context_.texts); }

// Only an empty list gives the text; level 0 on a non-empty list still gives an empty string.
QString TUser::StudiedKeysOf(const QStringList& levels, int level, const settings::TLocalize& texts)
{
    if (levels.isEmpty())
        return texts.T(kTextNoKeyLevels);
    return studiedKeysOf(levels, level);
}

// Only raises the value; a lower level is ignored.
void TUser::SetKeyLevelGoing(int aLevel) { vKeyLevelGoing = std::max(vKeyLevelGoing, aLevel); }

} // namespace typing_data
