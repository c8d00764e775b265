/*
 * Runs the key-introduction page. Load stacks three plain-text labels above the keyboard and hand,
 * builds the key series from parameter 4 (passing a callback for the learner's new keys), and
 * picks view or press mode from parameter 5. In view mode the page is complete at once, and Space
 * or Enter closes it. In press mode the whole series is one KeyGroupRun: describeNext writes the
 * instructions for the expected key, KeyPressed checks each key, and feedback shows praise or a
 * correction for a second through DelayTimer. Keys typed during that second are held and replayed
 * afterwards, and endPause_ waits a second before setting the close result.
 */
#include "drill_engine/intro_keys_event.h"

#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/view_canvas.h"

#include "platform/random.h"
#include "settings/localize.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/keydata_keyinfo.h"
#include "typing_data/result_item.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

namespace drill_engine {

namespace {

// Length of the feedback second and of the pause before closing; both delays measure it against
// tickNow.
constexpr int kFeedbackMs = 1000;
constexpr int kErrorSound = 3;
constexpr int kIntroClose = 3;
constexpr int kRightLittleFinger = 8;
constexpr int kTextLookAtKeyboard = 1711, kTextHoldDown = 1712, kTextWithYour = 1713, kTextPressTheKey = 1716,
              kTextDeadKey = 1714, kTextDeadKeyThen = 1715, kTextFirst = 1717, kTextThenPress = 1718, kTextThenWithYour = 1719, kTextWrongKey = 1723,
              kTextPress = 1725, kTextSpace = 150, kTextEnter = 164;

// The drill line's fields: 4 the keys, 5 "PRESS" for press mode.
constexpr int kKeysParam = 4, kModeParam = 5;

const QChar kEnter = QLatin1Char('\r');
const QChar kSpace = QLatin1Char(' ');

// Latin-1 object names for the drill surface, such as "EventMsg".
QString name(const char* n) { return QString::fromLatin1(n); }

// The label has no parent, so the event deletes it in its destructor. Its height fits two lines of
// the given size: 22 gives 22*2+8 = 52 pixels.
QLabel* introLabel(const char* objectName, int pixelSize, bool bold)
{
    auto* label = new QLabel();
    label->setObjectName(QString::fromLatin1(objectName));
    // The keys come from the drill line: never read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->resize(520, pixelSize * 2 + 8);
    QFont font = look::textFont(pixelSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

// DelayTimer first restores the texts and describes the next key, then replays the held keys, so a
// replayed key is answered against fresh instructions.
TIntroKeysEvent::TIntroKeysEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomKeyboardEvent2(view, context)
    , DelayTimer([this] { return tickNow(); }, kFeedbackMs, [this] {
        restoreTexts();
        releaseHeldKeys();
    })
    , endPause_([this] { return tickNow(); }, kFeedbackMs, [this] { surface().setCloseResult(kIntroClose); })
{
    IntroText = introLabel("IntroText", 22, true);
    IntroRow1 = introLabel("IntroRow1", 17, false);
    IntroRow2 = introLabel("IntroRow2", 17, false);
}

// Both delays stop before the labels go, so no callback writes to a deleted label. data() is null
// for a label already destroyed, and deleting null does nothing.
TIntroKeysEvent::~TIntroKeysEvent()
{
    DelayTimer.stop();
    endPause_.stop();
    delete IntroText.data();
    delete IntroRow1.data();
    delete IntroRow2.data();
}

void TIntroKeysEvent::Load()
{
    setShowTimer(false);
    autoloop = false;
    RowFinishChar = kSpace;
    fingersTaught = true;
    TCustomKeyboardEvent2::Load();
    // These are set after the base Load, so this page's values are the last written.
    ShowCurrentKey = false;
    ShowCurrentKeyIntroMode = true;
    delay = 0;
    ViewCanvas->hide();
    surface().setVisible(name("EventMsg"), false);
    // The three texts one under the other, each the height of two lines,
    // then the keyboard and the hand; the page has no instructions of its own.
    constexpr int kTextTop = 48;
    putInBook(IntroText, 40, kTextTop);
    putInBook(IntroRow1, 40, kTextTop + IntroText->height());
    putInBook(IntroRow2, 40, kTextTop + IntroText->height() + IntroRow1->height());
    // With sizes 22 and 17 the labels sit at tops 48, 100 and 142, and the page layout starts at
    // 142+42+4 = 188.
    layOutPage(kTextTop + IntroText->height() + IntroRow1->height() + IntroRow2->height() + 4);
    showInstructions(QString());
    IntroText->show();

    typing_data::TUser* user = learner();
    keyseries = drill_run::introKeySeries(ParamList.value(kKeysParam), ParamList.size() > kKeysParam, [user] {
        return user ? user->NewKeys(user->KeyLevelGoing()) : QString();
    });
    // The series uses the layout's replacement for ';', so the marked keys and the expected
    // characters match that layout.
    if (typing_data::TKeyDataExt* data = layout())
        if (!data->semicolonReplacement.isNull())
            keyseries.replace(QLatin1Char(';'), data->semicolonReplacement);
    MyKeyboard->MarkKeys(keyseries, QString(), QString(), 0);
    // A missing parameter 5 reads as empty, which gives view mode.
    pressMode = ParamList.value(kModeParam).trimmed().compare(QLatin1String("PRESS"), Qt::CaseInsensitive) == 0;

    if (!pressMode) {
        IntroText->setText(Text);
        IntroRow1->setText(texts().T(kTextLookAtKeyboard));
        IntroRow1->show();
        if (typing_data::TKeyDataExt* data = layout())
            Fingers->SetFingers(data->GetFingers(keyseries));
        // Nothing to type: the page is read, then closed with Space or Enter.
        setEventMode(drill_run::emEnd);
        result().Completed = true;
        return;
    }
    IntroRow1->setText(texts().T(kTextLookAtKeyboard));
    IntroRow1->show();
    IntroRow2->show();
    CharIndex = 1;
    // The whole series is one group, however long it is.
    run_.start(keyseries);
    // CharIndex points just past the series, because the whole series is one group: "asdf" gives
    // 5.
    CharIndex = int(keyseries.size()) + 1;
    describeNext();
}

// A null expected character means the run has nothing left, and the texts stay as they are.
// Otherwise one of three cases fills the labels: an accent key that must come first, a control key
// to hold down, or a plain key. The result is saved in grow1 to grow3.
void TIntroKeysEvent::describeNext()
{
    const auto T = [this](int n) { return texts().T(n); };
    const QChar c = run_.expected();
    if (c.isNull())
        return;
    ShowKey(c);
    typing_data::TKeyDataExt* data = layout();
    const QString key(c);
    const QString finger = data ? data->FingerName(data->GetFinger(key), texts()) : QString();
    const QString control = data ? data->GetCtrlKey(key) : QString();
    const QString controlText = control.isEmpty() ? QString()
                                                   : T(kTextHoldDown) + control + T(kTextWithYour)
                                                         + (data ? data->FingerName(data->GetControlKeyFinger(key), texts())
                                                                 : QString());
    // Enter and Space are shown by their names from the texts. Any other key is shown in quotes,
    // except the quote character, which is shown bare.
    const bool blank = c == kEnter || c == kSpace;
    const QString shown = blank ? T(c == kEnter ? kTextEnter : kTextSpace)
                                : (c == QLatin1Char('"') ? key : QLatin1Char('"') + key + QLatin1Char('"'));
    // A letter no key types is an accent key followed by its base letter:
    // marking it left the accent key in the keyboard's dead-key state.
    const typing_data::TKeyInfoExt* dead =
        MyKeyboard && MyKeyboard->deadKeyPressRequired ? MyKeyboard->deadKey() : nullptr;
    // The finger shown is the accent key's, so the general finger marking further down is skipped
    // in this case.
    if (dead) {
        const QString deadKey = MyKeyboard->ControlKeyDeadKeyLbl + dead->getCaption(0);
        IntroText->setText(T(kTextPress) + shown);
        IntroRow1->setText(T(kTextDeadKey) + deadKey + T(kTextDeadKeyThen) + MyKeyboard->deadKeyNextKey);
        IntroRow2->setText(T(kTextFirst) + deadKey + T(kTextWithYour) + (data ? data->FingerName(dead->Finger, texts()) : QString()));
        Fingers->SetFinger(dead->Finger);
    } else if (!controlText.isEmpty()) {
        IntroText->setText(blank ? T(kTextPressTheKey) + shown : T(kTextPress) + shown);
        IntroRow1->setText(T(kTextFirst) + controlText);
        IntroRow2->setText(T(kTextThenPress) + shown + T(kTextThenWithYour) + finger);
    } else {
        IntroText->setText((blank ? T(kTextPressTheKey) : T(kTextPress)) + shown + T(kTextWithYour) + finger);
        IntroRow1->clear();
        IntroRow2->clear();
    }
    if (data && !dead)
        Fingers->SetFingers(data->GetFingers(key));
    grow1 = IntroText->text();
    grow2 = IntroRow1->text();
    grow3 = IntroRow2->text();
}

// describeNext rewrites the saved texts whenever a key is still expected. When the run is finished
// it returns early, and the saved texts remain.
void TIntroKeysEvent::restoreTexts()
{
    IntroText->setText(grow1);
    IntroRow1->setText(grow2);
    IntroRow2->setText(grow3);
    describeNext();
}

// The labels show only this text until DelayTimer ends, and waiting() is true meanwhile.
void TIntroKeysEvent::feedback(const QString& text)
{
    IntroText->setText(text);
    IntroRow1->clear();
    IntroRow2->clear();
    DelayTimer.start(tickRuns());
}

// In view mode every key is consumed by nulling it. Only Space and Enter close the page.
void TIntroKeysEvent::KeyPressed(QChar& key)
{
    if (!pressMode) {
        if (key == kSpace || key == kEnter)
            surface().setCloseResult(kIntroClose);
        key = QChar();
        return;
    }
    if (waiting()) {
        // The feedback stays its second; the key is answered after it.
        heldKeys_.hold(key);
        key = QChar();
        return;
    }
    QChar expected;
    // With no answer from pressOnGroup, the key is left unconsumed and goes on.
    const std::optional<drill_run::KeyGroupRun::Press> press = pressOnGroup(run_, key, &expected);
    if (!press)
        return;
    if (*press == drill_run::KeyGroupRun::Press::Right) {
        MyKeyboard->RemoveMarks();
        // The praise text number comes from a random number.
        feedback(texts().T(drill_run::praiseTextNumber(workspace().services.random->random(100))));
        if (run_.finished())
            groupDone();
        return;
    }
    playSound(kErrorSound);
    // The expected key and the key pressed are both marked until the next right key removes the
    // marks.
    MyKeyboard->MarkKeys(QString(expected), QString(key), QString(), 0);
    feedback(texts().T(kTextWrongKey));
}

bool TIntroKeysEvent::waiting() const { return DelayTimer.active() || endPause_.active(); }

// The predicate stops the replay as soon as a replayed key starts a new feedback second; the
// remaining keys stay held.
void TIntroKeysEvent::releaseHeldKeys()
{
    heldKeys_.release([this] { return waiting(); }, [this](QChar& key) { KeyPressed(key); });
}

// Repeats always counts up, but the right repeats grow only for an error-free pass, or in
// SpecialRepeatMode. repeatKeyGroup decides whether the same series runs again.
void TIntroKeysEvent::groupDone()
{
    ++Repeats;
    if (!ErrorsMade || SpecialRepeatMode)
        SetRightRepeats(RightRepeats() + 1);
    if (drill_run::repeatKeyGroup(RightRepeats(), RepeatRight(), Repeats, MaxRepeat, !run_.isEmpty())) {
        run_.restart();
        return;
    }
    // The series was the only group: the introduction is over.
    run_.start(QString());
    DelayTimer.stop();
    MyKeyboard->RemoveMarks();
    result().Completed = true;
    setCompleted(100);
    endPause_.start(tickRuns());
}

void TIntroKeysEvent::pollDelays()
{
    // The base delays are polled first, then the feedback second, then the closing pause.
    TCustomKeyboardEvent2::pollDelays();
    DelayTimer.poll();
    endPause_.poll();
}

void TIntroKeysEvent::TimerStop()
{
    TCustomKeyboardEvent2::TimerStop();
    // At the end of the time the page points at Enter with the right little finger.
    ShowKey(kEnter);
    markFinger(kRightLittleFinger);
}

void TIntroKeysEvent::Unload()
{
    DelayTimer.stop();
    // Held keys are dropped, so none is replayed after the page has gone.
    heldKeys_.clear();
    endPause_.stop();
    TCustomKeyboardEvent2::Unload();
}

} // namespace drill_engine
