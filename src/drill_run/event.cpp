/*
 * Implements the logic every drill shares: setting up from the stored drill line, loading and
 * parsing the text, timing the run and choosing how the view closes. CreateEvent comes first; it
 * reads the policy margin, splits and resolves the parameter list and, through setUpGoals and
 * applyGoalLevel, turns the course's accuracy goals into the goal set. Load parses the text and
 * starts the timing, and Unload stores the rounded seconds into the result. ButtonClick turns a
 * button name into a close result, which CloseQuery may still hold back while exercises are
 * locked. All workspace access goes through the run context.
 */
#include "drill_run/event.h"

#include "drill_run/drill_surface.h"
#include "drill_run/drill_texts.h"
#include "drill_run/exercise_lock.h"
#include "drill_run/goal_levels.h"
#include "drill_run/ticks.h"

#include "course_model/contents.h"
#include "course_model/drill_text.h"
#include "course_model/revision_builder.h"
#include "course_model/event_loader.h"
#include "typing_data/keydata_ext.h"
#include "course_model/goal_references.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "settings/dynamic_settings.h"
#include "settings/localize.h"
#include "toolbox/sounds.h"
#include "typing_data/typed_text.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <algorithm>
#include <cmath>

namespace drill_run {

namespace {

// Positions of the goal parameters in the drill's parameter list.
constexpr int kGoalAccuParamPos = 10;
// The objective follows the accuracy parameter at 10 and the four speed goals at 11 to 14.
constexpr int kObjectivePos = 15;
constexpr int kTextParamPos = 3;

} // namespace

// The context is copied into the drill, but the surface is only referenced, so it must outlive the
// drill.
TEvent::TEvent(DrillSurface& surface, const DrillRunContext& context) : surface_(surface), context_(context) {}

TEvent::~TEvent() = default;

void TEvent::debugLog(const QString& line) const { context_.runLog(line); }

const settings::TLocalize& TEvent::texts() const { return workspace().texts; }
analyzer::TypingAnalyzer& TEvent::analyzer() const { return workspace().analyzer; }
typing_data::TUser* TEvent::learner() const { return workspace().learner.user.get(); }
typing_data::TKeyDataExt* TEvent::learnerLayout() const { return workspace().learner.keyData.get(); }
void TEvent::mapToLearnerLayout(QChar& key) const
{
    // Without a layout, or when the layout gives an empty string for the caption, the key stays as
    // it was; otherwise only the first character of the mapping is kept.
    if (typing_data::TKeyDataExt* layout = learnerLayout()) {
        const QString mapped = layout->CaptionToChar(QString(key));
        if (!mapped.isEmpty())
            key = mapped.at(0);
    }
}

settings::TDynamicSettings* TEvent::policy() const { return workspace().settings.PolicySettings.get(); }
quint32 TEvent::tickNow() const { return workspace().services.clock->tickCount(); }
void TEvent::playSound(int n) const { toolbox::PlaySoundNo(workspace().sounds, n); }

bool TEvent::exercisesLocked() const
{
    // The drill's own course id wins; while it is still empty, the context's course id is used.
    return drill_run::exercisesLocked(policy(), courseid.isEmpty() ? context_.courseId() : courseid);
}

void TEvent::CreateEvent(const QString& ParamString)
{
    replacesemicolon = QChar();
    courseid = context_.courseId();
    if (policy())
        GoalNotifyMargin = policy()->GetSettingIn(QStringLiteral("GoalNotifyMargin"));
    // A margin of 0, whether read from the policy or left over, falls back to 10; without a policy
    // the earlier value is kept.
    if (GoalNotifyMargin == 0)
        GoalNotifyMargin = 10;
    ParamList = course_model::eventParamList(ParamString);
    course_model::ResolveGoalReferences(ParamList, context_.course);
    // setUpGoals reads the goal parameters from the list after ResolveGoalReferences has run on
    // it.
    setUpGoals();
    autoloop = false;
    TextString.clear();
}

QStringList TEvent::courseGoals() const
{
    // An empty list here makes setUpGoals leave the goal system off.
    if (!context_.course || !context_.course->hasAccuracygoals)
        return {};
    return context_.course->accuracygoals;
}

void TEvent::setUpGoals()
{
    goals.GoalSystem = false;
    // With exactly 15 parameters the objective at position 15 is absent; value() then gives an
    // empty string and Objective_ID becomes 0. Trimmed text that is not a number also reads as 0.
    if (ParamList.size() <= 14 || courseGoals().isEmpty())
        return;
    GoalAccuParam = ParamList.value(kGoalAccuParamPos).trimmed().toInt();
    goals.GoalSpeedMin = ParamList.value(kGoalAccuParamPos + 1).trimmed().toInt();
    goals.GoalSpeedMed = ParamList.value(kGoalAccuParamPos + 2).trimmed().toInt();
    goals.GoalSpeedMax = ParamList.value(kGoalAccuParamPos + 3).trimmed().toInt();
    goals.GoalSpeedMed2 = ParamList.value(kGoalAccuParamPos + 4).trimmed().toInt();
    Objective_ID = ParamList.value(kObjectivePos).trimmed().toInt();
    typing_data::TUser* user = learner();
    // Without a learner, level 0 is passed on to goalAccuraciesFor.
    CurGoalLevel = user ? user->GetSettingIn(goalLevelKey(courseid)) : 0;
    applyGoalLevel();
}

void TEvent::applyGoalLevel()
{
    // The goal system stays on only when the level gives valid accuracies and at least one speed
    // goal is non-zero; all four speeds at 0 switch it off even with valid accuracies. When it is
    // off, the earlier accuracy fields are left unchanged.
    const bool anySpeed = goals.GoalSpeedMin != 0 || goals.GoalSpeedMed != 0 || goals.GoalSpeedMax != 0
                          || goals.GoalSpeedMed2 != 0;
    const GoalAccuracies accuracies = goalAccuraciesFor(courseGoals(), CurGoalLevel, GoalAccuParam);
    goals.GoalSystem = accuracies.valid && anySpeed;
    if (!goals.GoalSystem)
        return;
    FinalGoalAccu = accuracies.finalGoalAccu;
    goals.GoalAccu = accuracies.goalAccu;
    AccuLevel1 = accuracies.accuLevel1;
    AccuLevel2 = accuracies.accuLevel2;
    AccuLevel3 = accuracies.accuLevel3;
    goals.GoalAccuMax = accuracies.goalAccuMax;
}

void TEvent::GoalLevelChanged(int item)
{
    const QStringList levels = courseGoals();
    // The item is matched against at most kGoalLevels of the course's goals; level 0 means no
    // match, and the change is dropped.
    const int level = goalLevelOfItem(item, int(std::min<qsizetype>(levels.size(), kGoalLevels)));
    if (level == 0)
        return;
    // The choice is stored for the learner even in a drill without a goal system; only a goal
    // drill applies it at once.
    if (typing_data::TUser* user = learner())
        storeGoalLevel(*user, courseid, level);
    if (goals.GoalSystem) {
        CurGoalLevel = level;
        applyGoalLevel();
    }
}

void TEvent::SetEventText(const QString& source)
{
    course_model::DrillTextContext text;
    if (context_.course) {
        text.courseFolder = context_.course->courseFolder();
        text.noSemicolonReplacement = context_.course->nosemicolonReplacement;
    }
    text.layout = learnerLayout();
    text.autoloop = autoloop;
    course_model::ReviewContext review;
    // The review context lives in this stack frame, and text.review points at it only for the
    // SetEventText call below.
    if (context_.course) {
        review = course_model::reviewContextFor(*context_.course, workspace().learner, policy(), workspace().texts);
        text.review = &review;
        if (const typing_data::TUser* user = learner())
            text.keyLevel = user->KeyLevelGoing();
    }
    const course_model::DrillText parsed = course_model::SetEventText(source, ParamList, text);
    // A text the parser reports as absent leaves Text empty instead of keeping an older one.
    Text = parsed.present ? parsed.text : QString();
}

void TEvent::Load()
{
    surface_.prepareDrillBook();
    // A TextString set before Load wins over parameter 3.
    if (TextString.isEmpty() && ParamList.size() > kTextParamPos)
        TextString = ParamList[kTextParamPos];
    debugLog(QStringLiteral("SetEventText(MyStr)") + TextString);
    SetEventText(TextString);
    // The result's wall-clock date and the tick count used by TimeStudied are both taken from the
    // workspace's clock.
    result_.DateTime = workspace().services.clock->now();
    vEventMode = emBegin;
    BeginTime = tickNow();
    surface_.setVisible(QStringLiteral("TopShadingPic"), false);
    surface_.setVisible(QStringLiteral("DividerLine"), false);
}

// Duration is taken at unload, so time the view stays open after the drill ends still counts.
void TEvent::Unload() { result_.Duration = TimeStudied(); }

int TEvent::TimeStudied() const
{
    // ticksBetween spans the tick wrap; for example 1499 ms gives 1 s and 2600 ms gives 3 s.
    return int(std::nearbyint(ticksBetween(BeginTime, tickNow()) / 1000.0));
}

int TEvent::Execute() { return surface_.showModal(); }

// The base drill keeps no typed text, so the runner has nothing to write.
std::unique_ptr<typing_data::TTypedText> TEvent::takeTypedText() { return nullptr; }

void TEvent::ButtonClick(const QString& sender)
{
    // Starting from the current close result means buttons not named below, such as PauseBtn,
    // leave it unchanged.
    int code = surface_.closeResult();
    if (sender == QLatin1String("NextBtn") || sender == QLatin1String("OKBtn") || sender == QLatin1String("MessageNextBtn")
        || sender == QLatin1String("NextEventBtn"))
        code = kCloseFinished;
    else if (sender == QLatin1String("CancelBtn") || sender == QLatin1String("MessageCancelBtn")
             || sender == QLatin1String("CancelEventBtn"))
        code = kCloseCancelled;

    if (code == kCloseFinished && goals.GoalSystem && surface_.isVisible(QStringLiteral("ViewGoalMsg"))) {
        // Next on the goal card starts the drill instead of leaving it.
        surface_.setVisible(QStringLiteral("ViewGoalMsg"), false);
        code = kCloseNone;
    }
    // Cancelling after the drill has ended counts as stopping rather than cancelling.
    if (code == kCloseCancelled && vEventMode == emEnd)
        code = kCloseStop;
    // Finishing moves on to the next exercise, unless exercises are locked and the drill has not
    // ended; then it becomes a cancel, which makes CloseQuery ask before leaving.
    if (code == kCloseFinished) {
        if (!exercisesLocked() || vEventMode == emEnd)
            code = kCloseNext;
        else
            code = kCloseCancelled;
    }
    debugLog(QStringLiteral("Event.ButtonClick: CloseResult=") + QString::number(code));
    surface_.setCloseResult(code);
}

void TEvent::CloseQuery(bool& ACancel)
{
    const int code = surface_.closeResult();
    // Only a cancel or stop while exercises are locked asks the learner; answering No sets ACancel
    // and keeps the view open, and any other answer leaves ACancel as the caller passed it.
    if ((code != kCloseCancelled && code != kCloseStop) || !exercisesLocked())
        return;
    const int answer = workspace().services.dialogs->messageBox(
        texts().T(kTextLeaveLockedDrill), texts().T(kTextProductName), platform::MsgButtons::YesNo,
        platform::MsgIcon::Question);
    if (answer == platform::mrNo)
        ACancel = true;
}

} // namespace drill_run
