// Exercises: which drills are active for the keyboard, how they share the
// exercise's minutes, and the limit on drills.
#include "course_model/exercise.h"
#include "course_test_env.h"

#include <gtest/gtest.h>

using namespace course_model;

TEST(Exercise, InactiveDrillIsKeptButDoesNotShareTheMinutes)
{
    coursetest::CourseTestEnv env(false);
    const KeyboardContext qwerty{QStringLiteral("qwerty"), QStringLiteral("00000409"), QStringLiteral("pri")};
    TExercise ex;
    ex.addDrill(QStringLiteral("EVENT=TEXT2;1;NIL"), qwerty);
    ex.addDrill(QStringLiteral("EVENT_QWERTZ=TEXT2;5;NIL"), qwerty);
    ex.addDrill(QStringLiteral("EVENT_QWERTY=TEXT2;3;NIL"), qwerty);
    EXPECT_EQ(ex.TotalDurationRatio, 4);
    EXPECT_TRUE(ex.EventLoaders[1]->nonactive);
    EXPECT_EQ(ex.EventLoaders[2]->EventNumber, 3);
    ex.SetDuration(8);
    EXPECT_EQ(ex.EventLoaders[0]->VDuration, 120);
    EXPECT_EQ(ex.EventLoaders[1]->VDuration, 5);   // as read
    EXPECT_EQ(ex.EventLoaders[2]->VDuration, 360);
    EXPECT_EQ(ex.EventLoaders[1]->UpdateString(), "EVENT_QWERTZ=TEXT2;5;NIL");
}

TEST(Exercise, OnlyMessageEvents)
{
    const KeyboardContext any{};
    TExercise empty;
    EXPECT_TRUE(empty.OnlyMessageEvents());
    TExercise pages;
    pages.addDrill(QStringLiteral("EVENT=HTMLMESSAGE;1;page.htm;Title"), any);
    EXPECT_TRUE(pages.OnlyMessageEvents());
    pages.addDrill(QStringLiteral("EVENT=MESSAGE;1;NIL;Title"), any);
    EXPECT_FALSE(pages.OnlyMessageEvents());
}

TEST(Exercise, OverflowWarningOnlyBeyondTwentyActiveDrills)
{
    struct Case {
        int active;
        int inactive;
        int warnings;
    };
    const Case cases[] = {{20, 0, 0}, {19, 5, 0}, {21, 0, 1}, {22, 3, 2}};
    for (const Case& c : cases) {
        coursetest::CourseTestEnv env(false);
        TExercise ex;
        for (int i = 0; i < c.inactive; ++i)
            ex.addDrill(QStringLiteral("EVENT_NONE=TEXT2;1;NIL"), {});
        for (int i = 0; i < c.active; ++i)
            ex.addDrill(QStringLiteral("EVENT=TEXT2;1;NIL"), {});
        EXPECT_EQ(env.dialogs.messages().size(), c.warnings) << c.active << "+" << c.inactive;
    }
}
