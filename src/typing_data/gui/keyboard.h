#pragma once
// TKeyboard: the on-screen keyboard. Draws a layout key by key and shows the
// teaching marks on it: the key to press next, the key pressed in error, a
// delayed hint, keys not yet taught, and the control keys to hold.
//
// The marks live in the layout's key records, so two keyboards built on one
// layout object show the same marks. A keyboard never owns its layout: it
// notices when the layout object goes or its keys are replaced, and then
// forgets every key it pointed at.
#include "typing_data/gui/key_painter.h"
#include "typing_data/keydata_ext.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace typing_data::gui {

enum TKeyMark { kmNone, kmHighlight, kmHighlightRed, kmError, kmWasOk, kmWasError, kmHint };

class TKeyboard : public QWidget {
public:
    // Create: no layout yet.
    explicit TKeyboard(QWidget* parent = nullptr);
    // CreateWithData. The layout file is read again first when the layout asks
    // for it (`refresh`) and no other keyboard is attached to the layout.
    TKeyboard(TKeyDataExt* AKeyData, QWidget* parent, bool DarkMode);
    ~TKeyboard() override;

    // The number of characters whose key was found; only those keys are
    // active afterwards (a control key is not activated by the characters
    // typed through it).
    int ActivateChars(const QString& AChars);
    void ActivateAll();
    void Reset();

    // With delay 0 the marks show at once; otherwise they show after `delay`
    // ms, and a hint one delay later turns into a full highlight.
    void MarkKeys(const QString& AHighlight, const QString& AError, const QString& AHint, int delay);
    void RemoveMarks();
    // Call for every keystroke before marking the next key. `isDeadKey` tells
    // whether the keystroke was a dead-key press: only then do the accent
    // characters ask for the space bar.
    bool deadkeyPressed(const QString& curchar, bool isDeadKey = false);

    QString DownKey() const { return downKey_; }
    void setDownKey(const QString& key);

    void RefreshKey(TKeyInfoExt* KeyInfo);
    // A picture of one key drawn with a temporary key record.
    QImage GetKeyPic(const QString& AText, int AHeight, int AWidth, TKeyMark AState, bool AActive, int size,
                     int AFinger) const;

    // The layout drawn; null when there is none or it has gone.
    TKeyDataExt* KeyData();

    void setDarkMode(bool dark);
    bool darkMode() const { return UseDarkMode; }

    // The delayed-marking timer; single-shot and driven from outside in tests.
    QTimer DelayTimer;
    // What the timer does when it fires.
    void DelayTimerTimer();

    QString CustomFontName;
    // All keys in one colour instead of finger colours (the policy can ask
    // for it); set by whoever shows the keyboard.
    bool OneColor = false;
    bool UseFingers = true;
    bool KeyBowl = false;
    bool EnableKeyPress = true;
    int fingerDeadKey = 0;
    QString ControlKeyDeadKeyLbl;
    bool deadKeyPressRequired = false;
    QString deadKeyNextKey;
    // The accent key the last marking needs pressed first, or null.
    const TKeyInfoExt* deadKey() const { return DeadKeyInfo; }
    QImage KeybPic;
    QImage EmptyKey;
    QImage FlatEmptyKey;

    // The whole keyboard's size, drawn unscaled.
    QSize sizeHint() const override;
    // The key grid is drawn scaled to fit the control, keeping the keys'
    // proportions: pages and windows give the keyboard whatever room they
    // have, and a key cut off at the edge cannot be found. 1 at sizeHint().
    double scale() const;
    // Where the key is drawn in the control at the current scale.
    QRect keyRect(const TKeyInfoExt& key) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Where the scaled grid begins in the control.
    int gridLeft() const;
    void attach(TKeyDataExt* data);
    void detach();
    void forgetKeys();
    // The pictures of the layout's picture keys, read from their files.
    void loadPictures();
    void markText(const QString& text, TKeyMark mark);
    void setMark(TKeyInfoExt* key, TKeyMark mark);
    void eraseHiddenKey();
    void forEachKey(const std::function<void(TKeyInfoExt&)>& action);
    KeyLook lookFor(const TKeyInfoExt& key) const;
    const QImage& keyImage(int index, TKeyInfoExt& key, QSize size);
    bool shown(const TKeyInfoExt& key) const;

    TKeyDataExt* data_ = nullptr;
    std::weak_ptr<const int> dataLife_;
    quint64 dataGeneration_ = 0;

    QString delayedError_;
    QString delayedMark_;
    QString delayedHint_;
    int delayedHintState_ = 0;
    QString downKey_;
    TKeyInfoExt* DeadKeyInfo = nullptr;
    TKeyInfoExt* HidedKey = nullptr;
    bool UseDarkMode = false;

    struct Pictures {
        QImage normal;
        QImage marked;
    };
    std::map<int, Pictures> pictures_;   // picture keys by key index
    std::map<int, QImage> cache_;        // drawn keys by key index
};

} // namespace typing_data::gui
