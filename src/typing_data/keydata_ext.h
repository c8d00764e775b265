#pragma once
// TKeyDataExt: one keyboard layout as the tutor draws and teaches it, loaded
// from a ".kbd" file. It answers which key (and which control keys) types a
// character, which finger presses it, which keys share its finger or its row,
// what the home row is, and it generates key-pattern drill text.
//
// A "dynamic" layout takes its key captions from the system's active keyboard
// layout (platform::keyboardLayouts()) by scan code when the file is loaded.
#include "typing_data/keydata_caption_index.h"
#include "typing_data/keydata_keyinfo.h"
#include "typing_data/keyboard_watch.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace settings {
class TLocalize;
}

namespace typing_data {

// LoadFromFile's status for a file whose "$version" is not "6" (the error
// report's code for a wrong file version).
constexpr int kWrongKeyboardVersion = -89;

class TKeyDataExt {
public:
    TKeyDataExt();
    ~TKeyDataExt();
    TKeyDataExt(const TKeyDataExt&) = delete;
    TKeyDataExt& operator=(const TKeyDataExt&) = delete;
    TKeyDataExt(TKeyDataExt&&) noexcept;
    TKeyDataExt& operator=(TKeyDataExt&&) noexcept;

    // --- loading -----------------------------------------------------------

    // 1 when loaded. A file that cannot be opened returns the open status (-1
    // when not found) and leaves the object exactly as it was. A file whose
    // "$version" is not "6" is reported (error -89 with the file name) and
    // returns kWrongKeyboardVersion, also leaving the object as it was; so does
    // a read failure (its negative status). A load builds the whole layout
    // afresh: only semicolonReplacement and refresh, which belong to the
    // on-screen keyboard, and the previous materialBase (when the file names
    // none) carry over.
    // `texts` name the special keys (Shift, tab, return, backspace, space);
    // without them the file's own Shift caption stays and the others show empty.
    int LoadFromFile(const QString& AFileName, const settings::TLocalize* texts = nullptr);
    const settings::TLocalize* texts() const { return texts_; }
    // Frees all keys, forgets the control keys, empties GAvailableKeys, zeroes
    // the previous-key geometry, clears KeyBowl, uses fingers, fonts 14/18/14.
    void ResetKeys();
    // Builds an ordinary key from a split key line and appends it. `asciiCode`
    // > 0 makes caption 0 that control character and reads no caption fields.
    // `scanCode` > 0 is the key's scan code (on a dynamic layout its captions
    // then come from the system layout); `scanCodeField` is the position of
    // the scan-code field, which is never read as a caption.
    TKeyInfoExt* AddKey(const QStringList& DataList, int asciiCode = 0, int scanCode = 0, int scanCodeField = -1);
    // Builds a control key: the field after the geometry is its control index,
    // the fields after it its captions; a non-empty FixedCaption replaces
    // caption 0. Indices 1..20 are registered per hand.
    TKeyInfoExt* AddControlKey(const QStringList& DataList, const QString& FixedCaption = QString());

    // Activates the system layout named by `layout`: unless `forced`, only
    // when a layout of the same language is installed. The active layout's
    // name, or empty when nothing was activated.
    QString activateWindowsLayout(bool forced);

    // --- lookups -------------------------------------------------------------

    // The key that types the caption and the control key(s) to hold with it;
    // nullptr when no key types it. Sets BowlCtrlKey.
    TKeyInfoExt* getKeyInfo(const QString& KeyCaption, TKeyInfoExt** ControlKey = nullptr,
                            TKeyInfoExt** ControlKey2 = nullptr);
    // For an accented letter no key types: the dead key to press first (with
    // its control key) and in `thea` the base letter to press after it.
    TKeyInfoExt* LookupAccent(const QString& KeyCaption, TKeyInfoExt** ControlKey, QString* thea);

    QString GetCtrlKey(const QString& KeyCaption);
    int GetControlKeyFinger(const QString& AChar);
    int GetFinger(const QString& AChar);
    // Bit f (value 2^f, f in 1..10) for the finger of each character's key and
    // of its control key.
    quint16 GetFingers(const QString& AText);
    // The name of a finger in `texts`; empty when the layout names no fingers.
    QString FingerName(int Finger, const settings::TLocalize& texts) const;
    QString CaptionToChar(const QString& inputChar);

    bool OnHomeRow(QChar AKey) const;
    QChar HomeRowKey(QChar AKey);
    QString getSameFingerKeys(const QString& theKey);
    QString getSameFingerLetters(const QString& theKey);
    QString getMirrorFingerKeys(const QString& theKey);
    QString getSameRowKeys(const QString& theKey);
    QString GetKeysByFingers(const QList<int>& AFingers, bool AShifted) const;
    QString GetHomeRowByFingers(const QList<int>& AFingers) const;
    QString GetKeysByScanCodes(const QList<int>& AScanCodes) const;

    QString GenerateFingerPattern(const QList<int>& AFingers, int ALength) const;
    QString GenerateRowPattern(int ARow, int ALength) const;
    QString GenerateFingerRowPattern(const QList<int>& AFingers, int ARow, int ALength) const;

    void RemoteSpecialKeysForGame();

    // Callers that change key captions after loading call this so that the
    // caption index follows.
    void captionsChanged() { indexDirty_ = true; }

    // The position of a key in Keys; -1 when not there.
    int indexOf(const TKeyInfoExt* key) const;

    bool isDynamic() const { return dynamicl; }
    QString Filename() const { return thefilename; }

    // --- state -------------------------------------------------------------

    int prevX = 0;
    int prevY = 0;
    int prevH = 0;
    int prevW = 0;
    bool dynamicl = false;
    QString thefilename;
    int commadot = 0;
    QString keyboardlanguageid = QStringLiteral("00NONE0000");
    QChar semicolonReplacement;   // 0 = none
    QString GAvailableKeys;
    QString layout;
    bool refresh = false;
    int defaultXSize = 0;
    int defaultYSize = 0;
    bool KeyBowl = false;
    TKeyInfoExt* BowlCtrlKey = nullptr;
    QString KeybPicFile;
    int KeybPicLeft = 0;
    int KeybPicTop = 0;
    bool UseFingers = true;
    QString materialBase;
    QString HomeRow;
    std::vector<std::unique_ptr<TKeyInfoExt>> Keys;
    std::array<TKeyInfoExt*, kCaptionCount> LeftControlKeys{};
    std::array<TKeyInfoExt*, kCaptionCount> RightControlKeys{};
    int smallFontSize = 14;
    int normalFontSize = 18;
    int indexFontSize = 14;

    // The on-screen keyboards built on this object.
    KeyboardWatch keyboards;

private:
    const KeyCaptionIndex& captionIndex();
    // The control index a same-finger or row lookup reads: 1 when the
    // character is the key's caption 1, else 0.
    static int shiftIndexOf(const TKeyInfoExt& key, const QString& character);
    QString fingerKeys(int finger, const QString& theKey, int index) const;
    bool usesRightHand(const TKeyInfoExt& key) const;

    KeyCaptionIndex index_;
    bool indexDirty_ = true;
    const settings::TLocalize* texts_ = nullptr;
};

} // namespace typing_data
