/*
 * Builds and drives the keyboard picture, hand, repeat lamps, finger label and right/wrong
 * indicator used by keyboard drills. createParts makes them without parents, prepareParts colours
 * them and activates the studied keys, and the destructor deletes them. Two one-second delays, one
 * clearing the lamps after a full set of right repeats and one hiding the indicator, advance only
 * through pollPartDelays. routeBookKeys hooks key down and key up of the book window so dead keys
 * and key releases reach the keyboard picture; clearBookKeys removes those hooks and the
 * key-pressed hook.
 */
#include "drill_engine/keyboard_drill_parts.h"

#include "drill_engine/book_form.h"
#include "drill_engine/keyboard_drill_pictures.h"
#include "drill_engine/look.h"
#include "drill_engine/win_color.h"
#include "drill_run/drill_surface.h"
#include "drill_run/key_groups.h"
#include "drill_run/keyboard_keystroke.h"

#include "platform/keyboard/keyboard_layout_service.h"
#include "settings/localize.h"
#include "typing_data/keydata_ext.h"

namespace drill_engine {

namespace {

constexpr int kLampClearMs = 1000;
constexpr int kIndicatorMs = 1000;
constexpr quint32 kLampBackColor = 0xFFC6CE;
constexpr int kHandHeight = 156;

QString correctTitle() { return QStringLiteral("CorrectTitle"); }

} // namespace

// Resetting to 0 cannot restart LcdClearTimer, since SetRightRepeats starts it only for a positive
// value.
KeyboardDrillParts::KeyboardDrillParts(Services services)
    : LcdClearTimer(services.ticks, kLampClearMs, [this] { SetRightRepeats(0); })
    , ErrorIndicatorTimer(services.ticks, kIndicatorMs,
                          [this] {
                              if (IndicatorPic)
                                  IndicatorPic->hide();
                          })
    , services_(std::move(services))
{
}

// The delays stop first, so the indicator callback never runs on a deleted label.
KeyboardDrillParts::~KeyboardDrillParts()
{
    stopPartDelays();
    delete MyKeyboard.data();
    delete Fingers.data();
    delete RepeatLcd.data();
    delete FingerLbl.data();
    delete IndicatorPic.data();
}

void KeyboardDrillParts::createParts(typing_data::TKeyDataExt* data, bool dark, bool oneColor)
{
    MyKeyboard = new typing_data::gui::TKeyboard(data, nullptr, dark);
    MyKeyboard->setObjectName(QStringLiteral("Keyboard"));
    MyKeyboard->OneColor = oneColor;
    RepeatLcd = new TMissedLcd();
    Fingers = new TFingers();
    Fingers->oneColor = oneColor;
    FingerLbl = new QLabel();
    FingerLbl->setObjectName(QStringLiteral("FingerLbl"));
    // Finger names and keys come from files: never read as markup.
    FingerLbl->setTextFormat(Qt::PlainText);
    FingerLbl->resize(480, 22);
    IndicatorPic = new QLabel();
    IndicatorPic->setObjectName(QStringLiteral("IndicatorPic"));
    IndicatorPic->hide();
}

// No studied characters means every key is active. Otherwise, when keyboardFallsBackToHomeRow
// judges too few keys were activated, the home row of fingers 1 to 8 is activated as well.
void KeyboardDrillParts::activateStudiedKeys(const QString& chars)
{
    if (chars.isEmpty()) {
        MyKeyboard->ActivateAll();
        return;
    }
    const int activated = MyKeyboard->ActivateChars(chars);
    if (drill_run::keyboardFallsBackToHomeRow(activated, int(chars.size())))
        if (typing_data::TKeyDataExt* data = MyKeyboard->KeyData())
            MyKeyboard->ActivateChars(data->GetHomeRowByFingers({1, 2, 3, 4, 5, 6, 7, 8}));
}

void KeyboardDrillParts::prepareParts(bool dark, bool remote, const QString& charsStudied)
{
    RepeatLcd->setColor(winColor(kLampBackColor));
    RepeatLcd->SetPictures(lampPicture(false), lampPicture(true));
    RepeatLcd->SetMissed(0);
    IndicatorPic->hide();

    QPalette palette = MyKeyboard->palette();
    palette.setColor(QPalette::Window, look::drillBackColor());
    MyKeyboard->setPalette(palette);
    MyKeyboard->setDarkMode(dark);
    activateStudiedKeys(charsStudied);

    // Dark mode wins over the low-colour hand used for remote sessions.
    const HandStyle style = dark ? HandStyle::Dark : remote ? HandStyle::LowColor : HandStyle::Normal;
    Fingers->SetHandPic(handPicture(style));
    Fingers->resize(Fingers->width(), kHandHeight);
}

void KeyboardDrillParts::routeBookKeys(TBookFormEx* book)
{
    if (!book)
        return;
    // Qt numbers its dead keys as one range. The key is left unconsumed, so its character handling
    // still follows.
    book->keyRouting().keyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        // A dead key types nothing; the keyboard shows what follows it.
        if (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay)
            deadkeyPressed();
    };
    // Any real key-up clears the key shown as held down.
    book->keyRouting().keyReleased = [this](QObject*, int&, Qt::KeyboardModifiers) {
        if (MyKeyboard)
            MyKeyboard->setDownKey(QString());
    };
}

void KeyboardDrillParts::clearBookKeys(TBookFormEx* book)
{
    if (!book)
        return;
    book->keyRouting().keyPressed = nullptr;
    book->keyRouting().keyDown = nullptr;
    book->keyRouting().keyReleased = nullptr;
}

// The value is clamped to 0..kMostRepeatLamps. Lamps and their title show only from 2 upward, so a
// single repeat shows none.
void KeyboardDrillParts::SetRepeatRight(int value)
{
    VRepeatRight = qBound(0, value, drill_run::kMostRepeatLamps);
    RepeatLcd->SetTotal(VRepeatRight);
    const bool shown = VRepeatRight >= 2;
    RepeatLcd->setVisible(shown);
    services_.surface.setVisible(correctTitle(), shown);
}

// With 3 lamps, a value of 3 lights them all, and a second later LcdClearTimer sets them back to
// 0.
void KeyboardDrillParts::SetRightRepeats(int value)
{
    VRightRepeats = value;
    RepeatLcd->SetMissed(value);
    if (value > 0 && value >= VRepeatRight)
        LcdClearTimer.start(tickRuns());
}

void KeyboardDrillParts::showIndicator(bool ok)
{
    // Drills without right repeats never show the indicator.
    if (VRepeatRight == 0 || !IndicatorPic)
        return;
    IndicatorPic->setPixmap(QPixmap::fromImage(indicatorPicture(ok)));
    IndicatorPic->adjustSize();
    IndicatorPic->raise();
    IndicatorPic->show();
    ErrorIndicatorTimer.start(tickRuns());
}

typing_data::TKeyDataExt* KeyboardDrillParts::layout() const
{
    // Without a keyboard picture, the learner's layout supplies finger names.
    return MyKeyboard ? MyKeyboard->KeyData() : services_.learnerLayout();
}

void KeyboardDrillParts::markFinger(int finger)
{
    Fingers->SetFinger(finger);
    typing_data::TKeyDataExt* data = layout();
    // A finger of 0 or less clears the label.
    FingerLbl->setText(data && finger > 0 ? data->FingerName(finger, services_.texts) : QString());
}

void KeyboardDrillParts::deadkeyPressed()
{
    if (!MyKeyboard)
        return;
    prepareDeadKey();
    MyKeyboard->deadkeyPressed(QString(VCurrentChar), true);
    deadKeyWasPressed = true;
    typing_data::TKeyDataExt* data = layout();
    const int finger = MyKeyboard->fingerDeadKey;
    if (fingersTaught && data && finger > 0) {
        // The finger marked before the dead key is remembered so keyReachedDrill can put it back
        // once the following key arrives.
        originaldeadkeyfinger = Fingers->Finger();
        FingerLbl->setText(MyKeyboard->ControlKeyDeadKeyLbl + data->FingerName(finger, services_.texts));
        Fingers->SetFinger(finger);
    } else {
        FingerLbl->clear();
        Fingers->SetFinger(-1);
    }
    deadKeyShown();
}

void KeyboardDrillParts::keyReachedDrill(QChar key)
{
    if (MyKeyboard)
        MyKeyboard->setDownKey(QString(key));
    if (deadKeyWasPressed) {
        if (originaldeadkeyfinger >= 0)
            markFinger(originaldeadkeyfinger);
        deadKeyWasPressed = false;
        originaldeadkeyfinger = -1;
    }
    // Caps Lock is switched off each time a key reaches the drill.
    platform::KeyboardLayoutService& layouts = platform::keyboardLayouts();
    if (layouts.capsLockOn())
        layouts.setCapsLock(false);
}

void KeyboardDrillParts::pollPartDelays()
{
    LcdClearTimer.poll();
    ErrorIndicatorTimer.poll();
}

void KeyboardDrillParts::firePartDelaysNow()
{
    // Both callbacks run through fireNow, without waiting for the ticks.
    LcdClearTimer.fireNow();
    ErrorIndicatorTimer.fireNow();
}

void KeyboardDrillParts::stopPartDelays()
{
    LcdClearTimer.stop();
    ErrorIndicatorTimer.stop();
}

} // namespace drill_engine
