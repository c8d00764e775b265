// The user's key levels: the keys introduced at each level of a course.
#include "typing_data/user.h"

#include "settings/localize.h"
#include "typing_data/keydata_ext.h"

#include <algorithm>

namespace typing_data {

namespace {

constexpr int kTextNoKeyLevels = 12;

} // namespace

int TUser::AddKeyLevel(const QString& pKeys)
{
    if (pKeys == QLatin1String("HOMEROW")) {
        if (KeyData && !KeyData->HomeRow.isEmpty())
            KeyLevelList << KeyData->HomeRow;
    } else if (pKeys == QLatin1String("SEMICOLON")) {
        const bool replaced = KeyData && !KeyData->semicolonReplacement.isNull();
        KeyLevelList << (replaced ? QString(KeyData->semicolonReplacement) : QStringLiteral(";"));
    } else if (pKeys.startsWith(QLatin1String("SCAN:"), Qt::CaseInsensitive)) {
        QList<int> codes;
        for (const QString& part : pKeys.mid(5).split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int code = part.trimmed().toInt(&ok);
            if (ok)
                codes << code;
        }
        KeyLevelList << (KeyData ? KeyData->GetKeysByScanCodes(codes) : QString());
    } else {
        KeyLevelList << pKeys;
    }
    return int(KeyLevelList.size());
}

QString TUser::NewKeys(int pKeyLevel) const
{
    if (pKeyLevel < 1 || pKeyLevel > KeyLevelList.size())
        return {};
    return KeyLevelList[pKeyLevel - 1];
}

QString TUser::StudiedKeys(int level) const
{
    if (KeyLevelList.isEmpty())
        return settings::localize().T(kTextNoKeyLevels);
    QString keys;
    for (int i = 0; i < std::min<qsizetype>(level, KeyLevelList.size()); ++i)
        keys += KeyLevelList[i];
    return keys;
}

void TUser::SetKeyLevelGoing(int aLevel) { vKeyLevelGoing = std::max(vKeyLevelGoing, aLevel); }

} // namespace typing_data
