/*
 * Implements the older keyboard drills. TCustomKeyboardEvent reads the ENTER field at CreateEvent
 * and again at Load, builds the keyboard parts, and places the model, keyboard, hand and lamps.
 * Each key passes through the typing base and the keystroke record before keyReachedDrill.
 * TCustomKeybTextEvent checks each key against the model's next character: a right key moves the
 * model on, a wrong one marks the keys and the finger. At the model's end the text starts over or
 * the timer stops. The row and sentence kinds only place the model area elsewhere, and Unload
 * keeps the text pointer and fills the result.
 */
#include "drill_engine/older_keyboard_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/keyboard_page_layout.h"
#include "drill_engine/look.h"
#include "drill_engine/remote_session.h"
#include "drill_engine/view_canvas.h"
#include "drill_run/key_groups.h"
#include "drill_run/drill_surface.h"
#include "drill_run/letter_groups.h"
#include "drill_run/text_result.h"

#include "analyzer/typing_analyzer.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/result_item.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

namespace drill_engine {

namespace {

constexpr int kKeyboardConsoleTop = 140;
constexpr int kErrorSound = 3;
// The standard model area, as the text drills place it, with the height of
// the keyboard drills.
constexpr int kModelLeft = 40, kModelTop = 30, kModelHeight = 85;
constexpr int kModelGap = 4;
constexpr int kIndicatorLeft = 455, kIndicatorTop = 49;
// The drill line's field 4: how rows end.
constexpr int kEnterParam = 4;

QString name(const char* n) { return QString::fromLatin1(n); }

bool enterParameter(const QStringList& list)
{
    // Field 4 is matched in any case and with spaces around it. A missing field gives an empty
    // string, which is not ENTER.
    return list.value(kEnterParam).trimmed().compare(QLatin1String("ENTER"), Qt::CaseInsensitive) == 0;
}

} // namespace

QString shownKey(QChar c)
{
    // Any other character, tab included, is shown as it is.
    if (c.isNull())
        return QStringLiteral("<none>");
    if (c == u' ')
        return QStringLiteral("<Space>");
    if (c == u'\r')
        return QStringLiteral("<Enter>");
    return QString(c);
}

// ---------------------------------------------------------------------------
// TCustomKeyboardEvent

TCustomKeyboardEvent::TCustomKeyboardEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomTypingEvent(view, context)
    , KeyboardDrillParts({surface(), texts(), [this] { return tickNow(); }, [this] { return timerEnabled(); },
                          [this] { return learnerLayout(); }})
{
}

void TCustomKeyboardEvent::CreateEvent(const QString& ParamString)
{
    TCustomTypingEvent::CreateEvent(ParamString);
    originaldeadkeyfinger = -1;
    deadKeyWasPressed = false;
    ConsoleTop = kKeyboardConsoleTop;
    ForceEnter = enterParameter(ParamList);
    // With ENTER a row ends on the carriage return, otherwise on a space.
    RowFinishChar = ForceEnter ? QLatin1Char('\r') : QLatin1Char(' ');
    // The parts are built once here; Load prepares them again on each load.
    createParts(learnerLayout(), darkBook(), workspace().settings.DisableColorKeyboard);
    ShowCurrentKey = true;
}

bool TCustomKeyboardEvent::fingersOfLayout() const
{
    typing_data::TKeyDataExt* data = layout();
    return data && data->UseFingers;
}

void TCustomKeyboardEvent::setModelFont(int points)
{
    QFont font = ViewCanvas->font();
    font.setPixelSize(look::pixelsOfPoints(points));
    font.setBold(false);
    ViewCanvas->setFont(font);
}

void TCustomKeyboardEvent::Load()
{
    TCustomTypingEvent::Load();
    ConsoleTop = kKeyboardConsoleTop;
    // ENTER set by CreateEvent stays set; the line is read again only to turn it on.
    ForceEnter = ForceEnter || enterParameter(ParamList);
    RowFinishChar = ForceEnter ? QLatin1Char('\r') : QLatin1Char(' ');
    fingersTaught = fingersOfLayout();
    // A fresh keystroke record and analyzer for each load.
    keystroke = drill_run::KeyboardKeystroke();
    analyzer().Reset();

    prepareParts(darkBook(), RemoteDesktop(), CharsStudied);
    putInBook(RepeatLcd, 0, 0);   // placed with the page, once its lamps are counted
    putInBook(IndicatorPic, kIndicatorLeft, kIndicatorTop);
    IndicatorPic->hide();
    // The repetition counters start at zero; the text kinds then set MaxRepeat to 1.
    SetRepeatRight(0);
    MaxRepeat = 0;
    Repeats = 0;
    SetRightRepeats(0);
    MyKeyboard->show();
    Fingers->show();

    // Only the height changes, to 85. The keyboard then starts 30 + 85 + 4 = 119 down.
    ViewCanvas->resize(ViewCanvas->width(), kModelHeight);
    ViewCanvas->setBar(brCharBar);
    ViewCanvas->SetText(Text, 0);
    layOutPage(kModelTop + kModelHeight + kModelGap);
    routeBookKeys(book());
}

void TCustomKeyboardEvent::layOutPage(int top)
{
    const KeyboardPageLayout page = layOutKeyboardPage(top, Fingers->size(), MyKeyboard->sizeHint());
    putInBook(MyKeyboard, page.keyboard.left(), page.keyboard.top());
    MyKeyboard->resize(page.keyboard.size());
    putInBook(Fingers, page.hand.x(), page.hand.y());
    // The console layout is told whether RepeatRight is 2 or more, together with the lamps' size.
    const KeyboardConsoleLayout column = layOutKeyboardConsole(RepeatRight() >= 2, RepeatLcd->size());
    putInBook(RepeatLcd, column.lamps.x(), column.lamps.y());
    // The title is placed only if the view has a control of that name.
    if (QWidget* title = view().control(name("CorrectTitle")))
        putInBook(title, column.lampsTitle.x(), column.lampsTitle.y());
}

void TCustomKeyboardEvent::ShowKey(QChar key)
{
    VCurrentChar = key;
    // VCurrentChar is stored in any case. The key is marked only with a keyboard, ShowCurrentKey
    // set, and a real character.
    if (MyKeyboard && ShowCurrentKey && !key.isNull())
        MyKeyboard->MarkKeys(QString(key), QString(), QString(), 0);
}

void TCustomKeyboardEvent::markFingerOf(QChar c)
{
    typing_data::TKeyDataExt* data = layout();
    // -1 clears the hand when fingers are not taught, there is no layout, or there is no
    // character.
    Fingers->SetFinger(fingersTaught && data && !c.isNull() ? data->GetFinger(QString(c)) : -1);
}

void TCustomKeyboardEvent::KeyPressed(QChar& key)
{
    // Taken before the base call, which may change the mode, and passed to the keystroke record.
    const bool ended = EventMode() == drill_run::emEnd;
    TCustomTypingEvent::KeyPressed(key);
    // A key the base turned to null goes no further.
    if (key.isNull())
        return;
    keystroke.take(key, DrillRightKey, ForceEnter, tickNow(), ended, analyzer());
    // Part delays due now fire before the drill reacts to the key.
    firePartDelaysNow();
    if (EventMode() == drill_run::emEnd)
        return;
    // The first key of a drill starts the timer; a key that ended the drill stopped just above.
    if (EventMode() == drill_run::emBegin)
        TimerStart();
    keyReachedDrill(key);
}

QString TCustomKeyboardEvent::shownLine() const
{
    // For example: next <Enter> finger 8 label "" lamps 0/2.
    return QStringLiteral("next %1 finger %2 label \"%3\" lamps %4/%5")
        .arg(shownKey(VCurrentChar))
        .arg(Fingers ? Fingers->Finger() : -1)
        .arg(FingerLbl ? FingerLbl->text() : QString())
        .arg(RepeatLcd ? RepeatLcd->Missed() : 0)
        .arg(RepeatRight());
}

void TCustomKeyboardEvent::tellShown() const
{
    if (onShown)
        onShown(shownLine());
}

void TCustomKeyboardEvent::Tick()
{
    TCustomTypingEvent::Tick();
    // Part delays are polled on each tick, after the base tick.
    pollPartDelays();
}

void TCustomKeyboardEvent::Unload()
{
    stopPartDelays();
    surface().setVisible(name("CorrectTitle"), false);
    TCustomTypingEvent::Unload();
    clearBookKeys(book());
    workspace().difficultKeys.active().CombineInfo();
    if (ViewCanvas)
        TextPointer = ViewCanvas->ParagraphPointer();
    drill_run::fillTextResult(result(), analyzer(), workspace().settings.WpmWordLength);
    const QString subType = drill_run::olderKeyboardSubType(eventtype);
    // Only kinds with a subtype overwrite the result's SubType.
    if (!subType.isEmpty())
        result().SubType = subType;
}

// ---------------------------------------------------------------------------
// TCustomKeybTextEvent

void TCustomKeybTextEvent::CreateEvent(const QString& ParamString)
{
    TCustomKeyboardEvent::CreateEvent(ParamString);
    // The text kinds' keyboard does not mark the next key.
    ShowCurrentKey = false;
}

QChar TCustomKeybTextEvent::modelChar() const
{
    const QString next = ViewCanvas ? ViewCanvas->ActiveString() : QString();
    // Null when there is no canvas or its active string is empty.
    return next.isEmpty() ? QChar() : next.at(0);
}

void TCustomKeybTextEvent::Load()
{
    TCustomKeyboardEvent::Load();
    ShowKey(modelChar());
    SetRepeatRight(0);
    MaxRepeat = 1;
    Problems = 0;
    CurWord.clear();
    surface().setVisible(name("EventMsg"), false);
}

void TCustomKeybTextEvent::placeModel(const QRect& area, int points, const QString& text, int pointer)
{
    setModelFont(points);
    ViewCanvas->resize(area.size());
    putInBook(ViewCanvas, area.left(), area.top());
    ViewCanvas->FontChanged();
    ViewCanvas->SetText(text, pointer);
    ShowKey(modelChar());
    layOutPage(area.bottom() + 1 + kModelGap);
}

void TCustomKeybTextEvent::KeyPressed(QChar& key)
{
    // Set before the base sees the key, because the keystroke record compares against
    // DrillRightKey.
    DrillRightKey = modelChar();
    TCustomKeyboardEvent::KeyPressed(key);
    if (key.isNull() || EventMode() == drill_run::emEnd || DrillRightKey.isNull())
        return;
    const QChar expected = DrillRightKey;
    typing_data::TDifficultKeys& keys = workspace().difficultKeys.active();
    if (drill_run::keyMatchesExpected(key, expected, ForceEnter)) {
        // A matching key is replaced by the expected one, so the word follower and the canvas see
        // the model's character. ForceEnter takes part in the match.
        key = expected;
        MyKeyboard->RemoveMarks();
        // The difficult-keys record counts a right press for the current key.
        keys.AddErrorInfo(VCurrentChar.unicode(), false);
        drill_run::followTypedWord(key, CurWord, Problems, analyzer());
        ViewCanvas->MoveNext();
        Fingers->SetFinger(-1);
        ShowKey(modelChar());
        setCompleted(GetCompleted());
        // A null next character after moving on means the model is done.
        if (modelChar().isNull())
            TextFinished();
        tellShown();
        return;
    }
    // Every wrong key counts: the learner hears and is charged for each.
    playSound(kErrorSound);
    ++Problems;
    ErrorsMade = true;
    MyKeyboard->MarkKeys(QString(expected), QString(key), QString(), 0);
    markFingerOf(VCurrentChar);
    keys.AddErrorInfo(VCurrentChar.unicode(), true);
    tellShown();
}

void TCustomKeybTextEvent::TextFinished()
{
    setCompleted(100);
    // RepeatText starts the same text again from its beginning; otherwise the timer is stopped.
    if (RepeatText) {
        ViewCanvas->SetText(Text, 0);
        ShowKey(modelChar());
    } else {
        TimerStop();
    }
}

void TCustomKeybTextEvent::prepareDeadKey()
{
    if (MyKeyboard && !MyKeyboard->deadKeyPressRequired && !VCurrentChar.isNull())
        MyKeyboard->MarkKeys(QString(VCurrentChar), QString(), QString(), 0);
}

// 0 without a canvas.
int TCustomKeybTextEvent::GetCompleted() const { return ViewCanvas ? ViewCanvas->GetCompleted() : 0; }

QString TCustomKeybTextEvent::shownLine() const
{
    return QStringLiteral("text ") + TCustomKeyboardEvent::shownLine()
           + QStringLiteral(" problems %1 completed %2").arg(Problems).arg(Completed());
}

void TKeybRowEvent::Load()
{
    TCustomKeybTextEvent::Load();
    // Two rows at 20 points, 520 by 65, from where the text stopped. The page below starts at 39 +
    // 65 - 1 + 1 + 4 = 108.
    placeModel(QRect(kWideModelLeft, kWideModelTop, 520, 65), 20, Text, TextPointer);
}

void TKeybSentenceEvent::Load()
{
    TCustomKeybTextEvent::Load();
    // Three rows, 515 by 75, at 20 points with large fonts and 16 otherwise. The page below starts
    // at 39 + 75 - 1 + 1 + 4 = 118.
    placeModel(QRect(kWideModelLeft, kWideModelTop, 515, 75), largeFonts() ? 20 : 16, Text, TextPointer);
}

} // namespace drill_engine
