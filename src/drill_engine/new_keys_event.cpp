/*
 * Runs the KEY2 drill. Load reads the repetition targets and the keyboard delay, and NextGroup
 * takes the first key group from Text. Each key goes through KeyPressed into run_. A finished
 * group counts a repetition and starts the group pause, whose end calls NextGroup and then replays
 * the keys held meanwhile. NextGroup either repeats the group or reads the next one from
 * CharIndex, and it stops the timer when no group is left. Redraw paints the group's key pictures
 * and group marks into DrawArea after each change.
 */
#include "drill_engine/new_keys_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/event_view.h"
#include "drill_engine/keyboard_drill_pictures.h"
#include "drill_engine/look.h"
#include "drill_engine/view_canvas.h"

#include "analyzer/typing_analyzer.h"
#include "settings/localize.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"

#include <QPainter>

namespace drill_engine {

namespace {

// The pause between a finished group and the next; keys typed during it are held.
constexpr int kGroupPauseMs = 400;
// Used as delay when the learner has no NewKeysKeyboardDelay setting, or when there is no learner.
constexpr int kNewKeysDelay = 1800;
constexpr int kErrorSound = 3;
// The groups at the top of the page, the finger label under them, then the
// keyboard; the instructions stand in the console column.
constexpr int kAreaLeft = 40, kAreaTop = 65, kAreaWidth = 521, kAreaHeight = 80;
constexpr int kFingerLblHeight = 22, kGap = 4;
// Key pictures 40 pixels apart, two groups to a row.
constexpr int kKeyStep = 40, kKeySize = 36, kRowHeight = 40, kMarkWidth = 16, kGroupGap = 12;
constexpr int kTextTip1 = 1708, kTextTip2 = 1709;
constexpr int kTextSpace = 150, kTextEnter = 164;
constexpr int kRightLittleFinger = 8;

const QChar kEnter = QLatin1Char('\r');
const QChar kSpace = QLatin1Char(' ');

QString name(const char* n) { return QString::fromLatin1(n); }

// The drill line's fields: 5 the right repetitions wanted, 6 the most
// repetitions (or "NOSEMI").
constexpr int kRepeatRightParam = 5, kMaxRepeatParam = 6;

} // namespace

TNewKeysEvent2::TNewKeysEvent2(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomKeyboardEvent2(view, context)
    , groupPause_([this] { return tickNow(); }, kGroupPauseMs, [this] {
        // When the pause runs out, the next group is set up first and the held keys are replayed
        // after, so they land in the new group.
        NextGroup();
        releaseHeldKeys();
    })
{
    // DrawArea starts without a parent. Being a QPointer, it reads null if something else deleted
    // it, and deleting null does nothing.
    DrawArea = new QLabel();
    DrawArea->setObjectName(QStringLiteral("DrawArea"));
}

TNewKeysEvent2::~TNewKeysEvent2()
{
    // Stopped before DrawArea goes, because the pause's callback redraws into it.
    groupPause_.stop();
    delete DrawArea.data();
}

void TNewKeysEvent2::Load()
{
    // The layout may type the semicolon elsewhere; "NOSEMI" keeps the text as written.
    const QString sixth = ParamList.value(kMaxRepeatParam);
    // The replacement needs all three: no NOSEMI, a learner layout, and a non-null replacement
    // character. It happens before any group is read from Text.
    if (!drill_run::noSemicolonParameter(sixth))
        if (typing_data::TKeyDataExt* data = learnerLayout())
            if (!data->semicolonReplacement.isNull())
                Text.replace(QLatin1Char(';'), data->semicolonReplacement);
    TCustomKeyboardEvent2::Load();
    // The model canvas and the message are hidden; this drill shows its keys in DrawArea.
    ViewCanvas->hide();
    surface().setVisible(name("EventMsg"), false);
    DrawArea->resize(kAreaWidth, kAreaHeight);
    putInBook(DrawArea, kAreaLeft, kAreaTop);
    DrawArea->show();
    putInBook(FingerLbl, kAreaLeft, kAreaTop + kAreaHeight + kGap);
    FingerLbl->show();
    // A field missing from the drill line leaves RepeatRight or MaxRepeat as they were.
    if (ParamList.size() > kRepeatRightParam)
        SetRepeatRight(drill_run::repeatRightParameter(ParamList.at(kRepeatRightParam)));
    if (ParamList.size() > kMaxRepeatParam)
        MaxRepeat = drill_run::maxRepeatParameter(sixth);
    // NextGroup reads the first group from here.
    CharIndex = 1;
    delay = 0;
    NextGroup();
    if (typing_data::TUser* user = learner()) {
        const QString own = user->GetSettingSS(QStringLiteral("NewKeysKeyboardDelay"));
        // The setting is first read as a string, so an empty one gives the default 1800 rather
        // than 0. A negative number read becomes 0.
        delay = own.isEmpty() ? kNewKeysDelay : qMax(0, user->GetSettingIn(QStringLiteral("NewKeysKeyboardDelay")));
    } else {
        delay = kNewKeysDelay;
    }
    // The keyboard goes below the area, the finger label and two gaps: 65 + 80 + 4 + 22 + 4 = 175.
    layOutPage(kAreaTop + kAreaHeight + kGap + kFingerLblHeight + kGap);
    showInstructions(texts().T(kTextTip1), texts().T(kTextTip2));
}

void TNewKeysEvent2::NextGroup()
{
    // The last argument tells repeatKeyGroup whether a group is loaded at all. The first call from
    // Load has none, and the page then goes on to read a group.
    if (drill_run::repeatKeyGroup(RightRepeats(), RepeatRight(), Repeats, MaxRepeat, !run_.isEmpty())) {
        run_.restart();
        Redraw();
        showCurrent();
        return;
    }
    // Target missed: the lamps go dark now. Reached: they go dark with the
    // clear timer, and the count starts afresh for the new group.
    if (RightRepeats() < RepeatRight())
        SetRightRepeats(0);
    else
        resetRightRepeats();
    // Completion is taken from CharIndex before it moves on.
    setCompleted(drill_run::keyGroupCompleted(CharIndex, int(Text.size())));
    const drill_run::KeyGroupRead read = drill_run::readKeyGroup(Text, CharIndex, RowFinishChar);
    CharIndex = read.nextIndex;
    Repeats = 0;
    run_.start(read.group);
    // An empty group means Text is used up. The page is cleared, and the timer is stopped unless
    // the drill has already ended.
    if (run_.isEmpty()) {
        Redraw();
        if (EventMode() != drill_run::emEnd)
            TimerStop();
        return;
    }
    Redraw();
    showCurrent();
}

void TNewKeysEvent2::showCurrent()
{
    const QChar c = run_.expected();
    ShowKey(c);
    typing_data::TKeyDataExt* data = layout();
    // Without a layout or an expected key, no finger is marked and the label is empty.
    if (!data || c.isNull()) {
        Fingers->SetFinger(-1);
        FingerLbl->clear();
        return;
    }
    const QString key(c);
    // An accented letter no key types starts with its dead key's finger.
    const bool deadKey = MyKeyboard && MyKeyboard->deadKeyPressRequired && MyKeyboard->fingerDeadKey > 0;
    const int finger = deadKey ? MyKeyboard->fingerDeadKey : data->GetFinger(key);
    const QString control = data->GetCtrlKey(key);
    // A key with a control key reads as the control key, " + " and the finger's name.
    FingerLbl->setText((control.isEmpty() ? QString() : control + QStringLiteral(" + ")) + data->FingerName(finger, texts()));
    Fingers->SetFingers(data->GetFingers(key));
}

void TNewKeysEvent2::KeyPressed(QChar& key)
{
    if (groupPause_.active()) {
        // The pause is the drill's: the key is typed into the next group.
        heldKeys_.hold(key);
        // The null key leaves nothing for the caller to handle.
        key = QChar();
        return;
    }
    QChar expected;
    const std::optional<drill_run::KeyGroupRun::Press> press = pressOnGroup(run_, key, &expected);
    if (!press)
        return;
    if (*press == drill_run::KeyGroupRun::Press::Right) {
        if (MyKeyboard)
            MyKeyboard->RemoveMarks();
        advance();
        return;
    }
    // Only a first wrong press counts a word error and plays the sound. Every wrong press redraws
    // and marks the expected and the typed key.
    if (*press == drill_run::KeyGroupRun::Press::FirstWrong) {
        analyzer().EfficiencyInfo.WordErrors += 1;
        Redraw();
        playSound(kErrorSound);
    }
    Redraw();
    if (MyKeyboard)
        MyKeyboard->MarkKeys(QString(expected), QString(key), QString(), 0);
}

void TNewKeysEvent2::advance()
{
    // Inside the group, the next key is shown. At the group's end a repetition is counted, and it
    // counts as right only without errors, unless SpecialRepeatMode counts every pass.
    if (!run_.finished()) {
        Redraw();
        showCurrent();
        return;
    }
    ++Repeats;
    if (!ErrorsMade || SpecialRepeatMode)
        SetRightRepeats(RightRepeats() + 1);
    Redraw();
    // The next group comes when the pause runs out, through the callback set in the constructor.
    groupPause_.start(tickRuns());
}

void TNewKeysEvent2::releaseHeldKeys()
{
    // Held keys go back through KeyPressed, the same path as typed keys.
    heldKeys_.release([this] { return groupPause_.active(); }, [this](QChar& key) { KeyPressed(key); });
}

void TNewKeysEvent2::pollDelays()
{
    TCustomKeyboardEvent2::pollDelays();
    // The group pause advances only here, on the drill's polling.
    groupPause_.poll();
}

void TNewKeysEvent2::Redraw()
{
    QImage area(kAreaWidth, kAreaHeight, QImage::Format_ARGB32_Premultiplied);
    // The book's own colour: a dark book has darkened it.
    TBookFormEx* b = book();
    // Without a book the drill's standard back colour is used.
    area.fill(b && b->Book ? b->Book->palette().color(QPalette::Window) : look::drillBackColor());
    if (MyKeyboard && !run_.isEmpty()) {
        QPainter p(&area);
        const QString& sequence = run_.group();
        const drill_run::KeyGroupLayout places =
            drill_run::layoutKeyGroups(sequence, kKeyStep, kRowHeight, kMarkWidth, kGroupGap);
        typing_data::TKeyDataExt* data = layout();
        int group = 0;
        int groupStart = 1;
        // i is 1-based, as seqIndex and pressedWrong count.
        for (int i = 1; i <= sequence.size(); ++i) {
            const QChar c = sequence.at(i - 1);
            typing_data::gui::TKeyMark mark = typing_data::gui::kmNone;
            // Keys before the current one show whether they were pressed wrong. The current one is
            // highlighted, in red after an error, and later keys are plain.
            if (i < run_.seqIndex())
                mark = run_.pressedWrong(i) ? typing_data::gui::kmWasError : typing_data::gui::kmWasOk;
            else if (i == run_.seqIndex())
                mark = run_.errorsMade() ? typing_data::gui::kmHighlightRed : typing_data::gui::kmHighlight;
            const QString caption = c == kSpace   ? texts().T(kTextSpace)
                                    : c == kEnter ? texts().T(kTextEnter)
                                                  : QString(c);
            // Only the current key carries its finger; the others get 0.
            const int finger = i == run_.seqIndex() && data ? data->GetFinger(QString(c)) : 0;
            // A named caption such as Space is drawn at size 8, a single character at 16.
            const int size = caption.size() > 1 ? 8 : 16;
            const drill_run::KeyPlace place = places.keys.at(i - 1);
            p.drawImage(place.x, place.y, MyKeyboard->GetKeyPic(caption, kKeySize, kKeySize, mark, true, size, finger));
            // groupEnds holds the 1-based index of each group's last key. On reaching it,
            // groupMarkPicture gets true only when none of that group's keys was pressed wrong.
            if (group < places.groupEnds.size() && places.groupEnds.at(group) == i) {
                bool failed = false;
                for (int k = groupStart; k <= i; ++k)
                    failed = failed || run_.pressedWrong(k);
                const drill_run::KeyPlace at = places.marks.at(group);
                // The 16-pixel mark is centred on the 36-pixel key: (36 - 16) / 2 = 10 pixels
                // down.
                p.drawImage(at.x, at.y + (kKeySize - kMarkWidth) / 2, groupMarkPicture(!failed));
                ++group;
                groupStart = i + 1;
            }
        }
    }
    DrawArea->setPixmap(QPixmap::fromImage(area));
}

void TNewKeysEvent2::TimerStop()
{
    TCustomKeyboardEvent2::TimerStop();
    // At the end the keyboard points at Enter and the hand at the right little finger, and
    // completion shows 100.
    ShowKey(kEnter);
    markFinger(kRightLittleFinger);
    setCompleted(100);
}

void TNewKeysEvent2::Unload()
{
    // With the pause stopped and the held keys dropped, nothing replays into the unloaded drill.
    groupPause_.stop();
    heldKeys_.clear();
    TCustomKeyboardEvent2::Unload();
}

} // namespace drill_engine
