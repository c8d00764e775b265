// Exercises: which drills are active for the keyboard, how they share the
// exercise's minutes, and the limit on drills.
#include "course_model/exercise.h"
#include "course_test_env.h"

#include <QByteArray>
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

// A drill's minutes are held to 0..10,000 when read, so that their seconds
// always fit: 35,791,395 minutes once became -2,147,483,596 seconds.
TEST(Exercise, StoredMinutesAreHeldSoTheirSecondsFit)
{
    struct Case {
        const char* minutes;
        int held;
    };
    const Case cases[] = {
        {"5", 5},         {"10000", 10000},      {"10001", 10000},        {"35791395", 10000},
        {"2147483647", 10000}, {"-3", 0},        {"-2147483648", 0},      {"99999999999999999999", 0},
    };
    const KeyboardContext qwerty{QStringLiteral("qwerty"), QStringLiteral("00000409"), QStringLiteral("pri")};
    for (const Case& c : cases) {
        const QString line = QStringLiteral("EVENT=KEY2;%1;fff jjj;SPACE;2;3").arg(QLatin1String(c.minutes));
        EXPECT_EQ(TEventLoader(line).VDurationRatio, c.held) << c.minutes;
        TExercise ex;
        ex.staticdurationsystem = true;
        ex.addDrill(line, qwerty);
        ex.SetDuration(0);
        EXPECT_EQ(ex.EventLoaders[0]->VDuration, c.held > 0 ? c.held * 60 : 0) << c.minutes;
        EXPECT_GE(ex.EventLoaders[0]->VDuration, 0) << c.minutes;
    }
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

// The limit is announced from the 19th drill line on (inactive lines count
// toward the position but never warn themselves), once per such active drill.
TEST(Exercise, OverflowWarningForEveryActiveDrillFromThe19thLineOn)
{
    struct Case {
        const char* lines;   // one letter per drill line: a = active, i = inactive
        int warnings;
    };
    const Case cases[] = {
        {"aaaaaaaaaaaaaaaaaa", 0},        // 18 active
        {"aaaaaaaaaaaaaaaaaa" "a", 1},     // the 19th
        {"aaaaaaaaaaaaaaaaaa" "aa", 2},
        {"aaaaaaaaaaaaaaaaaa" "aaaa", 4},  // 22 active: lines 19..22
        {"aaaaaaaaaaaaaaaaaa" "iii", 0},  // lines 19..21 are all inactive
        {"iiiiiaaaaaaaaaaaaa" "a", 1},     // 14 active, but the last is line 19
        {"aaaaaaaaaaaaaaaaaa" "iai", 1},
    };
    for (const Case& c : cases) {
        coursetest::CourseTestEnv env(false);
        TExercise ex;
        for (const char kind : QByteArray(c.lines))
            ex.addDrill(kind == 'a' ? QStringLiteral("EVENT=TEXT2;1;NIL") : QStringLiteral("EVENT_NONE=TEXT2;1;NIL"), {});
        const QStringList messages = env.dialogs.messages();
        EXPECT_EQ(messages.size(), c.warnings) << c.lines;
        for (const QString& m : messages)
            EXPECT_EQ(m, "Exercise object: overflow max 20 events") << c.lines;
        EXPECT_EQ(ex.EventLoaders.size(), size_t(qstrlen(c.lines))) << "reading goes on: " << c.lines;
    }
}
