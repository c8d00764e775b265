/*
 * Runs the single-word drill: one word of the text at a time, shown large and typed letter by
 * letter, then closed with the row's finish character. Load reads the repeat parameters, sets up
 * the view and takes the first word. KeyPressed checks each key against expected() and records it
 * in the difficult-key statistics. After the finish character it counts a repeat and calls
 * NextWord. NextWord keeps the same word until the right repeats reach their target or the repeat
 * limit is hit, and an empty word ends the drill.
 */
#include "drill_engine/word_event.h"

#include "drill_engine/look.h"
#include "drill_engine/view_canvas.h"
#include "drill_engine/word_view_canvas.h"
#include "drill_run/drill_surface.h"
#include "drill_run/letter_groups.h"

#include "analyzer/typing_analyzer.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/difficult_keys.h"
#include "workspace/workspace.h"

namespace drill_engine {

namespace {

constexpr int kErrorSound = 3;
constexpr int kViewLeft = 35, kViewTop = 39, kViewWidth = 360, kViewHeight = 70;
constexpr int kGap = 4;
// Long words take a smaller font, so that they fit the view.
constexpr int kLongWord = 13, kLongWordPoints = 20, kWordPoints = 36;
constexpr int kRepeatRightParam = 5, kMaxRepeatParam = 6;
// $BBGGRR: the word to type in the model areas' dark-page orange, what is
// typed of it in light grey.
constexpr quint32 kDarkPageWordColor = 0x40A0E0;
constexpr quint32 kDarkPageTypedColor = 0xC0C0C0;

const QChar kEnter = QLatin1Char('\r');

QString name(const char* n) { return QString::fromLatin1(n); }

// Parameter n counts only when it is present and not just blanks; otherwise the defaults stay.
bool given(const QStringList& list, int n) { return list.size() > n && !list.at(n).trimmed().isEmpty(); }

} // namespace

TWordEvent::TWordEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomKeyboardEvent(view, context)
{
    WordView = new TWordViewCanvas();
    WordView->setObjectName(QStringLiteral("WordView"));
}

TWordEvent::~TWordEvent() { delete WordView.data(); }

void TWordEvent::Load()
{
    TCustomKeyboardEvent::Load();
    Problems = 0;
    ViewCanvas->hide();
    surface().setVisible(name("EventMsg"), false);
    if (given(ParamList, kRepeatRightParam))
        SetRepeatRight(drill_run::repeatRightParameter(ParamList.at(kRepeatRightParam)));
    if (given(ParamList, kMaxRepeatParam))
        MaxRepeat = drill_run::repeatLimitParameter(ParamList.at(kMaxRepeatParam));
    WordView->resize(kViewWidth, kViewHeight);
    WordView->setColor(look::kDrillBackColor);
    WordView->FinishChar = RowFinishChar;
    if (darkBook()) {
        WordView->ActiveColor = kDarkPageWordColor;
        WordView->FontColor = kDarkPageTypedColor;
    }
    QFont font = look::textFont(look::pixelsOfPoints(kWordPoints));
    font.setFamilies({QStringLiteral("Georgia"), font.family()});
    font.setBold(true);
    WordView->setFont(font);
    putInBook(WordView, kViewLeft, kViewTop);
    WordView->show();
    layOutPage(kViewTop + kViewHeight + kGap);
    TextPtr = 0;
    NextWord();
}

QChar TWordEvent::expected() const
{
    // Null when there is no word, or once the finish character has been typed.
    if (CurWord.isEmpty() || typed_ > CurWord.size())
        return {};
    // Example: for "cat", typed_ 0 to 2 gives c, a and t, 3 gives the finish character, and 4
    // gives null.
    return typed_ < CurWord.size() ? CurWord.at(typed_) : RowFinishChar;
}

void TWordEvent::NextWord()
{
    const bool reached = RightRepeats() >= RepeatRight();
    // The word also changes when the repeat limit is reached without enough right repeats, or when
    // there is no word yet, as on the first call.
    if (reached || Repeats >= MaxRepeat || CurWord.isEmpty()) {
        setCompleted(GetCompleted());
        if (!reached)
            SetRightRepeats(0);
        else
            resetRightRepeats();
        CurWord = drill_run::nextDrillWord(Text, TextPtr);
        Repeats = 0;
        // Words longer than 13 characters take 20 points instead of 36, so they fit the 360-pixel
        // view.
        WordFontSize = CurWord.size() > kLongWord ? kLongWordPoints : kWordPoints;
        QFont font = WordView->font();
        font.setPixelSize(look::pixelsOfPoints(WordFontSize));
        WordView->setFont(font);
        WordView->FontChanged();
    }
    ErrorsMade = false;
    typed_ = 0;
    // typed_ and ErrorsMade were reset above, so each repeat of the same word starts clean.
    WordView->setText(CurWord);
    // The word's own dark colours would vanish on a dark page.
    if (darkBook())
        WordView->WordList.first().Color = kDarkPageWordColor;
    if (CurWord.isEmpty()) {
        // No word is left (or the text had none): the drill is done.
        if (EventMode() != drill_run::emEnd)
            TimerStop();
        // An empty word sets the progress to 100 and shows Enter as the next key.
        setCompleted(100);
        ShowKey(kEnter);
        return;
    }
    ShowKey(expected());
}

void TWordEvent::KeyPressed(QChar& key)
{
    // The key expected is fixed before the base handler runs; a null key, the drill's end or no
    // expected key stops handling after it.
    DrillRightKey = expected();
    TCustomKeyboardEvent::KeyPressed(key);
    if (key.isNull() || EventMode() == drill_run::emEnd || DrillRightKey.isNull())
        return;
    const QChar want = DrillRightKey;
    typing_data::TDifficultKeys& keys = workspace().difficultKeys.active();
    if (drill_run::keyMatchesExpected(key, want, ForceEnter)) {
        // An accepted key is replaced by the expected character, so the caller sees that
        // character.
        key = want;
        if (MyKeyboard)
            MyKeyboard->RemoveMarks();
        Fingers->SetFinger(-1);
        keys.AddErrorInfo(want.unicode(), false);
        WordView->NextChar();
        ++typed_;
        // typed_ equal to the word's length means only the finish character remains; one more
        // means the word is complete.
        if (typed_ <= CurWord.size()) {
            ShowKey(expected());
        } else {
            ++Repeats;
            // Only a repeat typed with no error at all counts towards the right repeats.
            if (!ErrorsMade) {
                SetRightRepeats(RightRepeats() + 1);
                showIndicator(true);
            }
            // The word goes to the analyzer with 2 if any key of it was wrong, otherwise 0.
            analyzer().WordProblem(CurWord, ErrorsMade ? 2 : 0);
            NextWord();
        }
        tellShown();
        return;
    }
    playSound(kErrorSound);
    showIndicator(false);
    ErrorsMade = true;
    // Problems counts wrong keys over the whole drill and is reset only in Load.
    ++Problems;
    if (MyKeyboard)
        MyKeyboard->MarkKeys(QString(want), QString(key), QString(), 0);
    markFingerOf(want);
    keys.AddErrorInfo(want.unicode(), true);
    tellShown();
}

int TWordEvent::GetCompleted() const
{
    // Progress comes from the characters not yet taken: TextPtr against the text's length.
    return drill_run::completedFromRest(int(Text.size()) - TextPtr, int(Text.size()));
}

void TWordEvent::Unload()
{
    TCustomKeyboardEvent::Unload();
    delete WordView.data();
}

QString TWordEvent::shownLine() const
{
    return QStringLiteral("word \"%1\" size %2 at %3 repeats %4 ")
               .arg(CurWord)
               .arg(WordFontSize)
               .arg(typed_ + 1)
               .arg(Repeats)
           + TCustomKeyboardEvent::shownLine();
}

} // namespace drill_engine
