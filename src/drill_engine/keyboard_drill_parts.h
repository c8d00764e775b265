#pragma once
// What every keyboard drill shows besides its own material, for both keyboard
// drill families: the on-screen keyboard, the hand with its finger label, the
// repetition lamps with the timer that darkens them, the OK/error indicator
// and the dead-key step. A drill derives from its typing base and from this.
#include "drill_engine/drill_delay.h"
#include "drill_engine/fingers.h"
#include "drill_engine/missed_lcd.h"

#include "typing_data/gui/keyboard.h"

#include <QLabel>
#include <QPointer>
#include <functional>

namespace drill_run {
class DrillSurface;
}
namespace settings {
class TLocalize;
}
namespace typing_data {
class TKeyDataExt;
}

namespace drill_engine {

class TBookFormEx;

class KeyboardDrillParts {
public:
    struct Services {
        drill_run::DrillSurface& surface;
        const settings::TLocalize& texts;
        std::function<quint32()> ticks;             // the drill's clock
        std::function<bool()> tickRuns;             // the drill's 100 ms tick polls the waits
        std::function<typing_data::TKeyDataExt*()> learnerLayout;
    };

    explicit KeyboardDrillParts(Services services);
    virtual ~KeyboardDrillParts();
    KeyboardDrillParts(const KeyboardDrillParts&) = delete;
    KeyboardDrillParts& operator=(const KeyboardDrillParts&) = delete;

    int RepeatRight() const { return VRepeatRight; }
    // The lamps' total (0..20); shown with their title from two on.
    void SetRepeatRight(int value);
    int RightRepeats() const { return VRightRepeats; }
    // Lights that many lamps; all lit, they go dark a second later or at the next key.
    void SetRightRepeats(int value);
    // A dead key was pressed: the keyboard shows what follows it, and the
    // label and hand the dead key's finger until the next key.
    void deadkeyPressed();

    typing_data::gui::TKeyboard* keyboard() const { return MyKeyboard; }
    TFingers* fingers() const { return Fingers; }
    TMissedLcd* repeatLcd() const { return RepeatLcd; }
    QLabel* fingerLabel() const { return FingerLbl; }
    QLabel* indicator() const { return IndicatorPic; }

    QChar VCurrentChar;             // the character shown as the next one
    int originaldeadkeyfinger = -1;
    bool deadKeyWasPressed = false;
    bool fingersTaught = false;

protected:
    // The keyboard (for `data`), hand, lamps, finger label and indicator.
    void createParts(typing_data::TKeyDataExt* data, bool dark, bool oneColor);
    // At load: the lamps' colour and pictures, none lit, total 0; the
    // keyboard in the drill background with the studied keys (all when none);
    // the hand picture of the book's look.
    void prepareParts(bool dark, bool remote, const QString& charsStudied);
    // Dead keys go to deadkeyPressed, a released key lifts the keyboard's key.
    void routeBookKeys(TBookFormEx* book);
    void clearBookKeys(TBookFormEx* book);
    // What every keystroke that reached a running drill shows: the keyboard
    // holds the key down; after a dead-key step the label and hand go back
    // to what they showed before it; Caps Lock goes off.
    void keyReachedDrill(QChar key);
    // Before a dead-key step: a drill whose keyboard did not mark the next
    // key lets it know which character the dead key begins.
    virtual void prepareDeadKey() {}
    // Called once a dead-key step is shown.
    virtual void deadKeyShown() {}
    // A new group counts its right repetitions afresh; lit lamps keep their timer.
    void resetRightRepeats() { VRightRepeats = 0; }
    // The OK or error circle, for a second; only for a drill that counts right repetitions.
    void showIndicator(bool ok);
    void markFinger(int finger);
    void pollPartDelays();
    void firePartDelaysNow();
    void stopPartDelays();
    typing_data::TKeyDataExt* layout() const;
    bool tickRuns() const { return services_.tickRuns(); }

    QPointer<typing_data::gui::TKeyboard> MyKeyboard;
    QPointer<TFingers> Fingers;
    QPointer<TMissedLcd> RepeatLcd;
    QPointer<QLabel> FingerLbl;
    QPointer<QLabel> IndicatorPic;
    DrillDelay LcdClearTimer;
    DrillDelay ErrorIndicatorTimer;

private:
    void activateStudiedKeys(const QString& chars);
    Services services_;
    int VRepeatRight = 0;
    int VRightRepeats = 0;
};

} // namespace drill_engine
