/*
 * Implements the timed drill base class. Execute creates a 100 ms QTimer whose timeout calls
 * FireTimer, and FireTimer runs Tick only while timerEnabled_ is set. KeyStroke records each key's
 * time and calls TimerStart from emBegin or emPaused. Tick pauses the drill after PauseWait idle
 * seconds, updates the countdown and calls TimerStop once the typing timer reaches VDuration.
 * TimerStop shows the goal result card or EventMsg, freezes the typing timer and lets Enter end
 * the drill. KeyPressed catches keys while a goal card is visible, and Unload writes the typing
 * time and the budget into the result.
 */
#include "drill_run/timed_event.h"

#include "drill_run/drill_surface.h"
#include "drill_run/drill_texts.h"
#include "drill_run/goal_levels.h"
#include "drill_run/goal_progress.h"
#include "drill_run/ticks.h"

#include "analyzer/typing_analyzer.h"
#include "course_model/contents.h"
#include "settings/dynamic_settings.h"
#include "settings/localize.h"
#include "typing_data/user.h"

#include <QTimer>
#include <algorithm>

namespace drill_run {

namespace {

constexpr int kTimerInterval = 100;   // ms
constexpr int kDrillEndSound = 2;
const QChar kEnter = QLatin1Char('\r');
const QChar kSpace = QLatin1Char(' ');

// Widget names are plain ASCII literals, so a Latin-1 conversion is enough.
QString name(const char* n) { return QString::fromLatin1(n); }

const QString kDoNotInterruptGoals = QStringLiteral("DoNotInterruptGoals");

// Kinds whose time budget cannot be paused by the learner.
bool pauseForbidden(const QString& kind)
{
    return kind == QLatin1String("TEST") || kind == QLatin1String("FINALTEST") || kind == QLatin1String("EXAM")
           || kind == QLatin1String("EXAM2");
}

} // namespace

TTimedEvent::TTimedEvent(DrillSurface& surface, const DrillRunContext& context) : TEvent(surface, context) {}

// Stops the timer and clears the flag while timer_ still exists.
TTimedEvent::~TTimedEvent() { setTimerEnabled(false); }

void TTimedEvent::CreateEvent(const QString& ParamString)
{
    TEvent::CreateEvent(ParamString);
    bool hide = false;
    // Without a policy the timer stays shown.
    if (policy())
        hide = policy()->GetSettingBo(QStringLiteral("HideTimer"));
    setShowTimer(!hide);
}

void TTimedEvent::setTimerEnabled(bool on)
{
    // The flag is stored even before Execute creates timer_, because FireTimer checks only the
    // flag; a harness can call FireTimer without a running QTimer.
    timerEnabled_ = on;
    if (!timer_)
        return;
    if (on)
        timer_->start();
    else
        timer_->stop();
}

void TTimedEvent::FireTimer()
{
    if (timerEnabled_)
        Tick();
}

void TTimedEvent::setShowTimer(bool show)
{
    // VShowTimer starts true, so showing an already visible timer does not touch the four
    // controls.
    if (show == VShowTimer)
        return;
    VShowTimer = show;
    for (const char* control : {"TimeLbl", "TimeGraph", "TimePanel", "TimeLabel"})
        surface().setVisible(name(control), show);
}

void TTimedEvent::setCompleted(int percent)
{
    VCompleted = percent;
    // Only drills without a time limit use the time label and gauge for completion, because Tick
    // owns them when there is a budget; for example, 40 gives "40 %" and a gauge at 40 of 100.
    if (VDuration == 0) {
        surface().setText(name("TimeLabel"), QString::number(percent) + QStringLiteral(" %"));
        surface().setGauge(name("TimeGraph"), 100, percent);
    }
}

void TTimedEvent::ShowTips(const QString& Tip1, int X1, int Y1, const QString& Tip2, int X2, int Y2)
{
    // The label sits 30 px right of and 3 px below its picture; an empty tip hides both and leaves
    // their position and text as they were.
    const auto show = [this](const QString& tip, int x, int y, const char* pic, const char* label) {
        surface().setVisible(name(pic), !tip.isEmpty());
        surface().setVisible(name(label), !tip.isEmpty());
        if (tip.isEmpty())
            return;
        surface().setPosition(name(pic), x, y);
        surface().setPosition(name(label), x + 30, y + 3);
        surface().setText(name(label), tip);
    };
    show(Tip1, X1, Y1, "TipPic1", "TipText1");
    show(Tip2, X2, Y2, "TipPic2", "TipText2");
}

bool TTimedEvent::resultCardShown() const { return surface().isVisible(name("GoalStatusMsg")); }
bool TTimedEvent::goalCardShown() const { return surface().isVisible(name("ViewGoalMsg")); }

void TTimedEvent::Load()
{
    if (const course_model::TContents* course = context().course)
        maxDurationDynamic = course->DynamicDurationMargin * 60;
    if (goals.dynamicduration) {
        // Example: VDuration 600 and margin 5 give MinDuration 600, VDuration 900 and duratstr "10
        // - 15". Integer division truncates, so a budget of 90 s shows as "1".
        goals.MinDuration = VDuration;
        VDuration += maxDurationDynamic;
        duratstr = QString::number(goals.MinDuration / 60) + QStringLiteral(" - ") + QString::number(VDuration / 60);
    } else {
        goals.MinDuration = VDuration;
        maxDurationDynamic = 0;
        duratstr = QString::number(VDuration / 60);
    }
    // The learner's setting is read here and again each time the result card is filled.
    if (typing_data::TUser* user = learner())
        DoNotInterruptGoals = user->GetSettingBo(kDoNotInterruptGoals);
    if (goals.dynamicduration)
        surface().setVisible(name("TimeGraph"), false);
    if (const course_model::TContents* course = context().course; course && course->hasAccuracygoals)
        surface().setItems(name("AccuracyGoalList"), goalListItems(course->accuracygoals, texts()));

    TEvent::Load();

    surface().useDrillBackground();
    surface().setHandleEnter(false);
    surface().placeInBook(name("EventMsg"), 50, 69);
    setCompleted(0);
    PauseWait = 0;
    KeyPressTime = 0;
    EventEndTime = 0;
    CurProgress = 0;
    // The goal panel is shown only with the goal system and a dynamic duration; otherwise the time
    // panel moves into its place.
    const bool goalPanel = goals.GoalSystem && goals.dynamicduration;
    surface().setVisible(name("GoalPanel"), goalPanel);
    if (!goalPanel)
        surface().moveToPlaceOf(name("TimePanel"), name("GoalPanel"));
    surface().moveContentsIntoBook(name("EventConsole"));
    surface().moveContentsIntoBook(name("DrillTipPanel"));
    // One tick right away fills the countdown before the first key. After Execute's reset, a 900 s
    // budget shows "15:00" because LastTimeLeft is -1.
    Tick();
}

void TTimedEvent::AfterLoad()
{
    TEvent::AfterLoad();
    if (!goals.GoalSystem)
        return;
    surface().setText(name("ViewGoal_Title"), texts().T(kTextGoalCardTitle));
    surface().setText(name("GoalStatus_Title"), texts().T(kTextGoalCardTitle));
    // The objective text is offset from kTextObjectiveBase; an objective of 0 or below shows "-".
    surface().setText(name("ViewGoal_Objective"),
                      Objective_ID > 0 ? texts().T(kTextObjectiveBase + Objective_ID) : QStringLiteral("-"));
    if (goals.dynamicduration) {
        // The "%s" in the flexible-minutes text becomes the range, such as "10 - 15".
        surface().setText(name("ViewGoal_Duration"), texts().T(kTextFlexibleMinutes).replace(QStringLiteral("%s"), duratstr));
    } else {
        surface().setVisible(name("ViewGoal_OptimizedPic"), false);
        surface().setText(name("ViewGoal_Duration"), duratstr + QLatin1Char(' ') + texts().T(kTextMinutes));
    }
    if (const course_model::TContents* course = context().course) {
        // The list size passed on is capped at kGoalLevels.
        const int count = int(std::min<qsizetype>(course->accuracygoals.size(), kGoalLevels));
        surface().setItemIndex(name("AccuracyGoalList"), goalItemOfLevel(CurGoalLevel, count));
    }
    surface().placeInBook(name("ViewGoalMsg"), 55, 37);
    surface().setVisible(name("ViewGoalMsg"), true);
}

void TTimedEvent::KeyStroke()
{
    // Tick measures idle time for the automatic pause from this moment.
    KeyPressTime = tickNow();
    // Keys in emRunning or emEnd do not restart the timer.
    if (EventMode() == emBegin || EventMode() == emPaused)
        TimerStart();
}

void TTimedEvent::TimerStart()
{
    // Empty tips hide both tip pictures and texts.
    ShowTips(QString(), 0, 0, QString(), 0, 0);
    surface().setVisible(name("PauseBtn"), VDuration > 0 && !pauseForbidden(eventtype));
    surface().setText(name("TimeLbl"), texts().T(kTextTime));
    analyzer().TypingTimer.Start();
    setTimerEnabled(true);
    surface().setVisible(name("EventMsg"), false);
    // The gauge is set at once instead of waiting for the first tick.
    if (VDuration > 0)
        surface().setGauge(name("TimeGraph"), VDuration, analyzer().TypingTimer.Seconds());
    setEventMode(emRunning);
}

void TTimedEvent::TimerPause()
{
    // The pause button is hidden while paused; TimerStart shows it again.
    surface().setVisible(name("PauseBtn"), false);
    analyzer().Pause();
    setTimerEnabled(false);
    setEventMode(emPaused);
}

void TTimedEvent::pauseWithNotice()
{
    surface().setText(name("TimeLbl"), texts().T(kTextTime) + texts().T(kTextPaused));
    TimerPause();
}

void TTimedEvent::Tick()
{
    // Idle seconds come from an unsigned difference, so a tick wrap does not break them. Example:
    // KeyPressTime 1000 and now 6500 give 5 s, which pauses when PauseWait is 5. A PauseWait of 0
    // turns this off.
    if (PauseWait > 0 && ticksBetween(KeyPressTime, tickNow()) / 1000 >= quint32(PauseWait))
        pauseWithNotice();
    const int seconds = analyzer().TypingTimer.Seconds();
    if (VDuration > 0) {
        surface().setGauge(name("TimeGraph"), VDuration, seconds);
        // Never below 0: after a suspend the typing time may jump past the budget.
        const int left = std::max(VDuration - seconds, 0);
        // The label is rewritten only when the whole second changes, about once every ten ticks.
        if (left != LastTimeLeft) {
            LastTimeLeft = left;
            // Example: 75 seconds left shows "01:15".
            surface().setText(name("TimeLabel"), QString::asprintf("%2.2d:%2.2d", left / 60, left % 60));
        }
        if (seconds >= VDuration) {
            TimerStop();
            setEventMode(emEnd);
        }
    } else {
        // Drills without a limit write this text on every tick.
        surface().setText(name("TimeLbl"), texts().T(kTextNoTimeLimit));
    }
}

int TTimedEvent::RecomputeProgress()
{
    const analyzer::TypingAnalyzer& a = analyzer();
    // An ErrorFactor of 0 or below counts as 1.
    const int errorFactor = result().ErrorFactor > 0 ? result().ErrorFactor : 1;
    GoalProgressInput in;
    in.grossSpeed = a.EfficiencyInfo.GetGrossSpeed();
    in.accuracy = a.EfficiencyInfo.GetAccuracy(errorFactor);
    in.seconds = a.TypingTimer.Seconds();
    in.goals = goals;
    in.duration = VDuration;
    in.notifyMargin = GoalNotifyMargin;
    // KeyPressed compares the stored CurProgress with 100 to decide on the early finish.
    CurProgress = GoalProgress(in);
    surface().setWidth(name("ProgressBarFullPic"), ProgressBarWidth(CurProgress));
    return CurProgress;
}

void TTimedEvent::fillGoalResultCard()
{
    RecomputeProgress();
    const analyzer::TypingAnalyzer& a = analyzer();
    const int errorFactor = result().ErrorFactor > 0 ? result().ErrorFactor : 1;
    // Below the accuracy goal, the title moves left to 10 and the picture is hidden. Otherwise the
    // completed title sits at 32 beside the picture, and its text depends on gross speed against
    // GoalSpeedMin.
    if (a.EfficiencyInfo.GetAccuracy(errorFactor) < goals.GoalAccu) {
        surface().setText(name("GoalStatus_Title"), texts().T(kTextGoalAccuracyTitle));
        surface().setLeft(name("GoalStatus_Title"), 10);
        surface().setVisible(name("GoalStatus_Pic"), false);
        surface().setText(name("GoalStatus_Text"), texts().T(kTextGoalAccuracyShort));
    } else {
        surface().setText(name("GoalStatus_Title"), texts().T(kTextGoalCompleted));
        surface().setLeft(name("GoalStatus_Title"), 32);
        surface().setVisible(name("GoalStatus_Pic"), true);
        surface().setText(name("GoalStatus_Text"), a.EfficiencyInfo.GetGrossSpeed() < goals.GoalSpeedMin
                                                             ? texts().T(kTextGoalSpeedShort)
                                                             : texts().T(kTextGoalReachedFast));
    }
    surface().setText(name("GoalStatus_ResultsBtn"), texts().T(kTextGoalResults));
    // The drill is over when this card is filled, so only the results button is offered.
    surface().setVisible(name("GoalStatus_ContinueBtn"), false);
    surface().setVisible(name("GoalStatus_Disable"), true);
    if (typing_data::TUser* user = learner())
        DoNotInterruptGoals = user->GetSettingBo(kDoNotInterruptGoals);
    surface().setChecked(name("GoalStatus_Disable"), DoNotInterruptGoals);
    surface().placeInBook(name("GoalStatusMsg"), 37, 55);
    surface().setVisible(name("GoalStatusMsg"), true);
}

void TTimedEvent::ShowTypingEndMessage()
{
    surface().setText(name("MsgLabel1"), texts().T(kTextTimeIsUp));
    surface().setText(name("MsgLabel2"), texts().T(kTextPressEnter));
    surface().setVisible(name("NextEventBtn"), true);
}

void TTimedEvent::TimerStop()
{
    surface().setVisible(name("PauseBtn"), false);
    SetEndMessage();
    if (goals.GoalSystem) {
        // A result card that is already visible, such as the early-finish card when time runs out,
        // is not refilled.
        if (!resultCardShown())
            fillGoalResultCard();
    } else {
        surface().bringToFront(name("EventMsg"));
        surface().setVisible(name("EventMsg"), true);
    }
    playSound(kDrillEndSound);
    setTimerEnabled(false);
    analyzer().TypingTimer.Pause();
    surface().setHandleEnter(true);   // Enter now ends the drill with code 1
    EventEndTime = tickNow();
    result().Completed = true;
    setEventMode(emEnd);
}

void TTimedEvent::showEarlyFinishCard()
{
    TimerPause();
    // Keeps KeyPressed from offering this card again in the same drill. GoalCardButtonClick later
    // stores only the checkbox value as the learner's setting.
    DoNotInterruptGoals = true;
    // The drill counts as completed even if the learner goes to the results now.
    result().Completed = true;
    surface().setVisible(name("GoalStatus_ContinueBtn"), true);
    surface().setVisible(name("GoalStatus_Disable"), true);
    surface().placeInBook(name("GoalStatusMsg"), 37, 55);
    surface().setVisible(name("GoalStatusMsg"), true);
}

void TTimedEvent::KeyPressed(QChar& key)
{
    // While the result card is up, every key is swallowed except a Space before the end. That
    // Space presses Continue and is then typed into the drill.
    if (resultCardShown()) {
        if (key == kSpace && EventMode() != emEnd) {
            GoalCardButtonClick(name("GoalStatus_ContinueBtn"));   // the Space goes on to the drill
        } else if (key == kEnter) {
            GoalCardButtonClick(name("GoalStatus_ResultsBtn"));
            key = QChar();
        } else {
            key = QChar();
        }
        return;
    }
    // The goal card pauses a running drill and swallows every key; Space or Enter also closes it.
    // The next key then resumes the timer through KeyStroke.
    if (goalCardShown()) {
        if (EventMode() == emRunning)
            TimerPause();
        if (key == kSpace || key == kEnter)
            surface().setVisible(name("ViewGoalMsg"), false);
        key = QChar();
        return;
    }
    // Progress is recomputed only on the keys that end a word or line.
    if (!goals.GoalSystem || (key != kEnter && key != kSpace))
        return;
    RecomputeProgress();
    if (!goals.dynamicduration || DoNotInterruptGoals)
        return;
    // Example: VDuration 900, 700 s typed and GoalNotifyMargin 60 leave 200 > 60. At 100 %
    // progress the card opens and the ending key is dropped.
    const int left = VDuration - analyzer().TypingTimer.Seconds();
    if (left > GoalNotifyMargin && CurProgress == 100) {
        showEarlyFinishCard();
        key = QChar();
    }
}

void TTimedEvent::GoalCardButtonClick(const QString& sender)
{
    if (sender == QLatin1String("GoalBeginBtn")) {
        surface().setVisible(name("ViewGoalMsg"), false);
        return;
    }
    if (typing_data::TUser* user = learner())
        user->SetSetting(kDoNotInterruptGoals, surface().isChecked(name("GoalStatus_Disable")));
    surface().setVisible(name("GoalStatusMsg"), false);
    // Continue only hides the card; the drill stays paused until the next keystroke calls
    // TimerStart through KeyStroke.
    if (sender != QLatin1String("GoalStatus_ContinueBtn"))
        surface().setCloseResult(kCloseNext);
}

void TTimedEvent::ButtonClick(const QString& sender)
{
    if (sender == QLatin1String("PauseBtn")) {
        pauseWithNotice();
        return;
    }
    if (sender == QLatin1String("GoalBeginBtn") || sender == QLatin1String("GoalStatus_ContinueBtn")
        || sender == QLatin1String("GoalStatus_ResultsBtn")) {
        GoalCardButtonClick(sender);
        return;
    }
    TEvent::ButtonClick(sender);
}

void TTimedEvent::CloseQuery(bool& ACancel)
{
    // Time does not run while the close is being asked. If the close is cancelled and the drill is
    // paused, the timer starts again.
    if (EventMode() == emRunning)
        TimerPause();
    TEvent::CloseQuery(ACancel);
    if (ACancel && EventMode() == emPaused)
        TimerStart();
}

void TTimedEvent::Unload()
{
    surface().setVisible(name("EventMsg"), false);
    TEvent::Unload();
    setTimerEnabled(false);
    result().DataFormat = QStringLiteral("TIME");
    result().TypingTime = analyzer().TypingTimer.Seconds();
    // FullTime is the budget after Load, so it includes any dynamic margin.
    result().FullTime = VDuration;
}

int TTimedEvent::Execute()
{
    analyzer().TypingTimer.Reset();
    // -1 forces the first Tick to write the countdown label.
    LastTimeLeft = -1;
    setEventMode(emBegin);
    timer_ = std::make_unique<QTimer>();
    timer_->setInterval(kTimerInterval);
    // The timer object is the connection's context, so the connection ends when timer_ is
    // destroyed.
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { FireTimer(); });
    // The timer is created stopped; the first keystroke starts it through TimerStart.
    setTimerEnabled(false);
    return TEvent::Execute();
}

} // namespace drill_run
