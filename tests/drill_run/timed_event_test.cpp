// The timed drill: countdown, end by time, automatic pause, the tick wrap,
// buttons and close codes, the close query of locked exercises.
#include "drill_fixture.h"

#include "analyzer/typing_analyzer.h"
#include "course_model/contents.h"
#include "drill_run/event_mode.h"
#include "typing_data/result_item.h"

namespace drill_run_test {
namespace {

using drill_run::emBegin;
using drill_run::emEnd;
using drill_run::emPaused;
using drill_run::emRunning;

class TimedDrillTest : public DrillTest {};

// In a 120 s drill, 61 s of typing leaves 00:59, and 58 more seconds keep it running at 119 s. One
// idle second then reaches zero, because idle time below the five-second pause still counts. At
// the end sound 2 plays and the timer stops. Enter, now handled by the drill, closes it as
// finished.
TEST_F(TimedDrillTest, CountsDownAndEndsByTime)
{
    auto drill = makeDrill(120);
    surface.steps << [&] {
        EXPECT_EQ(surface.text("TimeLabel"), "02:00");
        EXPECT_EQ(drill->EventMode(), emBegin);
        typeFor(*drill, 61000, 4000);
        EXPECT_EQ(surface.text("TimeLabel"), "00:59");
        EXPECT_EQ(drill->EventMode(), emRunning);
        EXPECT_TRUE(surface.visible("PauseBtn"));
        EXPECT_FALSE(surface.handleEnter);
        typeFor(*drill, 58000, 4000);
        EXPECT_NE(drill->EventMode(), emEnd);
        wait(*drill, 1000);
        EXPECT_EQ(drill->EventMode(), emEnd);
        EXPECT_EQ(surface.text("TimeLabel"), "00:00");
        EXPECT_EQ(surface.text("MsgLabel1"), "Time is up!");
        EXPECT_TRUE(surface.visible("EventMsg"));
        EXPECT_EQ(soundsPlayed(), QList<int>{2});
        EXPECT_TRUE(surface.handleEnter);
        EXPECT_FALSE(drill->timerEnabled());
        surface.key(QLatin1Char('\r'));
    };
    EXPECT_EQ(drill->Execute(), drill_run::kCloseFinished);
    EXPECT_TRUE(drill->result().Completed);
    EXPECT_EQ(drill->result().DataFormat, "TIME");
    EXPECT_EQ(drill->result().TypingTime, 120);
    EXPECT_EQ(drill->result().FullTime, 120);
    EXPECT_FALSE(surface.visible("EventMsg"));
}

// 4.9 idle seconds keep the drill running and 5.1 pause it. The idle time before the pause counts,
// so typing time is 10 + 5 = 15. The thirty paused seconds add nothing, and four more seconds of
// typing give 19.
TEST_F(TimedDrillTest, PausesItselfAfterFiveIdleSecondsAndLosesNoTime)
{
    auto drill = makeDrill(120);
    surface.steps << [&] {
        typeFor(*drill, 10000);
        wait(*drill, 4900);
        EXPECT_EQ(drill->EventMode(), emRunning);
        wait(*drill, 200);
        EXPECT_EQ(drill->EventMode(), emPaused);
        EXPECT_EQ(surface.text("TimeLbl"), "Time (paused)");
        EXPECT_FALSE(surface.visible("PauseBtn"));
        wait(*drill, 30000);   // paused: nothing counts
        EXPECT_EQ(isolation_.ws.analyzer.TypingTimer.Seconds(), 15);
        typeFor(*drill, 4000);
        EXPECT_EQ(drill->EventMode(), emRunning);
        EXPECT_EQ(surface.text("TimeLbl"), "Time");
        EXPECT_EQ(surface.text("TimeLabel"), "01:41");   // 120 - 15 - 4
    };
    drill->Execute();
    EXPECT_EQ(drill->result().TypingTime, 19);
    EXPECT_EQ(drill->result().Duration, 49);   // loaded 10 + 5.1 + 30 + 4 seconds ago, rounded
}

TEST_F(TimedDrillTest, AutoPauseAndTimeStudiedSurviveTheTickWrap)
{
    // The tick starts two seconds before the 32-bit counter wraps. The typing therefore ends at
    // the wrap, and the idle wait and Duration are measured across it.
    clock.setTickCount(0xFFFFFFFFu - 2000);
    auto drill = makeDrill(120);
    surface.steps << [&] {
        typeFor(*drill, 2000);   // the last keystroke falls just before the wrap
        wait(*drill, 4900);
        EXPECT_EQ(drill->EventMode(), emRunning);
        wait(*drill, 200);
        EXPECT_EQ(drill->EventMode(), emPaused);
        EXPECT_LT(clock.tickCount(), 10000u);
    };
    drill->Execute();
    EXPECT_EQ(drill->result().Duration, 7);   // 7.1 s since loading, across the wrap
}

TEST_F(TimedDrillTest, CountdownNeverShowsNegativeTime)
{
    auto drill = makeDrill(120);
    surface.steps << [&] {
        drill->KeyStroke();
        // A single timer event after the jump finds the remaining time below zero, so the label
        // clamps to 00:00 and the drill ends.
        clock.advance(7 * 60 * 1000);   // a suspend: no tick for seven minutes
        drill->FireTimer();
        EXPECT_EQ(surface.text("TimeLabel"), "00:00");
        EXPECT_EQ(drill->EventMode(), emEnd);
    };
    drill->Execute();
}

TEST_F(TimedDrillTest, WithoutTimeLimitShowsTheShareDone)
{
    // A duration of 0 means no limit. The label shows the share set by setCompleted, there is no
    // pause button, and ten minutes of typing do not end the drill.
    auto drill = makeDrill(0);
    surface.steps << [&] {
        EXPECT_EQ(surface.text("TimeLbl"), "No time limit");
        EXPECT_EQ(surface.text("TimeLabel"), "0 %");
        drill->setCompleted(40);
        EXPECT_EQ(surface.text("TimeLabel"), "40 %");
        typeFor(*drill, 600000, 2000);
        EXPECT_EQ(drill->EventMode(), emRunning);   // never ends by time
        EXPECT_FALSE(surface.visible("PauseBtn"));
    };
    drill->Execute();
}

TEST_F(TimedDrillTest, DynamicDurationAddsTheCourseMargin)
{
    course_model::TContents course;
    course.DynamicDurationMargin = 3;
    context.course = &course;
    auto drill = makeDrill(300);
    // Set before Execute so the margin is applied when the drill starts. The 300 s minimum plus 3
    // minutes gives the 8-minute countdown and a FullTime of 480, and the time graph is hidden.
    drill->goals.dynamicduration = true;
    surface.steps << [&] {
        EXPECT_EQ(drill->duratstr, "5 - 8");
        EXPECT_EQ(drill->goals.MinDuration, 300);
        EXPECT_EQ(surface.text("TimeLabel"), "08:00");
        EXPECT_FALSE(surface.visible("TimeGraph"));
    };
    drill->Execute();
    EXPECT_EQ(drill->result().FullTime, 480);
}

// Close codes: what each button or key gives before and after the end.
struct CloseCase {
    const char* name;
    bool toEnd;         // run the drill out first
    const char* button; // empty: a key
    // The character sent when button is empty.
    char key;
    // Execute's return value.
    int expected;
};

class CloseCodeTest : public DrillTest, public ::testing::WithParamInterface<CloseCase> {};

// A 20 s drill: 21 s of typing runs it out, and 3 s stays before the end. No lock policy is set,
// so no dialog may appear.
TEST_P(CloseCodeTest, GivesTheCode)
{
    const CloseCase& c = GetParam();
    auto drill = makeDrill(20);
    surface.steps << [&] {
        typeFor(*drill, c.toEnd ? 21000 : 3000);
        EXPECT_EQ(drill->EventMode() == emEnd, c.toEnd);
        if (*c.button)
            drill->ButtonClick(QString::fromLatin1(c.button));
        else
            surface.key(QLatin1Char(c.key));
    };
    EXPECT_EQ(drill->Execute(), c.expected);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Esc and Cancel before the end give 2. Both Next buttons give 3 before and after the end. Cancel
// after the end gives 4, and Enter after the end gives 1.
INSTANTIATE_TEST_SUITE_P(Drill, CloseCodeTest,
                         ::testing::Values(CloseCase{"EscBeforeEnd", false, "", '\x1b', 2},
                                           CloseCase{"NextBeforeEnd", false, "NextEventBtn", 0, 3},
                                           CloseCase{"BookNextBeforeEnd", false, "NextBtn", 0, 3},
                                           CloseCase{"CancelBeforeEnd", false, "CancelEventBtn", 0, 2},
                                           CloseCase{"CancelAfterEnd", true, "CancelEventBtn", 0, 4},
                                           CloseCase{"NextAfterEnd", true, "NextEventBtn", 0, 3},
                                           CloseCase{"EnterAfterEnd", true, "", '\r', 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Before the end, Enter does not close the surface, so Execute returns only when the steps are
// used up.
TEST_F(TimedDrillTest, EnterBeforeTheEndIsNotTheDrillsClose)
{
    auto drill = makeDrill(20);
    surface.steps << [&] {
        typeFor(*drill, 2000);
        surface.key(QLatin1Char('\r'));
        EXPECT_EQ(surface.closeResult(), 0);
    };
    EXPECT_EQ(drill->Execute(), 0);   // ended from outside when the steps ran out
}

// With Exercise_Lock=1, leaving asks first, and the queued answers are used in order. No refuses
// the Esc close, so the drill goes on, and 3 + 2 s of typing leave 00:55 of 60. Yes accepts the
// later Next, which before the end gives kCloseCancelled.
TEST_F(TimedDrillTest, LockedExerciseAsksBeforeLeavingAndGoesOn)
{
    setPolicy("Exercise_Lock=1\r\n");
    dialogs.pushAnswer(platform::mrNo);
    dialogs.pushAnswer(platform::mrYes);
    auto drill = makeDrill(60);
    surface.steps << [&] {
        typeFor(*drill, 3000);
        surface.key(QChar(0x1b));
    };
    surface.steps << [&] {
        // The refused close paused the drill and started it again.
        EXPECT_EQ(drill->EventMode(), emRunning);
        EXPECT_TRUE(drill->timerEnabled());
        typeFor(*drill, 2000);
        EXPECT_EQ(surface.text("TimeLabel"), "00:55");
        drill->ButtonClick(QStringLiteral("NextEventBtn"));   // Next before the end: cancelled, asked again
    };
    EXPECT_EQ(drill->Execute(), drill_run::kCloseCancelled);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Leave the locked drill?");
    EXPECT_EQ(dialogs.shown()[0].caption, "Korvala");
    EXPECT_EQ(dialogs.shown()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_EQ(surface.loops, 2);
}

// After the end, Next is not asked about even with the lock, and gives kCloseNext.
TEST_F(TimedDrillTest, LockedExerciseLetsNextAfterTheEndThroughWithoutAsking)
{
    setPolicy("Exercise_Lock=1\r\n");
    auto drill = makeDrill(20);
    surface.steps << [&] {
        typeFor(*drill, 21000);
        drill->ButtonClick(QStringLiteral("NextEventBtn"));
    };
    EXPECT_EQ(drill->Execute(), drill_run::kCloseNext);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(TimedDrillTest, CourseLockAppliesToItsCourseOnly)
{
    // A policy key prefixed with a course id applies only when courseid equals that id.
    setPolicy("abc.Exercise_Lock=1\r\n");
    auto drill = makeDrill(20);
    drill->courseid = QStringLiteral("xyz");
    EXPECT_FALSE(drill->exercisesLocked());
    drill->courseid = QStringLiteral("abc");
    EXPECT_TRUE(drill->exercisesLocked());
}

// The pause button pauses a normal drill without closing it. The second part sets up an EXAM2
// drill, whose pause button stays hidden after the first keystroke.
TEST_F(TimedDrillTest, PauseButtonPausesExceptInTests)
{
    auto drill = makeDrill(60);
    surface.steps << [&] {
        typeFor(*drill, 2000);
        drill->ButtonClick(QStringLiteral("PauseBtn"));
        EXPECT_EQ(drill->EventMode(), emPaused);
        EXPECT_EQ(surface.text("TimeLbl"), "Time (paused)");
        EXPECT_EQ(surface.closeResult(), 0);
    };
    drill->Execute();

    FakeSurface examSurface;
    drill_run::TTimedEvent exam(examSurface, context);
    // The fake surface is bound to the exam drill before it runs.
    examSurface.drill = &exam;
    exam.CreateEvent(QStringLiteral("event=EXAM2;1;NIL"));
    exam.eventtype = QStringLiteral("EXAM2");
    exam.setDuration(60);
    examSurface.steps << [&] {
        exam.KeyStroke();
        EXPECT_FALSE(examSurface.visible("PauseBtn"));
    };
    exam.Execute();
}

} // namespace
} // namespace drill_run_test
