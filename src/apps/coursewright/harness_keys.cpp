/*
 * Turns a parsed key script into Qt events on the target widget, and keeps the modifier and
 * dead-key state from one step to the next. step first runs the frame wake-ups that are due, then
 * one step. A wait moves the fake clock in pieces that stop at every 100 ms tick and at the next
 * game frame, so ticks and frames fire at the same simulated moments on every run. Keys that type
 * no character map straight to Qt keys; all others get their text from the keyboard layout
 * service.
 */
#include "harness_keys.h"

#include "platform/clock.h"
#include "platform/keyboard/dead_keys.h"
#include "platform/keyboard/keyboard_layout_service.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace coursewright {

namespace {

// evdev codes of the keys that type no character.
int qtKeyOfEvdev(int code)
{
    // Only keys that type no character are listed. F1 to F10 are the run 59 to 68, so code 61
    // gives Qt::Key_F3. A result of 0 marks a character key, which is left to the layout.
    switch (code) {
    case 1: return Qt::Key_Escape;
    case 14: return Qt::Key_Backspace;
    case 15: return Qt::Key_Tab;
    case 28: return Qt::Key_Return;
    case 96: return Qt::Key_Enter;
    case 57: return Qt::Key_Space;
    case 29: case 97: return Qt::Key_Control;
    case 42: case 54: return Qt::Key_Shift;
    case 56: return Qt::Key_Alt;
    case 100: return Qt::Key_AltGr;
    case 58: return Qt::Key_CapsLock;
    case 125: case 126: return Qt::Key_Meta;
    case 127: return Qt::Key_Menu;
    case 102: return Qt::Key_Home;
    case 107: return Qt::Key_End;
    case 104: return Qt::Key_PageUp;
    case 109: return Qt::Key_PageDown;
    case 105: return Qt::Key_Left;
    case 106: return Qt::Key_Right;
    case 103: return Qt::Key_Up;
    case 108: return Qt::Key_Down;
    case 110: return Qt::Key_Insert;
    case 111: return Qt::Key_Delete;
    case 87: return Qt::Key_F11;
    case 88: return Qt::Key_F12;
    default:
        if (code >= 59 && code <= 68)
            return Qt::Key_F1 + (code - 59);
        return 0;
    }
}

// The text Qt gives the keys that type control characters.
QString controlText(int qtKey)
{
    // Any other key gets no text here; Return and Enter both give a carriage return.
    switch (qtKey) {
    case Qt::Key_Escape: return QStringLiteral("\x1b");
    case Qt::Key_Backspace: return QStringLiteral("\b");
    case Qt::Key_Tab: return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter: return QStringLiteral("\r");
    case Qt::Key_Space: return QStringLiteral(" ");
    default: return {};
    }
}

} // namespace

KeyPlayer::KeyPlayer(platform::KeyboardLayoutService& layouts, platform::FakeClock& clock,
                     std::function<QWidget*()> target, std::function<void()> tick,
                     std::function<void(int)> click)
    : layouts_(layouts), clock_(clock), target_(std::move(target)), tick_(std::move(tick)), click_(std::move(click))
{
}

bool KeyPlayer::load(const QString& script, QString* error)
{
    // next_ is reset so a reloaded script plays from its first step.
    steps_.clear();
    next_ = 0;
    return platform::capture::parseKeyScript(script, layouts_, &steps_, error);
}

void KeyPlayer::step()
{
    if (done())
        return;
    // Frames due by now run first, so the step lands after the game has caught up to the current
    // time.
    wakeDue();
    const platform::capture::ScriptStep s = steps_[next_++];
    switch (s.kind) {
    case platform::capture::ScriptStep::Key:
        key(s.code, s.down);
        break;
    case platform::capture::ScriptStep::Wait:
        wait(s.ms);
        break;
    case platform::capture::ScriptStep::SetTime:
        clock_.setNow(s.dayNumber);
        break;
    case platform::capture::ScriptStep::Click:
        if (click_)
            click_(s.code);
        // Events are flushed so the click's effects are in place before the next step.
        QApplication::processEvents();
        break;
    }
}

void KeyPlayer::wakeDue()
{
    // A frame schedules the next one at least 1 ms on; the bound only
    // keeps a faulty game from holding the script.
    for (int guard = 0; guard < 1000 && nextWake && wake && nextWake() == 0; ++guard) {
        wake();
        QApplication::processEvents();
    }
}

void KeyPlayer::wait(quint32 ms)
{
    while (ms > 0) {
        wakeDue();
        // Each piece ends at the next tick boundary. With sinceTick_ 30 and ms 250 the pieces are
        // 70, 100 and 80 (unless a frame comes sooner), which fires two ticks and leaves
        // sinceTick_ at 80.
        quint32 part = qMin(ms, kTickMs - sinceTick_);
        // A due of 0 has just been run by wakeDue, so only a positive due shortens the piece; the
        // clock then stops exactly on the frame for the next loop's wakeDue.
        if (const qint64 due = nextWake ? nextWake() : -1; due > 0 && quint64(due) < part)
            part = quint32(due);
        clock_.advance(part);
        ms -= part;
        sinceTick_ += part;
        if (sinceTick_ == kTickMs) {
            sinceTick_ = 0;
            if (tick_)
                tick_();
            QApplication::processEvents();
        }
    }
    // Runs a frame that falls exactly at the end of the wait.
    wakeDue();
}

namespace {

// Qt's code of the dead key whose spacing accent is `accent`.
int deadKeyCode(const QString& accent)
{
    // Looked up by the spacing accent the layout reports; an accent that is not listed gives
    // Key_unknown.
    static const QList<QPair<QString, int>> keys = {
        {QStringLiteral("^"), Qt::Key_Dead_Circumflex}, {QStringLiteral("\u00B4"), Qt::Key_Dead_Acute},
        {QStringLiteral("`"), Qt::Key_Dead_Grave},      {QStringLiteral("~"), Qt::Key_Dead_Tilde},
        {QStringLiteral("\u00A8"), Qt::Key_Dead_Diaeresis}, {QStringLiteral("\u00B0"), Qt::Key_Dead_Abovering},
        {QStringLiteral("\u00B8"), Qt::Key_Dead_Cedilla},
    };
    for (const auto& [text, code] : keys)
        if (text == accent)
            return code;
    return Qt::Key_unknown;
}

} // namespace

void KeyPlayer::key(int code, bool down)
{
    switch (code) {
    // A press sets the held modifier and its release clears it, using the same codes as
    // qtKeyOfEvdev; the modifier key is still sent as an event of its own.
    case 42: case 54: shift_ = down; break;
    case 29: case 97: ctrl_ = down; break;
    case 56: alt_ = down; break;
    case 100: altGr_ = down; break;
    default: break;
    }
    Qt::KeyboardModifiers modifiers;
    if (shift_)
        modifiers |= Qt::ShiftModifier;
    if (ctrl_)
        modifiers |= Qt::ControlModifier;
    if (alt_)
        modifiers |= Qt::AltModifier;
    if (altGr_)
        modifiers |= Qt::GroupSwitchModifier;

    int qtKey = qtKeyOfEvdev(code);
    QString text = controlText(qtKey);
    // For a character key, the layout gets the held modifiers and the service's Caps Lock state;
    // Ctrl held together with Alt is not passed on as Ctrl.
    if (qtKey == 0) {
        platform::KeyState state;
        state.shift = shift_;
        state.altGr = altGr_;
        state.ctrl = ctrl_ && !alt_;
        state.capsLock = layouts_.capsLockOn();
        const platform::KeyTranslation t = layouts_.translate(code, state);
        // A dead key types nothing by itself; its press keeps the accent for the next character
        // key.
        if (t.dead) {
            if (down)
                pendingAccent_ = t.text;
            text.clear();
        } else if (!t.control) {
            text = t.text;
        }
        // A dead key arrives as Qt's dead key code, as the desktop delivers it.
        qtKey = t.dead           ? deadKeyCode(t.text)
                : text.isEmpty() ? int(Qt::Key_unknown)
                                 : int(text.at(0).toUpper().unicode());
        // Only a press that carries text uses up the accent, which compose joins with the typed
        // text.
        if (down && !text.isEmpty() && !pendingAccent_.isEmpty()) {
            text = platform::dead_keys::compose(pendingAccent_, text);
            pendingAccent_.clear();
        }
    }
    // Ctrl with a letter sends that letter's control character: 'c' becomes 'C' - 'A' + 1 = 3.
    if (ctrl_ && !alt_ && text.size() == 1 && text.at(0).isLetter())
        text = QString(QChar(text.at(0).toUpper().unicode() - 'A' + 1));
    QWidget* target = target_ ? target_() : nullptr;
    // With no target, the modifier and accent state has still been updated; only the event is not
    // sent.
    if (!target)
        return;
    // Releases carry no text.
    QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, down ? text : QString());
    QApplication::sendEvent(target, &event);
    QApplication::processEvents();
}

} // namespace coursewright
