// Goal drills: the level from the learner's settings, the goal card before
// the drill, the early finish, the result card at the end, a level change.
#include "drill_fixture.h"

#include "analyzer/typing_analyzer.h"
#include "course_model/contents.h"
#include "drill_run/event_mode.h"

namespace drill_run_test {
namespace {

using drill_run::emEnd;
using drill_run::emPaused;
using drill_run::emRunning;

// Positions 10 to 15: accuracy addition 2, speeds min 100, med 200, max 300,
// med2 240, objective 1.
const QString kGoalLine = QStringLiteral("event=TEXT;2;NIL;0;0;0;0;0;0;2;100;200;300;240;1");

// Runs timed drills for a course whose id is "demo", so the learner's goal level and the
// goal-feedback memory are user settings whose names start with "demo.". Each test builds its
// drill with makeDrill and puts its checks into surface.steps, which run while Execute shows the
// view.
class GoalDrillTest : public DrillTest {
protected:
    // Three accuracy goals, lowest first. The level picks one by position, so level 2 takes "90".
    // With a margin of 1, the flexible 60 s drill below shows a range of "1 - 2" minutes.
    // context.course points at the member, which lives as long as the fixture.
    GoalDrillTest()
    {
        course.VCourseID = QStringLiteral("demo");
        course.hasAccuracygoals = true;
        course.accuracygoals = QStringList{"85", "90", "95"};
        course.DynamicDurationMargin = 1;
        context.course = &course;
    }

    // The setting name uses the course id set above. A level outside 1 to 3, or a level beyond the
    // length of the goal list, gives no goal drill.
    void setLevel(int level) { user.SetSetting(QStringLiteral("demo.GoalLevel"), level); }

    // Gross speed and accuracy as the analyzer would report them.
    void setTyping(int grossChars, int wordErrors)
    {
        // Writes straight into the isolated analyzer's figures, so the drill's goal checks read
        // these numbers and not what typeFor typed.
        isolation_.analyzer.EfficiencyInfo.GrossTyping = grossChars;
        isolation_.analyzer.EfficiencyInfo.WordErrors = wordErrors;
    }

    course_model::TContents course;
    typing_data::TUser& user = makeUser();
};

// Level 2 takes the middle goal, 90. The goal adds the line's accuracy addition of 2, giving 92.
// The upper mark is the next level's goal, 95.
TEST_F(GoalDrillTest, TakesTheLearnersLevelAndShowsTheGoalCard)
{
    setLevel(2);
    auto drill = makeDrill(120, kGoalLine);
    ASSERT_TRUE(drill->goals.GoalSystem);
    EXPECT_EQ(drill->FinalGoalAccu, 90);
    EXPECT_EQ(drill->goals.GoalAccu, 92);
    EXPECT_EQ(drill->goals.GoalAccuMax, 95);
    EXPECT_EQ(drill->AccuLevel1, 83);
    EXPECT_EQ(drill->Objective_ID, 1);
    // Steps run inside the modal loop after Load and AfterLoad, so the goal card is already up
    // when the first check runs.
    surface.steps << [&] {
        EXPECT_TRUE(surface.visible("ViewGoalMsg"));
        EXPECT_EQ(surface.c("ViewGoalMsg").position, QPoint(55, 37));
        EXPECT_EQ(surface.text("ViewGoal_Title"), "Your goal");
        EXPECT_EQ(surface.text("ViewGoal_Objective"), "Learn new keys");
        EXPECT_EQ(surface.text("ViewGoal_Duration"), "2 minutes");
        EXPECT_FALSE(surface.visible("ViewGoal_OptimizedPic"));
        // The list shows the goals highest first, so the standard goal of level 2 sits at index 1.
        EXPECT_EQ(surface.c("AccuracyGoalList").items,
                  (QStringList{"95% high", "90% standard", "85% basic"}));
        EXPECT_EQ(surface.c("AccuracyGoalList").itemIndex, 1);
        EXPECT_FALSE(surface.visible("GoalPanel"));   // fixed duration: the time panel takes its place
        // Next on the goal card starts the drill instead of leaving it.
        drill->ButtonClick(QStringLiteral("NextEventBtn"));
        EXPECT_EQ(surface.closeResult(), 0);
        EXPECT_FALSE(surface.visible("ViewGoalMsg"));
        // Two seconds of typing take the drill from the card to running. The second Next then ends
        // the view with the next-drill result.
        typeFor(*drill, 2000);
        EXPECT_EQ(drill->EventMode(), emRunning);
        drill->ButtonClick(QStringLiteral("NextEventBtn"));
    };
    EXPECT_EQ(drill->Execute(), drill_run::kCloseNext);
    // One pass of the modal loop means the close query let the view go at once.
    EXPECT_EQ(surface.loops, 1);
}

TEST_F(GoalDrillTest, SpaceOnTheGoalCardHidesItAndIsSwallowed)
{
    setLevel(1);
    auto drill = makeDrill(120, kGoalLine);
    surface.steps << [&] {
        // While the card shows, any key other than Space is cleared (swallowed) and leaves the
        // card up.
        QChar key = QLatin1Char('a');
        drill->KeyPressed(key);
        EXPECT_TRUE(key.isNull());
        EXPECT_TRUE(surface.visible("ViewGoalMsg"));
        key = QLatin1Char(' ');
        drill->KeyPressed(key);
        EXPECT_TRUE(key.isNull());
        EXPECT_FALSE(surface.visible("ViewGoalMsg"));
    };
    // No Next is pressed here, so the result of Execute is not checked.
    drill->Execute();
}

TEST_F(GoalDrillTest, LevelOutOfRangeOrShortGoalListIsNoGoalDrill)
{
    // Valid levels are 1 to 3, one per goal. Each bad level gets its own surface and drill. The
    // drill is built but never run, because only the goal setup is checked.
    for (int level : {0, 4, -2, 70}) {
        setLevel(level);
        FakeSurface s;
        drill_run::TTimedEvent drill(s, context);
        drill.CreateEvent(kGoalLine);
        EXPECT_FALSE(drill.goals.GoalSystem) << level;
    }
    setLevel(3);
    // Level 3 asks for a third goal, which this two-entry list lacks.
    course.accuracygoals = QStringList{"85", "90"};
    auto drill = makeDrill(120, kGoalLine);
    EXPECT_FALSE(drill->goals.GoalSystem);
    surface.steps << [&] {
        EXPECT_FALSE(surface.visible("ViewGoalMsg"));
        // The drill still lists the two goals, highest first, but shows no goal card.
        EXPECT_EQ(surface.c("AccuracyGoalList").items, (QStringList{"90% standard", "85% basic"}));
    };
    drill->Execute();
}

TEST_F(GoalDrillTest, NoGoalSpeedsIsNoGoalDrill)
{
    setLevel(2);
    // The same event line as kGoalLine, but with all four speeds at zero.
    auto drill = makeDrill(120, QStringLiteral("event=TEXT;2;NIL;0;0;0;0;0;0;2;0;0;0;0;1"));
    EXPECT_FALSE(drill->goals.GoalSystem);
}

TEST_F(GoalDrillTest, FinishesEarlyOnceThenRunsToTheEnd)
{
    setLevel(2);
    auto drill = makeDrill(60, kGoalLine);
    // Turns the 60 s drill into a flexible one. With the course margin of 1 it may run from 1 to 2
    // minutes, and the goal panel shows instead of the time panel.
    drill->goals.dynamicduration = true;   // 1 to 2 minutes
    surface.steps << [&] {
        EXPECT_EQ(drill->duratstr, "1 - 2");
        EXPECT_EQ(surface.text("ViewGoal_Duration"), "1 - 2 minutes (flexible)");
        EXPECT_TRUE(surface.visible("GoalPanel"));
        drill->GoalCardButtonClick(QStringLiteral("GoalBeginBtn"));
        typeFor(*drill, 61000, 2000);
        // 400 characters in 61 s is 393 a minute, above the 298 the line
        // from 300 (at 60 s) to 240 (at 90 s) asks for; no errors.
        setTyping(400, 0);
        // Enter, once the goal speed and accuracy are met, finishes the drill early. Progress
        // jumps to 100 (the bar's full 150 pixels), the key is swallowed, and the drill pauses
        // behind the status card, already marked completed.
        QChar key = QLatin1Char('\r');
        drill->KeyPressed(key);
        EXPECT_EQ(drill->CurProgress, 100);
        EXPECT_EQ(surface.c("ProgressBarFullPic").width, 150);
        EXPECT_TRUE(key.isNull());
        EXPECT_EQ(drill->EventMode(), emPaused);
        EXPECT_TRUE(surface.visible("GoalStatusMsg"));
        EXPECT_TRUE(surface.visible("GoalStatus_ContinueBtn"));
        EXPECT_TRUE(drill->result().Completed);
        // Space continues and goes on to the drill.
        key = QLatin1Char(' ');
        drill->KeyPressed(key);
        EXPECT_EQ(key, QLatin1Char(' '));
        EXPECT_FALSE(surface.visible("GoalStatusMsg"));
        // The first keystroke after the card is gone resumes the drill.
        drill->KeyStroke();
        EXPECT_EQ(drill->EventMode(), emRunning);
        // Never again in this drill.
        key = QLatin1Char('\r');
        drill->KeyPressed(key);
        EXPECT_EQ(key, QLatin1Char('\r'));
        EXPECT_FALSE(surface.visible("GoalStatusMsg"));
        // 61 s plus 59 s reaches the 2-minute upper end. That ends the drill and brings up the
        // result card instead of the ordinary end message.
        typeFor(*drill, 59000, 2000);
        EXPECT_EQ(drill->EventMode(), emEnd);
        // The result card at the end: both goals reached.
        EXPECT_TRUE(surface.visible("GoalStatusMsg"));
        EXPECT_EQ(surface.text("GoalStatus_Title"), "Goal reached");
        EXPECT_EQ(surface.text("GoalStatus_Text"), "Both goals");
        EXPECT_EQ(surface.text("GoalStatus_ResultsBtn"), "Results");
        EXPECT_FALSE(surface.visible("GoalStatus_ContinueBtn"));
        EXPECT_FALSE(surface.visible("EventMsg"));
        key = QLatin1Char('\r');
        drill->KeyPressed(key);   // "Skip to results"
    };
    EXPECT_EQ(drill->Execute(), drill_run::kCloseNext);
    // The Disable box was never checked, so the setting stays off.
    EXPECT_FALSE(user.GetSettingBo(QStringLiteral("DoNotInterruptGoals")));
}

TEST_F(GoalDrillTest, ResultCardSaysWhenAccuracyFellShort)
{
    setLevel(2);
    // A 30 s drill: 20 s of typing, then the weak figures are set, then the last 10 s run to the
    // end.
    auto drill = makeDrill(30, kGoalLine);
    surface.steps << [&] {
        drill->GoalCardButtonClick(QStringLiteral("GoalBeginBtn"));
        typeFor(*drill, 20000);
        setTyping(100, 10);   // 50 of 100 characters net with 5 per word error: 50 %
        typeFor(*drill, 10000);
        EXPECT_EQ(drill->EventMode(), emEnd);
        EXPECT_EQ(surface.text("GoalStatus_Title"), "Accuracy short");
        // With the picture hidden, the title moves left to x 10.
        EXPECT_EQ(surface.c("GoalStatus_Title").position.x(), 10);
        EXPECT_FALSE(surface.visible("GoalStatus_Pic"));
        EXPECT_EQ(surface.text("GoalStatus_Text"), "Type more accurately");
        // Checking the box before Results stores that goal cards should no longer interrupt.
        surface.setChecked(QStringLiteral("GoalStatus_Disable"), true);
        drill->ButtonClick(QStringLiteral("GoalStatus_ResultsBtn"));
    };
    EXPECT_EQ(drill->Execute(), drill_run::kCloseNext);
    EXPECT_TRUE(user.GetSettingBo(QStringLiteral("DoNotInterruptGoals")));
}

TEST_F(GoalDrillTest, LevelChangeStoresTheLevelAndStartsTheFeedbackAfresh)
{
    setLevel(2);
    user.SetSetting(QStringLiteral("demo.Feedback.GoalTipID"), QStringLiteral("T7"));
    user.SetSetting(QStringLiteral("demo.Feedback.GoalTipCount"), 4);
    user.SetSetting(QStringLiteral("demo.Feedback.GoalFailCount"), 5);
    user.SetSetting(QStringLiteral("demo.Feedback.GoalExceedCount"), 6);
    auto drill = makeDrill(120, kGoalLine);
    // GoalLevelChanged takes a list index, highest goal first: index 0 is level 3 and index 2 is
    // level 1. Each change also clears the goal-feedback memory, so tips and counts do not carry
    // over to the new level.
    drill->GoalLevelChanged(0);
    EXPECT_EQ(user.GetSettingIn(QStringLiteral("demo.GoalLevel")), 3);
    EXPECT_EQ(user.GetSettingSS(QStringLiteral("demo.Feedback.GoalTipID")), "");
    EXPECT_EQ(user.GetSettingIn(QStringLiteral("demo.Feedback.GoalTipCount")), 0);
    EXPECT_EQ(user.GetSettingIn(QStringLiteral("demo.Feedback.GoalFailCount")), 0);
    EXPECT_EQ(user.GetSettingIn(QStringLiteral("demo.Feedback.GoalExceedCount")), 0);
    // Level 3 gives 95 + 2 = 97, with 100 as the upper mark because no higher goal exists.
    EXPECT_EQ(drill->goals.GoalAccu, 97);
    EXPECT_EQ(drill->goals.GoalAccuMax, 100);
    drill->GoalLevelChanged(2);
    EXPECT_EQ(user.GetSettingIn(QStringLiteral("demo.GoalLevel")), 1);
    // Level 1 gives 85 + 2 = 87.
    EXPECT_EQ(drill->goals.GoalAccu, 87);
}

} // namespace
} // namespace drill_run_test
