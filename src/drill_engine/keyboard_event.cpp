/*
 * The keyboard drills' behaviour, layered by class. TCustomTypingEvent2 prepares the model canvas,
 * records each keystroke in `keystroke` and the analyzer, and fills the result at unload.
 * TCustomKeyboardEvent2 adds the keyboard, hand and lamps from KeyboardDrillParts, lays out page
 * and console, routes the book's keys and registers itself as the current drill.
 * TCustomKeybTextEvent2 walks the model text one character at a time, moving on only on a matching
 * key and otherwise marking the expected and the wrong key. The order matters: CreateEvent creates
 * the parts, Load prepares and places them, the row and sentence Loads set the text, lay the page
 * out again below their canvas, then show instructions once the lamps' total is set.
 */
#include "drill_engine/keyboard_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/fingers.h"
#include "drill_engine/keyboard_drill_pictures.h"
#include "drill_engine/look.h"
#include "drill_engine/missed_lcd.h"
#include "drill_engine/remote_session.h"
#include "drill_engine/view_canvas.h"
#include "drill_engine/win_color.h"
#include "drill_run/key_groups.h"

#include "analyzer/typing_analyzer.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/result_item.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QLabel>
#include <utility>

namespace drill_engine {

namespace {

constexpr quint32 kModelFontColor = 0x54AF84;
constexpr quint32 kModelActiveColor = 0xCA0034;
// The model area's size at first load; the keyboard Load cuts its height to 85 and the row and
// sentence drills resize it again.
constexpr int kModelWidth = 500, kModelHeight = 250;
constexpr int kKeyboardConsoleTop = 140;
constexpr int kErrorSound = 3;
// The first line below the model text, where the keyboard may begin.
constexpr int kKeyboardTop = 190;
// Where the rows and sentence drills show their model text.
constexpr int kModelLeft = 35, kModelTop = 65, kModelGap = 4;
// A tip's text stands right of its picture and a little lower, as the timed
// drill shows it; tips follow each other with a gap.
constexpr int kTipTextIndent = 30, kTipTextDrop = 3, kTipGap = 12;
// The hint delay used when the learner has no WordDrillKeyboardDelay setting.
constexpr int kWordDrillDelay = 2500;
// Text ids of the rows and sentence instructions, looked up through texts().T.
constexpr int kTextTipRows = 1724, kTextTipSentences = 1710;

const QChar kEnter = QLatin1Char('\r');
const QChar kSpace = QLatin1Char(' ');

QString name(const char* n) { return QString::fromLatin1(n); }

// The drill line's fields by number: 1 the kind, 2 the minutes, 3 the text,
// 4 how lines end.
constexpr int kEnterParam = 4;

// QStringList::value gives an empty string past the end, so a missing field is simply unequal;
// case and surrounding spaces are ignored, so " enter " matches ENTER.
bool parameterIs(const QStringList& list, int n, const char* word)
{
    return list.value(n).trimmed().compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

TCustomKeyboardEvent2*& registered()
{
    // One slot for the running keyboard drill; returned by reference so the constructor and
    // destructor can set it.
    static TCustomKeyboardEvent2* drill = nullptr;
    return drill;
}

// A setting of the user in milliseconds, or the default when it is not there.
int userDelay(typing_data::TUser* user, const char* key, int fallback)
{
    // An absent or empty setting gives the fallback; a stored negative value is clamped, e.g. -500
    // gives 0.
    if (!user || user->GetSettingSS(QString::fromLatin1(key)).isEmpty())
        return fallback;
    return qMax(0, user->GetSettingIn(QString::fromLatin1(key)));
}

} // namespace

// ---------------------------------------------------------------------------
// TCustomTypingEvent2

TCustomTypingEvent2::TCustomTypingEvent2(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomTypingEvent(view, context)
{
}

// DrillRightKey is cleared before the base parses the parameters; autoloop and ForceEnter are
// assigned after it, so these values hold whatever the base set.
void TCustomTypingEvent2::CreateEvent(const QString& ParamString)
{
    DrillRightKey = QChar();
    TCustomTypingEvent::CreateEvent(ParamString);
    autoloop = true;
    ForceEnter = false;
}

// Each load starts with empty word buffers and a reset analyzer, so nothing carries over from an
// earlier run.
void TCustomTypingEvent2::Load()
{
    TCustomTypingEvent::Load();
    keystroke.wordbuffer.clear();
    keystroke.allw.clear();
    analyzer().Reset();
    PauseWait = drill_run::kTypingPauseWait;
    ViewCanvas->resize(kModelWidth, kModelHeight);
    ViewCanvas->FontColor = kModelFontColor;
    ViewCanvas->ActiveColor = kModelActiveColor;
    ViewCanvas->CursorColor = kModelActiveColor;
}

void TCustomTypingEvent2::KeyPressed(QChar& key)
{
    // Read before the base handles the key, so keystroke.take learns the mode the key arrived in,
    // not the one the base leaves.
    const bool ended = EventMode() == drill_run::emEnd;
    TCustomTypingEvent::KeyPressed(key);
    if (key.isNull())
        return;
    keystroke.take(key, DrillRightKey, ForceEnter, tickNow(), ended, analyzer());
}

void TCustomTypingEvent2::Unload()
{
    // Difficult-key info is combined first; TextPointer keeps the canvas's paragraph so the row
    // and sentence drills resume there on their next load; the result is filled last, from the
    // analyzer.
    workspace().difficultKeys.active().CombineInfo();
    TCustomTypingEvent::Unload();
    if (ViewCanvas)
        TextPointer = ViewCanvas->ParagraphPointer();
    drill_run::fillKeyboardResult(result(), analyzer(), workspace().settings.WpmWordLength, resultKind());
}

// ---------------------------------------------------------------------------
// TCustomKeyboardEvent2

TCustomKeyboardEvent2::TCustomKeyboardEvent2(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomTypingEvent2(view, context)
    , KeyboardDrillParts({surface(), texts(), [this] { return tickNow(); }, [this] { return timerEnabled(); },
                          [this] { return learnerLayout(); }})
{
    // Each new keyboard drill takes the slot, replacing any earlier one.
    registered() = this;
}

TCustomKeyboardEvent2::~TCustomKeyboardEvent2()
{
    // A later drill may have taken the place already.
    if (registered() == this)
        registered() = nullptr;
}

TCustomKeyboardEvent2* TCustomKeyboardEvent2::current() { return registered(); }

void TCustomKeyboardEvent2::CreateEvent(const QString& ParamString)
{
    TCustomTypingEvent2::CreateEvent(ParamString);
    // Field 4 equal to ENTER makes rows finish with Enter; otherwise with Space.
    ForceEnter = parameterIs(ParamList, kEnterParam, "ENTER");
    RowFinishChar = ForceEnter ? kEnter : kSpace;
    autoloop = true;
    deadKeyWasPressed = false;
    originaldeadkeyfinger = -1;
    ConsoleTop = kKeyboardConsoleTop;
    // The parts are created here so Load can prepare and place them.
    createParts(learnerLayout(), darkBook(), workspace().settings.DisableColorKeyboard);
    ShowCurrentKey = true;
    ShowCurrentKeyIntroMode = false;
}

void TCustomKeyboardEvent2::Load()
{
    surface().setVisible(name("TopShadingPic"), !RemoteDesktop() && !darkBook());
    TCustomTypingEvent2::Load();
    // ORing keeps a true ForceEnter and still honours an ENTER field, whatever the base Load left.
    ForceEnter = ForceEnter || parameterIs(ParamList, kEnterParam, "ENTER");
    RowFinishChar = ForceEnter ? kEnter : kSpace;

    prepareParts(darkBook(), RemoteDesktop(), CharsStudied);
    putInBook(RepeatLcd, 0, 0);   // placed with the instructions, once its lamps are counted
    // Counters restart each load; SetRightRepeats(0) leaves every lamp dark.
    SetRepeatRight(0);
    MaxRepeat = 0;
    Repeats = 0;
    SetRightRepeats(0);

    MyKeyboard->show();
    // A first placement; row and sentence drills lay out again below their resized canvas.
    layOutPage(kKeyboardTop);
    Fingers->show();

    ViewCanvas->resize(ViewCanvas->width(), 85);
    ViewCanvas->setBar(brCharBar);
    ViewCanvas->SetText(Text, 0);

    // Routed only once the parts exist; Unload clears them again.
    routeBookKeys(book());
}

void TCustomKeyboardEvent2::layOutPage(int top)
{
    // The keyboard is resized to the rectangle the layout gives, which may differ from its size
    // hint.
    const KeyboardPageLayout page = layOutKeyboardPage(top, Fingers->size(), MyKeyboard->sizeHint());
    putInBook(MyKeyboard, page.keyboard.left(), page.keyboard.top());
    MyKeyboard->resize(page.keyboard.size());
    putInBook(Fingers, page.hand.x(), page.hand.y());
}

void TCustomKeyboardEvent2::showInstructions(const QString& first, const QString& second)
{
    // The lamps' title shows only from a total of two, so SetRepeatRight must come before this
    // call.
    const KeyboardConsoleLayout column = layOutKeyboardConsole(RepeatRight() >= 2, RepeatLcd->size());
    putInBook(RepeatLcd, column.lamps.x(), column.lamps.y());
    if (QWidget* title = view().control(name("CorrectTitle")))
        putInBook(title, column.lampsTitle.x(), column.lampsTitle.y());
    // The texts and which of them show are the timed drill's; where they
    // stand is the column's. A tip is a picture with its text beside it.
    ShowTips(first, 0, 0, second, 0, 0);
    // Tip text wraps in the column width less the indent it stands at beside its picture.
    const int textWidth = column.instructions.width() - kTipTextIndent;
    int top = column.instructions.top();
    for (const auto& [pictureName, textName] : {std::pair{"TipPic1", "TipText1"}, std::pair{"TipPic2", "TipText2"}}) {
        QWidget* picture = view().control(name(pictureName));
        auto* text = qobject_cast<QLabel*>(view().control(name(textName)));
        // A tip with missing controls or hidden text takes no room, so the next tip moves up.
        if (!picture || !text || !surface().isVisible(name(textName)))
            continue;
        text->setWordWrap(true);
        text->resize(textWidth, text->heightForWidth(textWidth));
        putInBook(picture, column.instructions.left(), top);
        putInBook(text, column.instructions.left() + kTipTextIndent, top + kTipTextDrop);
        // The next tip starts below the taller of picture and dropped text, plus the gap; e.g.
        // picture 24, text 40: top grows by max(24, 3 + 40) + 12 = 55.
        top += qMax(picture->height(), kTipTextDrop + text->height()) + kTipGap;
    }
}

void TCustomKeyboardEvent2::ShowKey(QChar key)
{
    // Set even without a keyboard, since the text drill's error path reads VCurrentChar.
    VCurrentChar = key;
    if (!MyKeyboard)
        return;
    if (ShowCurrentKey)
        MyKeyboard->MarkKeys(QString(), QString(), QString(key), delay);
    else if (ShowCurrentKeyIntroMode)
        MyKeyboard->MarkKeys(QString(key), QString(), QString(), 0);
}

void TCustomKeyboardEvent2::markFingersOf(QChar c)
{
    typing_data::TKeyDataExt* data = layout();
    // The hand is cleared when this drill teaches no fingers, there is no layout, or no character
    // is next, e.g. past the text's end.
    if (!fingersTaught || !data || c.isNull()) {
        Fingers->SetFinger(-1);
        return;
    }
    Fingers->SetFingers(data->GetFingers(QString(c)));
}

std::optional<drill_run::KeyGroupRun::Press> TCustomKeyboardEvent2::pressOnGroup(drill_run::KeyGroupRun& group,
                                                                                 QChar& key, QChar* expected)
{
    // Set first so the keystroke record sees the group's expected character; the qualified call
    // runs this class's handling, skipping any derived override.
    DrillRightKey = group.expected();
    TCustomKeyboardEvent2::KeyPressed(key);
    // No press when the key was consumed, the drill has ended or the group has nothing left.
    if (key.isNull() || EventMode() == drill_run::emEnd || group.isEmpty() || group.finished())
        return std::nullopt;
    *expected = group.expected();
    const drill_run::KeyGroupRun::Press press = group.press(key, ForceEnter);
    typing_data::TDifficultKeys& keys = workspace().difficultKeys.active();
    // Only the first wrong press on a key counts as an error; later misses just keep ErrorsMade
    // set.
    if (press == drill_run::KeyGroupRun::Press::Right) {
        keys.AddErrorInfo(expected->unicode(), false);
        ErrorsMade = false;
    } else {
        if (press == drill_run::KeyGroupRun::Press::FirstWrong)
            keys.AddErrorInfo(expected->unicode(), true);
        ErrorsMade = true;
    }
    return press;
}

void TCustomKeyboardEvent2::KeyPressed(QChar& key)
{
    TCustomTypingEvent2::KeyPressed(key);
    if (key.isNull())
        return;
    // A key that gets through fires pending part waits now, so full lamps go dark at once rather
    // than a second later.
    firePartDelaysNow();
    if (EventMode() == drill_run::emEnd)
        return;
    if (EventMode() == drill_run::emBegin)
        TimerStart();
    keyReachedDrill(key);
}

void TCustomKeyboardEvent2::Tick()
{
    TCustomTypingEvent2::Tick();
    // pollDelays is virtual so a derived drill can check its own waits on the same tick.
    pollDelays();
}

void TCustomKeyboardEvent2::pollDelays() { pollPartDelays(); }

void TCustomKeyboardEvent2::Unload()
{
    // Part timers stop before anything is torn down; book keys are cleared after the base unload.
    stopPartDelays();
    surface().setVisible(name("CorrectTitle"), false);
    TCustomTypingEvent2::Unload();
    clearBookKeys(book());
}

// ---------------------------------------------------------------------------
// TCustomKeybTextEvent2

QChar TCustomKeybTextEvent2::modelChar() const
{
    const QString next = ViewCanvas ? ViewCanvas->ActiveString() : QString();
    return next.isEmpty() ? QChar() : next.at(0);
}

void TCustomKeybTextEvent2::showNext()
{
    QChar next = modelChar();
    // Rows of keys show Enter as Space: their Enter label is blank.
    if (next == kEnter && ViewCanvas->EnterLabel == QLatin1String("  "))
        next = kSpace;
    ShowKey(next);
    markFingersOf(next);
}

void TCustomKeybTextEvent2::Load()
{
    ShowCurrentKey = true;
    TCustomKeyboardEvent2::Load();
    SetRepeatRight(0);
    MaxRepeat = 1;
    Problems = 0;
    surface().setVisible(name("EventMsg"), false);
    delay = userDelay(learner(), "WordDrillKeyboardDelay", kWordDrillDelay);
}

void TCustomKeybTextEvent2::KeyPressed(QChar& key)
{
    // Set before the base handling so the keystroke record sees it; a null value means the text is
    // finished and keys change nothing.
    DrillRightKey = modelChar();
    TCustomKeyboardEvent2::KeyPressed(key);
    if (key.isNull() || EventMode() == drill_run::emEnd || DrillRightKey.isNull())
        return;
    const QChar expected = DrillRightKey;
    typing_data::TDifficultKeys& keys = workspace().difficultKeys.active();
    // The key is replaced by the expected character, so followTypedWord gets the model's character
    // even where another key was accepted.
    if (drill_run::keyMatchesExpected(key, expected, ForceEnter)) {
        key = expected;
        ErrorsMade = false;
        MyKeyboard->RemoveMarks();
        keys.AddErrorInfo(VCurrentChar.unicode(), false);
        drill_run::followTypedWord(key, CurWord, Problems, analyzer());
        ViewCanvas->MoveNext();
        showNext();
        setCompleted(ViewCanvas->GetCompleted());
        // An empty model after moving on means the last character was just typed.
        if (modelChar().isNull())
            TextFinished();
        return;
    }
    ViewCanvas->DrawErrornow();
    // Only the first miss at a position sounds, counts a problem and records an error; repeated
    // misses add nothing.
    if (!ErrorsMade) {
        playSound(kErrorSound);
        ++Problems;
        analyzer().EfficiencyInfo.WordErrors += 1;
        keys.AddErrorInfo(VCurrentChar.unicode(), true);
    }
    // Rows show Enter as Space (see showNext), so the Space key is marked there instead of Enter.
    const bool enterAsSpace = expected == kEnter && VCurrentChar == kSpace;
    const QChar shown = enterAsSpace ? kSpace : expected;
    MyKeyboard->MarkKeys(QString(shown), QString(key), QString(), 0);
    markFingersOf(shown);
    ErrorsMade = true;
}

void TCustomKeybTextEvent2::TextFinished()
{
    setCompleted(100);
    // A repeating text restarts from its beginning with the first key shown; otherwise the timer
    // stops at 100%.
    if (RepeatText) {
        ViewCanvas->SetText(Text, 0);
        showNext();
    } else {
        TimerStop();
    }
}

void TKeybRowEvent2::Load()
{
    fingersTaught = true;
    TCustomKeybTextEvent2::Load();
    QFont font = ViewCanvas->font();
    font.setPixelSize(look::pixelsOfPoints(34));
    font.setBold(false);
    ViewCanvas->setFont(font);
    ViewCanvas->resize(530, 120);
    putInBook(ViewCanvas, kModelLeft, kModelTop);
    // showNext tests for this blank label to show Enter as Space.
    ViewCanvas->EnterLabel = QStringLiteral("  ");
    ViewCanvas->extraspacebetweenwords = 20;
    ViewCanvas->FontChanged();
    ViewCanvas->SetText(Text, TextPointer);
    showNext();
    // The keyboard goes below the canvas: 65 + 120 + 4 = 189.
    layOutPage(kModelTop + ViewCanvas->height() + kModelGap);
    showInstructions(texts().T(kTextTipRows));
}

void TKeybSentenceEvent2::Load()
{
    fingersTaught = true;
    TCustomKeybTextEvent2::Load();
    QFont font = ViewCanvas->font();
    font.setPixelSize(look::pixelsOfPoints(26));
    font.setBold(false);
    ViewCanvas->setFont(font);
    ViewCanvas->resize(535, 90);
    putInBook(ViewCanvas, kModelLeft, kModelTop);
    // Sentences end lines with Enter unless field 4 says NOENTER, overriding the ENTER test made
    // earlier.
    ForceEnter = !parameterIs(ParamList, kEnterParam, "NOENTER");
    RowFinishChar = ForceEnter ? kEnter : kSpace;
    ViewCanvas->EnterLabel = QStringLiteral("«");
    ViewCanvas->FontChanged();
    ViewCanvas->SetText(Text, TextPointer);
    showNext();
    // Here the keyboard starts at 65 + 90 + 4 = 159.
    layOutPage(kModelTop + ViewCanvas->height() + kModelGap);
    showInstructions(texts().T(kTextTipSentences));
}

} // namespace drill_engine
