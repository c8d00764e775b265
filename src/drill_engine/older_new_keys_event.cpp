/*
 * Runs the NEWKEYS drill: the drill text is read group by group into a KeyGroupRun, whose keys are
 * painted as key pictures on a label while the learner types them. Load places the label and the
 * finger line, reads the repetition targets and starts the first group. Each key goes through
 * KeyPressed, which scores it and either moves on within the group or, through advance, counts a
 * pass and calls NextGroup. NextGroup restarts the same group or reads the next one, and stops the
 * timer once the text is used up.
 */
#include "drill_engine/older_new_keys_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/look.h"
#include "drill_engine/view_canvas.h"
#include "drill_run/drill_surface.h"
#include "drill_run/letter_groups.h"

#include "course_model/contents.h"
#include "settings/localize.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/keydata_ext.h"
#include "workspace/workspace.h"

#include <QPainter>

namespace drill_engine {

namespace {

constexpr int kErrorSound = 3;
constexpr int kAreaLeft = 120, kAreaTop = 44, kAreaWidth = 260, kAreaHeight = 35;
constexpr int kFingerLblGap = 4, kFingerLblHeight = 22, kGap = 4;
// Key pictures 40 pixels apart; the row finish key is wider.
constexpr int kKeyStep = 40, kKeyHeight = 34, kKeyWidth = 32, kFinishKeyWidth = 90;
// Text numbers of the finish key's caption, Enter or Space, looked up through texts().
constexpr int kTextEnter = 149, kTextSpace = 150;
// The finger marked at the end, when Enter is the key shown.
constexpr int kRightLittleFinger = 8;
// The drill line's fields: 5 the right repetitions wanted, 6 the most repetitions.
constexpr int kRepeatRightParam = 5, kMaxRepeatParam = 6;

const QChar kEnter = QLatin1Char('\r');

QString name(const char* n) { return QString::fromLatin1(n); }

// A field that is there and not empty.
bool given(const QStringList& list, int n) { return list.size() > n && !list.at(n).trimmed().isEmpty(); }

} // namespace

// The label has no parent here and is only placed in the book by Load; the destructor deletes it,
// and if the widget was already destroyed the QPointer is null and the delete does nothing.
TNewKeysEvent::TNewKeysEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomKeyboardEvent(view, context)
{
    DrawArea = new QLabel();
    DrawArea->setObjectName(QStringLiteral("DrawArea"));
}

TNewKeysEvent::~TNewKeysEvent() { delete DrawArea.data(); }

void TNewKeysEvent::Load()
{
    TCustomKeyboardEvent::Load();
    // The base class's canvas is hidden; this drill shows its group on DrawArea instead.
    ViewCanvas->hide();
    surface().setVisible(name("EventMsg"), false);
    DrawArea->resize(kAreaWidth, kAreaHeight);
    putInBook(DrawArea, kAreaLeft, kAreaTop);
    DrawArea->show();
    // The finger label is one key step wider than the area and sits just below it, at top 44 + 35
    // + 4 = 83.
    FingerLbl->resize(kAreaWidth + kKeyStep, kFingerLblHeight);
    putInBook(FingerLbl, kAreaLeft, kAreaTop + kAreaHeight + kFingerLblGap);
    FingerLbl->show();
    // A blank or missing field keeps the repetition targets as they were.
    if (given(ParamList, kRepeatRightParam))
        SetRepeatRight(drill_run::repeatRightParameter(ParamList.at(kRepeatRightParam)));
    if (given(ParamList, kMaxRepeatParam))
        MaxRepeat = drill_run::repeatLimitParameter(ParamList.at(kMaxRepeatParam));
    // A course loop count overrides both targets. With loops 3 a group must pass 3 times and may
    // be typed at most 3 times (capped by kMostRepeats). In this mode every pass counts as right
    // (see advance), so the correct counter's title is hidden.
    const int loops = context().course ? context().course->newkeysloops : 0;
    if (loops > 0) {
        SpecialRepeatMode = true;
        SetRepeatRight(loops);
        MaxRepeat = qBound(0, loops, drill_run::kMostRepeats);
        surface().setVisible(name("CorrectTitle"), false);
    }
    // The rest of the page starts below the finger label: 44 + 35 + 4 + 22 + 4 = 109.
    layOutPage(kAreaTop + kAreaHeight + kFingerLblGap + kFingerLblHeight + kGap);
    // 1-based, and reset so a reload starts the text from its beginning.
    CharIndex = 1;
    NextGroup();
}

void TNewKeysEvent::NextGroup()
{
    // The same group comes again only while the right count is short, the passes are under
    // MaxRepeat and a group exists; otherwise the next group is read.
    const bool reached = RightRepeats() >= RepeatRight();
    if (!reached && Repeats < MaxRepeat && !run_.isEmpty()) {
        run_.restart();
    } else {
        // Missed: the lamps go dark now. Reached: they go dark with their
        // timer, and the new group counts afresh.
        if (!reached)
            SetRightRepeats(0);
        else
            resetRightRepeats();
        // Progress is taken from CharIndex before it moves, so it counts the text up to the group
        // just finished.
        setCompleted(GetCompleted());
        // The group starting at CharIndex, and where the one after it starts.
        const drill_run::KeyGroupRead read = drill_run::readLetterGroup(Text, CharIndex, RowFinishChar);
        CharIndex = read.nextIndex;
        Repeats = 0;
        run_.start(read.group);
        // An empty group means the text is used up: the drill ends here unless it has already
        // ended, and no key is shown.
        if (run_.isEmpty()) {
            ErrorsMade = false;
            if (EventMode() != drill_run::emEnd)
                TimerStop();
            Redraw();
            return;
        }
    }
    ErrorsMade = false;
    Redraw();
    showCurrent();
}

void TNewKeysEvent::showCurrent()
{
    // Once the drill has ended or the group is typed through, Enter is the key to show.
    const QChar c = EventMode() == drill_run::emEnd || run_.finished() ? kEnter : run_.expected();
    ShowKey(c);
    // Without layout data no finger can be found, so the hand and the label are cleared.
    typing_data::TKeyDataExt* data = layout();
    if (!data) {
        FingerLbl->clear();
        Fingers->SetFinger(-1);
        return;
    }
    const QString key(c);
    int finger = data->GetFinger(key);
    const QString control = data->GetCtrlKey(key);
    // With a control key the label reads, for example, the control key's name, " + ", then the
    // finger's name.
    QString label = (control.isEmpty() ? QString() : control + QStringLiteral(" + ")) + data->FingerName(finger, texts());
    if (finger <= 0 && MyKeyboard && MyKeyboard->fingerDeadKey > 0) {
        // A character no key types alone starts with its dead key.
        finger = MyKeyboard->fingerDeadKey;
        label = MyKeyboard->ControlKeyDeadKeyLbl + data->FingerName(finger, texts());
        originaldeadkeyfinger = finger;
    }
    // When fingers are not taught the hand shows no finger (-1) and the label stays empty, but the
    // key itself is still shown.
    Fingers->SetFinger(fingersTaught ? finger : -1);
    FingerLbl->setText(fingersTaught ? label : QString());
}

void TNewKeysEvent::KeyPressed(QChar& key)
{
    // Set before the base handler runs, so it sees the key expected at this press.
    DrillRightKey = run_.expected();
    TCustomKeyboardEvent::KeyPressed(key);
    // A null key means the base class swallowed the press; after the end, or with no group or a
    // group typed through, the press is ignored.
    if (key.isNull() || EventMode() == drill_run::emEnd || run_.isEmpty() || run_.finished())
        return;
    const QChar expected = run_.expected();
    // Taken before press changes the run, and passed to advance as the error state of this key.
    const bool errorsHere = run_.errorsMade();
    typing_data::TDifficultKeys& keys = workspace().difficultKeys.active();
    const drill_run::KeyGroupRun::Press press = run_.press(key, ForceEnter);
    // A right key is replaced by the expected character for the caller. The statistics record a
    // correct hit, and marks left by an earlier wrong key are cleared.
    if (press == drill_run::KeyGroupRun::Press::Right) {
        key = expected;
        keys.AddErrorInfo(expected.unicode(), false);
        if (MyKeyboard)
            MyKeyboard->RemoveMarks();
        advance(errorsHere);
        ErrorsMade = false;
        tellShown();
        return;
    }
    // Only the first wrong press at a key sounds and counts as an error in the statistics; later
    // wrong presses only mark the keys again.
    if (press == drill_run::KeyGroupRun::Press::FirstWrong) {
        playSound(kErrorSound);
        keys.AddErrorInfo(expected.unicode(), true);
    }
    ErrorsMade = true;
    showIndicator(false);
    Redraw();
    if (MyKeyboard)
        MyKeyboard->MarkKeys(QString(expected), QString(key), QString(), 0);
    tellShown();
}

void TNewKeysEvent::advance(bool errorsAtLastKey)
{
    // Still inside the group: redraw with the next key highlighted.
    if (!run_.finished()) {
        Redraw();
        showCurrent();
        return;
    }
    ++Repeats;
    // A pass adds to the right count when no errors were recorded before its last press, or always
    // in the course loop mode.
    if (!errorsAtLastKey || SpecialRepeatMode) {
        SetRightRepeats(RightRepeats() + 1);
        showIndicator(true);
    }
    NextGroup();
}

void TNewKeysEvent::Redraw()
{
    // The picture is rebuilt whole each time and then set as the label's pixmap.
    QImage area(kAreaWidth, kAreaHeight, QImage::Format_ARGB32_Premultiplied);
    // The book's own colour: a dark book has darkened it.
    TBookFormEx* b = book();
    // Falls back to the default drill colour when there is no book.
    area.fill(b && b->Book ? b->Book->palette().color(QPalette::Window) : look::drillBackColor());
    const QString& sequence = run_.group();
    if (MyKeyboard && !sequence.isEmpty()) {
        QPainter p(&area);
        typing_data::TKeyDataExt* data = layout();
        // i is 1-based to match seqIndex. Key i is drawn at x = (i-1)*40, so four letters plus the
        // finish key span 4*40 + 90 = 250 of the 260 pixels.
        for (int i = 1; i <= sequence.size(); ++i) {
            const QChar c = sequence.at(i - 1);
            const bool last = i == sequence.size();
            const bool current = i == run_.seqIndex();
            // Letters show themselves; the last item is the finish key, captioned Enter or Space
            // from the texts.
            const QString caption = !last ? QString(c) : texts().T(c == kEnter ? kTextEnter : kTextSpace);
            // Only the current key gets its finger and the highlight mark.
            const int finger = current && data ? data->GetFinger(QString(c)) : 0;
            const typing_data::gui::TKeyMark mark = current ? typing_data::gui::kmHighlight : typing_data::gui::kmNone;
            const int width = last ? kFinishKeyWidth : kKeyWidth;
            p.drawImage((i - 1) * kKeyStep, 0,
                        MyKeyboard->GetKeyPic(caption, kKeyHeight, width, mark, true, last ? 8 : 16, finger));
        }
    }
    DrawArea->setPixmap(QPixmap::fromImage(area));
}

// At the end Enter is shown, the right little finger is marked if fingers are taught, and progress
// is forced to 100 whatever CharIndex says.
void TNewKeysEvent::TimerStop()
{
    TCustomKeyboardEvent::TimerStop();
    ShowKey(kEnter);
    if (fingersTaught)
        markFinger(kRightLittleFinger);
    setCompleted(100);
}

int TNewKeysEvent::GetCompleted() const
{
    // An empty text reports 0 instead of dividing by its size.
    return Text.isEmpty() ? 0 : drill_run::keyGroupCompleted(CharIndex, int(Text.size()));
}

QString TNewKeysEvent::shownLine() const
{
    QString group;
    for (QChar c : run_.group())
        group += c == u' ' || c == u'\r' ? shownKey(c) : QString(c);
    return QStringLiteral("group \"%1\" at %2 repeats %3 ").arg(group).arg(run_.seqIndex()).arg(Repeats)
           + TCustomKeyboardEvent::shownLine();
}

} // namespace drill_engine
