// Character to key strokes: the key that types a character, the control keys
// to hold with it, and the dead-key route to accented letters.
#include "typing_data/keydata_ext.h"

namespace typing_data {

namespace {

// Accented letters, the base letter each is typed with and the accent of its
// dead key, position by position.
const QString kAccented = QStringLiteral(u"ÁÂÀÃÄÉÊÈËÍÎÌÏÑÓÒÕÔÖÚÛÙÜÝáâàãäéêèëíîìïñóôòõöúûùüýÿç");
const QString kBase = QStringLiteral(u"AAAAAEEEEIIIINOOOOOUUUUYaaaaaeeeeiiiinooooouuuuyyc");
const QString kAccents = QStringLiteral(u"´^`~¨´^`¨´^`¨~´`~^¨´^`¨´´^`~¨´^`¨´^`¨~´^`~¨´^`¨´¨¸");

constexpr int kShiftIndex = 1;
constexpr int kAltGrIndex = 4;
constexpr int kBowlIndex = 10;
constexpr int kShiftAltGrIndex = 20;

void setOut(TKeyInfoExt** out, TKeyInfoExt* value)
{
    if (out)
        *out = value;
}

} // namespace

int TKeyDataExt::indexOf(const TKeyInfoExt* key) const
{
    for (size_t i = 0; i < Keys.size(); ++i)
        if (Keys[i].get() == key)
            return static_cast<int>(i);
    return -1;
}

const KeyCaptionIndex& TKeyDataExt::captionIndex()
{
    if (indexDirty_) {
        index_.rebuild(Keys);
        indexDirty_ = false;
    }
    return index_;
}

// The Shift or other control key of a character is pressed by the other hand:
// the right one for keys of the left hand (fingers below 5) when fingers are
// taught, otherwise the left one.
bool TKeyDataExt::usesRightHand(const TKeyInfoExt& key) const { return key.Finger < kFirstRightFinger && UseFingers; }

TKeyInfoExt* TKeyDataExt::getKeyInfo(const QString& KeyCaption, TKeyInfoExt** ControlKey, TKeyInfoExt** ControlKey2)
{
    setOut(ControlKey, nullptr);
    setOut(ControlKey2, nullptr);
    BowlCtrlKey = nullptr;
    if (KeyCaption.isEmpty())
        return nullptr;
    const KeyCaptionIndex& index = captionIndex();

    if (const KeyCaptionIndex::Hit hit = index.plain(KeyCaption); hit.found())
        return Keys[static_cast<size_t>(hit.key)].get();

    if (const KeyCaptionIndex::Hit hit = index.shifted(KeyCaption); hit.found()) {
        TKeyInfoExt* key = Keys[static_cast<size_t>(hit.key)].get();
        setOut(ControlKey, usesRightHand(*key) ? RightControlKeys[kShiftIndex] : LeftControlKeys[kShiftIndex]);
        return key;
    }

    const KeyCaptionIndex::Hit hit = index.other(KeyCaption);
    if (!hit.found())
        return nullptr;
    TKeyInfoExt* key = Keys[static_cast<size_t>(hit.key)].get();
    int i = hit.index;
    if (KeyBowl && i > 9) {
        BowlCtrlKey = LeftControlKeys[kBowlIndex];
        i -= 9;
    }
    const auto& otherHand = usesRightHand(*key) ? RightControlKeys : LeftControlKeys;
    const auto& sameHand = usesRightHand(*key) ? LeftControlKeys : RightControlKeys;
    TKeyInfoExt* control = otherHand[static_cast<size_t>(i)];
    setOut(ControlKey, control ? control : sameHand[static_cast<size_t>(i)]);
    if (hit.index == kShiftAltGrIndex) {
        setOut(ControlKey, RightControlKeys[kAltGrIndex]);
        setOut(ControlKey2, LeftControlKeys[kShiftIndex]);
    }
    return key;
}

TKeyInfoExt* TKeyDataExt::LookupAccent(const QString& KeyCaption, TKeyInfoExt** ControlKey, QString* thea)
{
    setOut(ControlKey, nullptr);
    if (thea)
        thea->clear();
    if (KeyCaption.size() != 1)
        return nullptr;
    const qsizetype p = kAccented.indexOf(KeyCaption[0]);
    if (p < 0)
        return nullptr;
    TKeyInfoExt* deadKey = getKeyInfo(kAccents.at(p), ControlKey);
    if (deadKey && thea)
        *thea = kBase.at(p);
    return deadKey;
}

} // namespace typing_data
