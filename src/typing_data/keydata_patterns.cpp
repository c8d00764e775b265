// Key-pattern drill text for fingers and keyboard rows.
#include "typing_data/keydata_ext.h"
#include "typing_data/keydata_windows.h"
#include "typing_data/pattern_generator.h"
#include "typing_data/pattern_groups.h"

#include "platform/random.h"
#include "platform/services.h"

namespace typing_data {

namespace {

constexpr int kGroup = 4;

bool isPatternFinger(int finger) { return finger >= 1 && finger <= 8; }

// One character a drill can ask for: not a control character (tab, return,
// backspace) and not a space. Named keys ("Caps") have longer captions.
bool isPatternChar(const QString& caption)
{
    return caption.size() == 1 && caption[0] > QChar(u' ');
}

// The Y bands of the rows of the on-screen keyboard.
bool inRowBand(int row, int y)
{
    switch (row) {
    case 1: return y < 10;
    case 2: return y > 30 && y < 40;
    case 3: return y > 65 && y < 80;
    case 4: return y > 100;
    default: return false;
    }
}

// The wider bands, limits included, used together with a finger selection.
bool inFingerRowBand(int row, int y)
{
    switch (row) {
    case 1: return y >= -10 && y <= 10;
    case 2: return y >= 25 && y <= 45;
    case 3: return y >= 60 && y <= 80;
    case 4: return y >= 95 && y <= 120;
    default: return false;
    }
}

} // namespace

QString TKeyDataExt::GenerateRowPattern(int ARow, int ALength) const
{
    if (ARow < 1 || ARow > 4)
        return {};
    QString set;
    if (dynamicl) {
        set = keydata_windows::rowCharacters(ARow);
    } else {
        for (const auto& key : Keys)
            if (isPatternFinger(key->Finger) && isPatternChar(key->Captions[0]) && inRowBand(ARow, key->Y))
                set += key->Captions[0];
    }
    const QString pattern = TPatternGenerator().GeneratePattern(set, ALength);
    QString text;
    for (qsizetype i = 1; i <= pattern.size(); ++i) {
        text += pattern[i - 1];
        const int spacing = kGroup + platform::random().random(3);
        if (i % spacing == 0 && i < pattern.size())
            text += u' ';
    }
    return text;
}

QString TKeyDataExt::GenerateFingerRowPattern(const QList<int>& AFingers, int ARow, int ALength) const
{
    if (ARow < 1 || ARow > 4)
        return {};
    const QString rowChars = dynamicl ? keydata_windows::rowCharacters(ARow) : QString();
    QString set;
    for (const auto& key : Keys) {
        const QString& caption = key->Captions[0];
        if (!AFingers.contains(key->Finger) || !isPatternChar(caption))
            continue;
        const bool inRow = dynamicl ? rowChars.contains(caption) : inFingerRowBand(ARow, key->Y);
        if (inRow)
            set += caption.toLower();
    }
    QString text = TPatternGenerator().GeneratePattern(set, ALength);
    // Groups of four, counted from the end.
    for (qsizetype position = text.size() - 3; position > 4; position -= kGroup)
        text.insert(position - 1, u' ');
    return text;
}

QString TKeyDataExt::GenerateFingerPattern(const QList<int>& AFingers, int ALength) const
{
    const QString set = GetHomeRowByFingers(AFingers).toLower();
    if (set.isEmpty() || ALength < kGroup)
        return {};
    // Finger patterns are made otherwise than generated ones, and drills made
    // before must come out the same: every character is drawn on its own (a
    // and b may be equal) and the fourth shape repeats one character.
    const auto draw = [&set](int n) {
        QString drawn;
        for (int i = 0; i < n; ++i)
            drawn += randomCharOf(set);
        return drawn;
    };
    QStringList groups;
    for (int g = 0; g < ALength / kGroup; ++g) {
        const int form = platform::random().random(kPatternForms);
        groups << patternGroup(form, u"aaaa", draw);
    }
    return groups.join(u' ');
}

} // namespace typing_data
