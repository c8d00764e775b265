// Finger, hand, home-row and row questions about a loaded layout.
#include "typing_data/keydata_ext.h"
#include "typing_data/keydata_windows.h"

#include "platform/keyboard/keyboard_layout_service.h"
#include "platform/keyboard/layout_ids.h"
#include "settings/localize.h"
#include "toolbox/text.h"

namespace typing_data {

namespace {

constexpr int kFirstFingerText = 154;   // 154..161: fingers 1..8
constexpr int kThumbText = 162;
constexpr QChar kReplacementChar = QChar(0xFFFD);

// Captions that same-finger and same-row lookups offer: one visible character.
bool isSingleVisible(const QString& caption)
{
    // Rules out empty and multi-character captions (named keys, alternatives), a lone space and
    // U+FFFD.
    return caption.size() == 1 && caption != QLatin1String(" ") && caption[0] != kReplacementChar;
}

} // namespace

int TKeyDataExt::shiftIndexOf(const TKeyInfoExt& key, const QString& character)
{
    // 1 whenever the character equals the Shift caption, even if it is also caption 0. Characters
    // typed with any other control index give 0, so the neighbour lists use their plain captions.
    return character == key.Captions[1] ? 1 : 0;
}

QString TKeyDataExt::GetCtrlKey(const QString& KeyCaption)
{
    TKeyInfoExt* control = nullptr;
    getKeyInfo(KeyCaption, &control);
    // The plain caption of the control key to hold with the character, such as Shift for a shifted
    // one. It is empty when none is needed or no key types the character.
    return control ? control->Captions[0] : QString();
}

int TKeyDataExt::GetControlKeyFinger(const QString& AChar)
{
    TKeyInfoExt* control = nullptr;
    getKeyInfo(AChar, &control);
    // 0 both when no control key is needed and when no key types the character.
    return control ? control->Finger : 0;
}

int TKeyDataExt::GetFinger(const QString& AChar)
{
    const TKeyInfoExt* key = getKeyInfo(AChar);
    return key ? key->Finger : 0;
}

quint16 TKeyDataExt::GetFingers(const QString& AText)
{
    // Bit n stands for finger n. Bit 0 and fingers outside 1..10 (0, -1) never set a bit. A
    // character on finger 2 held with a Shift on finger 8 gives 0x0104.
    quint16 mask = 0;
    const auto addFinger = [&mask](int finger) {
        if (finger >= 1 && finger <= 10)
            mask |= static_cast<quint16>(1u << finger);
    };
    for (QChar c : AText) {
        TKeyInfoExt* control = nullptr;
        if (const TKeyInfoExt* key = getKeyInfo(QString(c), &control))
            addFinger(key->Finger);
        // The control key counts too, so a shifted letter also adds the finger of its Shift key.
        if (control)
            addFinger(control->Finger);
    }
    return mask;
}

QString TKeyDataExt::FingerName(int Finger, const settings::TLocalize& texts) const
{
    // With UseFingers off, as after a "keybowldata" line, every finger gets an empty name.
    if (!UseFingers)
        return {};
    if (Finger >= 1 && Finger <= 8)
        return texts.T(kFirstFingerText + Finger - 1);
    if (Finger == 9 || Finger == 10)
        return texts.T(kThumbText);
    // 0, -1 and anything above 10 show a dash.
    return QStringLiteral("-");
}

QString TKeyDataExt::CaptionToChar(const QString& inputChar)
{
    // On a keypad layout the decimal key types what the system layout gives,
    // so "." and "," both stand for it: the key that types the input, or
    // else the key that types the other decimal character.
    if (commadot == 1 && (inputChar == QLatin1String(".") || inputChar == QLatin1String(","))) {
        const QString other = inputChar == QLatin1String(".") ? QStringLiteral(",") : QStringLiteral(".");
        const TKeyInfoExt* key = getKeyInfo(inputChar);
        if (!key)
            key = getKeyInfo(other);
        // If the key that is found has an empty plain caption, the input's first character is
        // returned instead.
        if (key && !key->Captions[0].isEmpty())
            return key->Captions[0];
    }
    // Empty input stays empty.
    return inputChar.left(1);
}

bool TKeyDataExt::OnHomeRow(QChar AKey) const
{
    // Case-insensitive, so "A" is on a home row written in lower case. An empty HomeRow holds no
    // key.
    return !HomeRow.isEmpty() && HomeRow.contains(AKey, Qt::CaseInsensitive);
}

QChar TKeyDataExt::HomeRowKey(QChar AKey)
{
    if (OnHomeRow(AKey))
        return AKey;
    // Takes the first same-finger key in Keys order that is on the home row. It gives QChar(0)
    // when the key is unknown or its finger has no home-row key.
    for (QChar c : getSameFingerKeys(QString(AKey)))
        if (OnHomeRow(c))
            return c;
    return QChar(0);
}

QString TKeyDataExt::fingerKeys(int finger, const QString& theKey, int index) const
{
    QString result;
    // Goes through Keys in order and takes each key's caption at control index `index`. It leaves
    // out theKey itself and every caption that is not one visible character.
    for (const auto& key : Keys) {
        if (key->Finger != finger)
            continue;
        const QString caption = key->getCaption(index);
        if (caption != theKey && isSingleVisible(caption))
            result += caption;
    }
    return result;
}

QString TKeyDataExt::getSameFingerKeys(const QString& theKey)
{
    const TKeyInfoExt* key = getKeyInfo(theKey);
    // Uses the shift state theKey was found in, so a Shift caption yields the Shift captions of
    // the same finger.
    return key ? fingerKeys(key->Finger, theKey, shiftIndexOf(*key, theKey)) : QString();
}

QString TKeyDataExt::getSameFingerLetters(const QString& theKey)
{
    return toolbox::LettersAndPunctuation(getSameFingerKeys(theKey));
}

QString TKeyDataExt::getMirrorFingerKeys(const QString& theKey)
{
    const TKeyInfoExt* key = getKeyInfo(theKey);
    // Thumbs, keys with no finger and unknown keys have no mirror.
    if (!key || key->Finger < 1 || key->Finger > 8)
        return {};
    // 9 - finger gives the same finger of the other hand: 1 (left little) maps to 8, and 4 (left
    // index) maps to 5.
    return fingerKeys(9 - key->Finger, theKey, shiftIndexOf(*key, theKey));
}

QString TKeyDataExt::getSameRowKeys(const QString& theKey)
{
    const TKeyInfoExt* key = getKeyInfo(theKey);
    if (!key)
        return {};
    const int index = shiftIndexOf(*key, theKey);
    QString result;
    // Only the direct neighbours set by row linking are used, so there are at most two characters.
    // A key never linked into a row gives an empty result.
    for (const TKeyInfoExt* neighbour : {key->prevkey, key->nextkey}) {
        if (!neighbour)
            continue;
        const QString caption = neighbour->getCaption(index);
        if (isSingleVisible(caption))
            result += caption;
    }
    return result;
}

QString TKeyDataExt::GetKeysByFingers(const QList<int>& AFingers, bool AShifted) const
{
    QString result;
    for (const auto& key : Keys) {
        // Only the finger is checked, so control keys on those fingers are included.
        if (!AFingers.contains(key->Finger))
            continue;
        // Raw captions are used here, so multi-character and "a|b" captions come through whole.
        const QString& caption = key->Captions[AShifted ? 1 : 0];
        if (!caption.isEmpty() && caption != QLatin1String(" "))
            result += caption;
    }
    return result;
}

QString TKeyDataExt::GetHomeRowByFingers(const QList<int>& AFingers) const
{
    QString result;
    // Finger n maps to the n-th character of HomeRow: fingers {4, 5} with "asdfjkl;" give "fj".
    // Thumbs and fingers past the end of the row are skipped.
    for (int f : AFingers)
        if (f >= 1 && f <= 8 && f <= HomeRow.size())
            result += HomeRow[f - 1];
    return result;
}

QString TKeyDataExt::GetKeysByScanCodes(const QList<int>& AScanCodes) const
{
    QStringList wanted;
    for (int scanCode : AScanCodes)
        wanted << keydata_windows::charOfScanCode(scanCode, 0);
    QString result;
    for (const auto& key : Keys)
        if (!key->Captions[0].isEmpty() && wanted.contains(key->Captions[0]))
            result += key->Captions[0];
    return result;
}

void TKeyDataExt::RemoteSpecialKeysForGame()
{
    // Clearing the previous-key position stops later AddKey calls from placing keys relative to
    // the old last key.
    prevX = prevY = prevH = prevW = 0;
    for (const auto& key : Keys)
        if (key->Captions[0].size() > 1)
            key->Hidden = true;
}

QString TKeyDataExt::activateWindowsLayout(bool forced)
{
    if (layout.isEmpty())
        return {};
    const int language = platform::layout_ids::languageOf(layout);
    // An unknown language, or a layout that is not installed when forced is false, is not
    // activated. Each failure returns an empty string.
    if (language < 0)
        return {};
    platform::KeyboardLayoutService& service = platform::keyboardLayouts();
    if (!forced && !service.layoutInstalled(static_cast<quint16>(language)))
        return {};
    if (!service.activateLayout(layout))
        return {};
    return service.activeLayoutName();
}

} // namespace typing_data
