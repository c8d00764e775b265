#include "drill_engine/text_event.h"

#include "drill_engine/book_form.h"
#include "drill_engine/book_placement.h"
#include "drill_engine/event_view.h"
#include "drill_engine/look.h"
#include "drill_engine/traffic_light_lcd.h"
#include "drill_engine/typing_canvas.h"
#include "drill_engine/view_canvas.h"
#include "drill_engine/win_color.h"
#include "drill_run/exam_rules.h"
#include "drill_run/text_result.h"

#include "analyzer/typing_analyzer.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/result_item.h"
#include "typing_data/typed_text.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

namespace drill_engine {

namespace {

// $BBGGRR colours of the model area.
constexpr quint32 kModelDimColor = 0x306E54;
constexpr quint32 kModelActiveColor = 0xCA0034;
constexpr quint32 kModelActiveColorDark = 0x40A0E0;
constexpr quint32 kCursorBlue = 0xFF0000;
constexpr quint32 kCursorYellow = 0x00FFFF;
constexpr quint32 kTypedUnderlineColor = 0x694FE9;

constexpr int kModelLeft = 40, kModelTop = 30, kModelWidth = 500, kModelHeight = 230;
constexpr int kTypingGap = 20;
constexpr int kTextConsoleTop = 305;
constexpr int kErrorSound = 3;
// Keystroke gaps above this many interval units are pauses, not rhythm.
constexpr double kLongestRhythmGap = 5;
// One unit of the interval measure is 864 ms (a day's 100000th).
constexpr double kMsPerIntervalUnit = 864.0;

constexpr int kTextGreen = 266, kTextYellow = 267, kTextRed = 268;

const QChar kEnter = QLatin1Char('\r');
const QChar kSpace = QLatin1Char(' ');
const QChar kBackspace = QChar(8);

QString name(const char* n) { return QString::fromLatin1(n); }

bool policyOn(settings::TDynamicSettings* policy, const char* key)
{
    return policy && policy->GetSettingBo(QString::fromLatin1(key));
}

} // namespace

// ---------------------------------------------------------------------------
// TCustomTypingEvent

TCustomTypingEvent::TCustomTypingEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TTimedEvent(view, context), view_(view)
{
    ViewCanvas = new TViewCanvas();
    ViewCanvas->setObjectName(QStringLiteral("ViewCanvas"));
}

TCustomTypingEvent::~TCustomTypingEvent() { delete ViewCanvas.data(); }

TBookFormEx* TCustomTypingEvent::book() const { return view_.book(); }

bool TCustomTypingEvent::darkBook() const { return book() && book()->DarkMode(); }

void TCustomTypingEvent::putInBook(QWidget* widget, int left, int top) { putWidgetInBook(book(), widget, left, top); }

bool TCustomTypingEvent::largeFonts() const
{
    // "LargeFonts" is on unless the user switched it off.
    typing_data::TUser* user = learner();
    return !user || user->GetSettingSS(QStringLiteral("LargeFonts")).isEmpty()
           || user->GetSettingBo(QStringLiteral("LargeFonts"));
}

int TCustomTypingEvent::modelFontPixels() const { return look::pixelsOfPoints(largeFonts() ? 18 : 14); }

void TCustomTypingEvent::Load()
{
    TTimedEvent::Load();
    // The time budget is known only now (the runner sets it after creation).
    RepeatText = VDuration != 0;
    PauseWait = drill_run::kTypingPauseWait;
    ConsoleTop = kTextConsoleTop;
    QFont font = look::textFont(modelFontPixels());
    font.setFamilies({QStringLiteral("Georgia"), font.family()});
    font.setBold(false);
    ViewCanvas->setFont(font);
    ViewCanvas->resize(kModelWidth, kModelHeight);
    ViewCanvas->DimColor = kModelDimColor;
    ViewCanvas->ActiveColor = darkBook() ? kModelActiveColorDark : kModelActiveColor;
    ViewCanvas->CursorColor = darkBook() ? kCursorYellow : kCursorBlue;
    ViewCanvas->FontColor = ViewCanvas->ActiveColor;
    putInBook(ViewCanvas, kModelLeft, kModelTop);
    ViewCanvas->show();
    ViewCanvas->FontChanged();
    ViewCanvas->SetText(Text, TextPointer);
}

void TCustomTypingEvent::KeyPressed(QChar& key)
{
    if (EventMode() == drill_run::emPaused)
        TimerStart();
    KeyPressTime = tickNow();
    OldKeyPressTime = KeyPressTime;
    keySeen = true;
    TTimedEvent::KeyPressed(key);
    if (key.isNull())
        return;
    mapToLearnerLayout(key);
}

// ---------------------------------------------------------------------------
// TCustomTextEvent

TCustomTextEvent::TCustomTextEvent(TEventView& view, const drill_run::DrillRunContext& context)
    : TCustomTypingEvent(view, context), flow_(context.workspace.analyzer)
{
    ConsoleTop = kTextConsoleTop;
    TypingCanvas = new TTypingCanvas();
    TypingCanvas->setObjectName(QStringLiteral("TypingCanvas"));
    TrafficLight = new TTrafficLightLcd();
    TrafficLight->hide();
}

TCustomTextEvent::~TCustomTextEvent()
{
    delete TypingCanvas.data();
    delete TrafficLight.data();
}

void TCustomTextEvent::showDividerAboveTyping()
{
    // The console's divider stands upright between page and console; here it
    // lies across the page (already in the book with the console).
    const QRect typing = TypingCanvas->geometry();
    surface().setVisible(name("DividerLine"), true);
    surface().placeInBook(name("DividerLine"), typing.x(), typing.y() - 5);
    if (QWidget* divider = view().control(name("DividerLine")))
        divider->resize(typing.width(), 1);
}

void TCustomTextEvent::keepTypedText()
{
    TypedText = std::make_unique<typing_data::TTypedText>();
    flow_ = drill_run::TextWordFlow(analyzer(), TypedText.get());
}

std::unique_ptr<typing_data::TTypedText> TCustomTextEvent::takeTypedText() { return std::move(TypedText); }

void TCustomTextEvent::Load()
{
    TCustomTypingEvent::Load();
    ViewCanvas->setBar(brWordBar);
    analyzer().Reset();
    const QRect model(kModelLeft, kModelTop, ViewCanvas->width(), ViewCanvas->height());
    TypingCanvas->resize(model.width(), model.height());
    TypingCanvas->setEnabled(true);
    TypingCanvas->setColor(look::kDrillBackColor);
    QFont font = ViewCanvas->font();
    TypingCanvas->setFont(font);
    TypingCanvas->FontColor = look::kTextColor;
    TypingCanvas->UnderlineColor = kTypedUnderlineColor;
    putInBook(TypingCanvas, model.left(), model.bottom() + 1 + kTypingGap);
    // In the book a dark mode has given the area its own text colour; the
    // words are drawn in FontColor, so they take it over.
    if (darkBook())
        TypingCanvas->FontColor = toWinColor(TypingCanvas->palette().color(QPalette::WindowText));
    TypingCanvas->show();
    TypingCanvas->FontChanged();
    TypingCanvas->ClearText();
    TypingCanvas->setFocus();
    surface().setVisible(name("BottomShadingPic"), false);
    CheckMinCriteria = false;
    const bool rhythm = policyOn(policy(), "Rhythm");
    surface().setVisible(name("RhythmTitle"), rhythm);
    TrafficLight->resize(130, TrafficLight->height());
    TrafficLight->setCaptions(texts().T(kTextGreen), texts().T(kTextYellow), texts().T(kTextRed));
    if (rhythm) {
        putInBook(TrafficLight, 590, 280);
        TrafficLight->show();
    }
    surface().setVisible(name("EventMsg"), false);
}

void TCustomTextEvent::TimerStart()
{
    if (TypingCanvas)
        TypingCanvas->setEnabled(true);
    surface().setVisible(name("TypeHerePanel"), false);
    TCustomTypingEvent::TimerStart();
}

void TCustomTextEvent::TimerStop()
{
    if (TypingCanvas)
        TypingCanvas->setEnabled(false);
    TCustomTypingEvent::TimerStop();
}

void TCustomTextEvent::TextFinished() { SkipNextSample = true; }

int TCustomTextEvent::GetCompleted() const { return ViewCanvas ? ViewCanvas->GetCompleted() : 0; }

void TCustomTextEvent::takeInterval(double t)
{
    analyzer::TDeviationMeter& meter = analyzer().DeviationMeter;
    if (SkipNextSample) {
        SkipNextSample = false;
    } else if (t <= kLongestRhythmGap) {
        meter.AddSample(float(t));
        if (TrafficLight)
            TrafficLight->setState(meter.CurrentGrade());
    } else {
        // A pause: the live rhythm starts afresh, what the drill measured stays.
        meter.Restart();
    }
}

void TCustomTextEvent::KeyPressed(QChar& key)
{
    if (EventMode() == drill_run::emEnd)
        return;
    // The interval comes from the monotonic tick: a clock change on the
    // desktop must not give negative or hour-long gaps.
    double t = 0;
    if (keySeen) {
        const qint32 ms = qint32(tickNow() - OldKeyPressTime);
        if (ms >= 0) {
            t = ms / kMsPerIntervalUnit;
            takeInterval(t);
        }
    }
    TCustomTypingEvent::KeyPressed(key);
    if (key.isNull())
        return;

    analyzer::TypingAnalyzer& an = analyzer();
    const bool nothingTyped = an.word().GetCurrentWord().isEmpty();
    if (key == kBackspace) {
        // A refused Backspace never reaches the analyzer either: the typed
        // word is the analyzer's, and it must keep what the area shows.
        if (nothingTyped || policyOn(policy(), "Prevent_Backspace") || workspace().settings.PreventBackspace) {
            playSound(kErrorSound);
        } else {
            an.CharPressed(key, int(t * 1000), 1);
            TypingCanvas->DelChar();
        }
    } else if (an.CharPressed(key, int(t * 1000), 1)) {
        if (ForceEnter && key == kEnter) {
            if (!ViewCanvas->NextIsEnter() || nothingTyped)
                playSound(kErrorSound);
        } else if (ForceEnter && key == kSpace) {
            if (ViewCanvas->NextIsEnter())
                playSound(kErrorSound);
        }
        NextWord(key);
    } else {
        TypingCanvas->AddChar(key);
    }
    if (EventMode() == drill_run::emBegin)
        TimerStart();
}

void TCustomTextEvent::NextWord(QChar key)
{
    // The analyzer's word, not the typing area's: the area breaks long words
    // over two rows.
    const QString typed = analyzer().word().GetCurrentWord();
    drill_run::ModelWords model;
    model.current = ViewCanvas->WordText(0);
    model.next = ViewCanvas->WordText(1);
    model.afterNext = ViewCanvas->WordText(2);
    model.previous = ViewCanvas->WordText(-1);
    model.lineBreakAfterCurrent = ViewCanvas->NextIsEnter();
    const drill_run::WordOutcome outcome = flow_.accept(typed, model, key == kSpace, ForceEnter);
    ErrorsMade = ErrorsMade || flow_.ErrorsMade;
    for (int i = 0; i < outcome.modelMoves; ++i)
        ViewCanvas->MoveNext();
    TypingCanvas->NextWord(key == kEnter ? sprEnter : sprSpace,
                           outcome.match != drill_run::WordMatch::Nothing && outcome.marked ? wmUnderLineSolid
                                                                                           : wmNone);
    LastWord = ViewCanvas->WordText(1).isEmpty();
    if (ViewCanvas->ActiveWord >= ViewCanvas->WordList.size())
        TextFinished();
    if (EventMode() != drill_run::emEnd)
        setCompleted(GetCompleted());
}

namespace {

// The user's speed measure (characters or words per minute) for the tips.
class UserSpeedMeasure : public drill_run::SpeedMeasure {
public:
    explicit UserSpeedMeasure(typing_data::TUser& user) : user_(user) {}
    int convert(int cpm) const override { return user_.ConvertSpeedValue(cpm); }
    QString unit() const override { return user_.GetSpeedUnit(); }

private:
    typing_data::TUser& user_;
};

} // namespace

void TCustomTextEvent::Unload()
{
    const bool ended = EventMode() == drill_run::emEnd;
    TCustomTypingEvent::Unload();
    surface().setVisible(name("RhythmTitle"), false);
    if (ViewCanvas)
        TextPointer = ViewCanvas->ParagraphPointer();
    workspace().difficultKeys.active().CombineInfo();
    analyzer::TypingAnalyzer& an = analyzer();
    drill_run::fillTextResult(result(), an, workspace().settings.WpmWordLength);
    typing_data::TUser* user = learner();
    if (!user || !result().Started)
        return;
    const bool inLesson = result().IDFormat == QLatin1String("BKM") && result().Lesson > 0;
    if (CheckMinCriteria) {
        drill_run::ExamMinimums minimums;
        minimums.accuracy = MinAccuracy;
        minimums.netSpeed = MinNetSpeed;
        minimums.grossSpeed = MinSpeed;
        minimums.rhythm = MinRhythm;
        minimums.mustTypeAll = mustTypeAll;
        const int passed = drill_run::applyExamMinimums(result(), minimums, ended,
                                                        an.DeviationMeter.AverageDeviation(), UserSpeedMeasure(*user),
                                                        inLesson, texts());
        user->SetSetting(QStringLiteral("kvlms.exampassed"), passed);
    }
    if (inLesson && drill_run::reportsToLms(eventtype))
        drill_run::writeLmsValues(*user, result(), an.EfficiencyInfo.GetAccuracyDouble(result().ErrorFactor));
}

// ---------------------------------------------------------------------------
// TTextEvent, TTextEvent2

void TTextEvent::TextFinished()
{
    TCustomTextEvent::TextFinished();
    // The whole text is typed: the result is complete even when a time limit
    // starts the text again, as the line and paragraph drills count it. Only
    // the drill's stop marked it before, so an exam typed to its end and
    // left with Next was told it had not been.
    result().Completed = true;
    if (RepeatText)
        ViewCanvas->SetText(Text, 0);
    else
        TimerStop();
    setCompleted(100);
}

void TTextEvent2::Load()
{
    autoloop = true;
    ForceEnter = true;
    TTextEvent::Load();
    showDividerAboveTyping();
    TypingCanvas->setFont(ViewCanvas->font());
    TypingCanvas->FontChanged();
    surface().placeInBook(name("TypeHerePanel"), 150, 380);
    surface().setVisible(name("TypeHerePanel"), true);
    surface().bringToFront(name("TypeHerePanel"));   // on the typing area, not under it
}

} // namespace drill_engine
