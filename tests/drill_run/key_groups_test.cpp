// The key groups of a key drill: how the text is cut, which first key was
// pressed where, when a group comes again, and how far the drill is.
#include "drill_run/key_groups.h"

#include <gtest/gtest.h>

namespace {

using drill_run::KeyGroupRun;
using Press = drill_run::KeyGroupRun::Press;

// Space and carriage return are the two blanks the tests use. Enter and Space stand in for each
// other in a group unless Enter is forced.
const QChar kSpace = QLatin1Char(' ');
const QChar kEnter = QLatin1Char('\r');

// Indexes are 1-based. In the first text, "fff jjj fjf jfj " is 16 characters, so the next read
// starts at 17. From 17 the rest is 13 characters, so it ends at 30, one past the 29-character
// text. A read at 30 finds nothing and leaves the index where it is.
TEST(KeyGroups, ReadsGroupsUpToFourSpacesOrALineBreak)
{
    // from is the 1-based start. finish is the character the group's ending blank turns into. next
    // is where the following read begins.
    struct Case {
        const char* text;
        int from;
        QChar finish;
        const char* group;
        int next;
    } cases[] = {
        // Four spaces end a group, the fourth one included.
        {"fff jjj fjf jfj ffj jjf fj jf", 1, kSpace, "fff jjj fjf jfj ", 17},
        {"fff jjj fjf jfj ffj jjf fj jf", 17, kSpace, "ffj jjf fj jf", 30},
        {"fff jjj fjf jfj ffj jjf fj jf", 30, kSpace, "", 30},
        // Enter ends the rows: the ending space becomes a carriage return.
        {"fff jjj fjf jfj ffj", 1, kEnter, "fff jjj fjf jfj\r", 17},
        {"a b c d e", 1, kSpace, "a b c d ", 9},
        // A line break after a group ends it and goes with it (CR LF, CR or LF).
        {"fff jjj\r\nddd kkk\r\n", 1, kSpace, "fff jjj", 10},
        {"fff jjj\r\nddd kkk\r\n", 10, kSpace, "ddd kkk", 19},
        {"fff jjj\r\nddd kkk\r\n", 19, kSpace, "", 19},
        {"ab cd\rx", 1, kSpace, "ab cd", 7},
        {"ab\nx", 1, kSpace, "ab", 4},
        // Breaks before a group are skipped.
        {"\n\r\nab", 1, kSpace, "ab", 6},
        // Nothing to type: an empty text, and blanks only.
        {"", 1, kSpace, "", 1},
        {"        ", 1, kSpace, "", 5},
        {"   ", 1, kEnter, "", 4},
    };
    // The two blank-only texts show where the index ends up. Eight spaces read from 1 stop at 5,
    // after four blanks. Three spaces with Enter end at 4, one past the text.
    for (const Case& c : cases) {
        const drill_run::KeyGroupRead read =
            drill_run::readKeyGroup(QString::fromUtf8(c.text), c.from, c.finish);
        // Several cases share one text, so the start index goes into the failure message to tell
        // them apart.
        EXPECT_EQ(read.group, QString::fromUtf8(c.group)) << c.text << " from " << c.from;
        EXPECT_EQ(read.nextIndex, c.next) << c.text << " from " << c.from;
    }
}

// A text with no blank never meets four spaces or a line break, so all 300 keys form one group.
// nextIndex is 301, one past the end.
TEST(KeyGroups, ALongGroupWithoutBlanksIsOneGroupAndIsTypedToItsEnd)
{
    const QString text(300, QLatin1Char('f'));
    const drill_run::KeyGroupRead read = drill_run::readKeyGroup(text, 1, kSpace);
    ASSERT_EQ(read.group.size(), 300);
    EXPECT_EQ(read.nextIndex, 301);
    KeyGroupRun run(read.group);
    // Positions run from 1 to 300. ASSERT stops at the first failing position instead of reporting
    // 300 failures.
    for (int i = 1; i <= 300; ++i)
        ASSERT_EQ(run.press(QLatin1Char('f'), false), Press::Right) << i;
    EXPECT_TRUE(run.finished());
    EXPECT_EQ(run.firstPressed(300), QLatin1Char('f'));
    EXPECT_FALSE(run.anyWrong());
    // Once the run is finished, a further key neither advances it nor counts as wrong.
    EXPECT_EQ(run.press(QLatin1Char('f'), false), Press::Ignored);
}

// The percent is index/length, rounded with halves going to the even number. 17/29 = 58.6 gives
// 59, and 1/8 = 12.5 gives 12. An index past the end is held at 100, and a length of 0 counts as
// complete.
TEST(KeyGroups, CompletedIsTheRoundedShareOfTheTextAndAnEmptyTextIsDone)
{
    struct Case {
        int index, length, percent;
    } cases[] = {
        {1, 29, 3},     // 3.4
        {17, 29, 59},   // 58.6
        {1, 8, 12},     // 12.5: half to even
        {3, 8, 38},     // 37.5: half to even
        {1, 2, 50},
        {30, 29, 100},  // one past the text after the last group
        {1, 0, 100},    // nothing to type
        {0, 0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::keyGroupCompleted(c.index, c.length), c.percent) << c.index << '/' << c.length;
}

// In these cases a group comes back only when it exists, its right passes are below the wanted
// count, and its repeats are below the most allowed. For example, right 1 of wanted 2 repeats, but
// repeats 3 of most 3 stops it. A wanted count of 0 or a most of 0 never repeats.
TEST(KeyGroups, AGroupComesAgainUntilTypedRightOftenEnoughOrRepeatedTheMost)
{
    struct Case {
        int right, wanted, repeats, most;
        bool exists, again;
    } cases[] = {
        {1, 2, 1, 3, true, true},
        {2, 2, 2, 3, true, false},    // typed right twice
        {1, 2, 3, 3, true, false},    // repeated the most
        {1, 2, 1, 3, false, false},   // no group
        {1, 1, 1, 2, true, false},    // one right repetition wanted
        {0, 0, 1, 3, true, false},
        {0, 2, 1, 0, true, false},    // no repetitions allowed
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::repeatKeyGroup(c.right, c.wanted, c.repeats, c.most, c.exists), c.again)
            << c.right << ' ' << c.wanted << ' ' << c.repeats << ' ' << c.most;
}

// The text is trimmed of blanks and must be a whole number, or both numbers are 0. The
// right-repeat count is capped at 20, so 21 becomes 20, while the maximum repeat keeps 100000.
// Negative values become 0. The no-semicolon flag ignores letter case.
TEST(KeyGroups, RepeatParametersAreWholeNumbersInRange)
{
    struct Case {
        const char* text;
        int repeatRight, maxRepeat;
        bool noSemi;
    } cases[] = {
        {"2", 2, 2, false},
        {" 5 ", 5, 5, false},
        {"20", 20, 20, false},
        {"21", 20, 21, false},
        {"100000", 20, 100000, false},
        {"-3", 0, 0, false},
        {"", 0, 0, false},
        {"x", 0, 0, false},
        {"2x", 0, 0, false},
        {"NOSEMI", 0, 0, true},
        {"nosemi", 0, 0, true},
    };
    // Every text goes through all three readers, so "NOSEMI" also shows that the word gives 0 for
    // both numbers.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(drill_run::repeatRightParameter(text), c.repeatRight) << c.text;
        EXPECT_EQ(drill_run::maxRepeatParameter(text), c.maxRepeat) << c.text;
        EXPECT_EQ(drill_run::noSemicolonParameter(text), c.noSemi) << c.text;
    }
}

// Unforced, Space and Enter match each other. Forced, neither stands in for the other: Space is
// refused where Enter is expected, and Enter is refused where Space is expected.
TEST(KeyGroups, EnterAndSpaceStandForEachOtherUnlessEnterIsForced)
{
    struct Case {
        QChar key, expected;
        bool force, right;
    } cases[] = {
        {QLatin1Char('f'), QLatin1Char('f'), false, true},
        {QLatin1Char('d'), QLatin1Char('f'), false, false},
        {kSpace, kEnter, false, true},
        {kEnter, kSpace, false, true},
        {kSpace, kEnter, true, false},
        {kEnter, kSpace, true, false},
        {kEnter, kEnter, true, true},
        {kSpace, QLatin1Char('f'), false, false},
    };
    // Keys are printed as numbers so that a carriage return shows in a failure message.
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::keyMatchesExpected(c.key, c.expected, c.force), c.right)
            << int(c.key.unicode()) << ' ' << int(c.expected.unicode()) << ' ' << c.force;
}

// The group "fj " has three positions. Wrong keys never advance the run. Only the first wrong key
// at a position is reported as FirstWrong, and each later one as Wrong.
TEST(KeyGroups, OnlyTheFirstWrongKeyAtAPositionCountsAndTheFirstKeyIsRecorded)
{
    KeyGroupRun run(QStringLiteral("fj "));
    EXPECT_EQ(run.expected(), QLatin1Char('f'));
    EXPECT_EQ(run.press(QLatin1Char('d'), false), Press::FirstWrong);
    EXPECT_TRUE(run.errorsMade());
    EXPECT_EQ(run.press(QLatin1Char('d'), false), Press::Wrong);
    EXPECT_EQ(run.press(QLatin1Char('k'), false), Press::Wrong);
    // After three wrong keys the run is still at position 1.
    EXPECT_EQ(run.seqIndex(), 1);
    EXPECT_EQ(run.press(QLatin1Char('f'), false), Press::Right);
    // errorsMade follows the current position and clears once it is typed right.
    EXPECT_FALSE(run.errorsMade());
    EXPECT_EQ(run.press(QLatin1Char('j'), false), Press::Right);
    EXPECT_EQ(run.press(kEnter, false), Press::Right);   // Enter for the space
    EXPECT_TRUE(run.finished());
    EXPECT_TRUE(run.expected().isNull());

    // The record keeps the first key pressed at each position, right or wrong. Position 1 holds
    // 'd' and position 3 holds the Enter that stood for the space.
    EXPECT_EQ(run.firstPressed(1), QLatin1Char('d'));
    EXPECT_EQ(run.firstPressed(3), kEnter);
    EXPECT_TRUE(run.pressedWrong(1));
    EXPECT_FALSE(run.pressedWrong(2));
    EXPECT_FALSE(run.pressedWrong(3));
    EXPECT_TRUE(run.anyWrong());
    // Positions outside 1 to 3 report no wrong key.
    EXPECT_FALSE(run.pressedWrong(0));
    EXPECT_FALSE(run.pressedWrong(4));

    // Typed again: the record starts empty.
    run.restart();
    // restart moves back to position 1 and clears the first-key and wrong-key records.
    EXPECT_EQ(run.seqIndex(), 1);
    EXPECT_TRUE(run.firstPressed(1).isNull());
    EXPECT_FALSE(run.anyWrong());
}

// With force on, the carriage return at the row end takes only Enter. Space counts as the first
// wrong key at position 2, and the position is still finished by Enter.
TEST(KeyGroups, ForcedEnterRefusesSpaceAtTheRowEnd)
{
    KeyGroupRun run(QStringLiteral("f\r"));
    EXPECT_EQ(run.press(QLatin1Char('f'), true), Press::Right);
    EXPECT_EQ(run.press(kSpace, true), Press::FirstWrong);
    EXPECT_EQ(run.press(kEnter, true), Press::Right);
    EXPECT_TRUE(run.finished());
    EXPECT_TRUE(run.pressedWrong(2));
}

// Each groupDone adds 1 to repeats. rightRepeats grows only when the first argument is false,
// unless the second argument is true. newGroup zeroes both counts.
TEST(KeyGroups, RightRepetitionsGrowWhenTheLastPositionEndedClean)
{
    drill_run::KeyGroupRepeats r;
    // A clean pass counts both as a repeat and as a right repeat.
    r.groupDone(false, false);
    EXPECT_EQ(r.repeats, 1);
    EXPECT_EQ(r.rightRepeats, 1);
    // A pass that ended wrong counts as a repeat only.
    r.groupDone(true, false);
    EXPECT_EQ(r.repeats, 2);
    EXPECT_EQ(r.rightRepeats, 1);
    r.groupDone(true, true);   // the special repeat mode counts every pass
    EXPECT_EQ(r.rightRepeats, 2);
    r.newGroup();
    EXPECT_EQ(r.repeats, 0);
    EXPECT_EQ(r.rightRepeats, 0);
}

// Each group of four keys ("fff ") covers 4 × 40 = 160 px and is followed by its mark. The next
// group starts at 160 + 16 + 8 = 184 px, and two groups fill a row.
TEST(KeyGroups, GroupsAreLaidOutTwoToARowWithTheirMarks)
{
    // 40 px a key, 40 px a row, a 16 px mark and 8 px between groups.
    const drill_run::KeyGroupLayout layout =
        drill_run::layoutKeyGroups(QStringLiteral("fff jjj fjf jfj "), 40, 40, 16, 8);
    ASSERT_EQ(layout.keys.size(), 16);
    // The second group runs from 184 to 184 + 3 × 40 = 304. Keys 8 to 15 repeat the same x values
    // on the second row, at y 40.
    const int xs[16] = {0, 40, 80, 120, 184, 224, 264, 304, 0, 40, 80, 120, 184, 224, 264, 304};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(layout.keys[i].x, xs[i]) << i;
        EXPECT_EQ(layout.keys[i].y, i < 8 ? 0 : 40) << i;
    }
    // There is one mark per group. The second mark sits at 304 + 40 = 344, after that group's last
    // key.
    ASSERT_EQ(layout.marks.size(), 4);
    EXPECT_EQ(layout.marks[0].x, 160);
    EXPECT_EQ(layout.marks[1].x, 344);
    EXPECT_EQ(layout.marks[2].x, 160);
    EXPECT_EQ(layout.marks[2].y, 40);
    // groupEnds counts the keys laid out up to each group's end.
    EXPECT_EQ(layout.groupEnds, (QList<int>{4, 8, 12, 16}));

    // A text without a blank is one group. Its mark follows its two keys at 2 × 40 = 80.
    const drill_run::KeyGroupLayout tail = drill_run::layoutKeyGroups(QStringLiteral("ab"), 40, 40, 16, 8);
    ASSERT_EQ(tail.marks.size(), 1);
    EXPECT_EQ(tail.marks[0].x, 80);
    EXPECT_EQ(tail.groupEnds, QList<int>{2});
    EXPECT_TRUE(drill_run::layoutKeyGroups(QString(), 40, 40, 16, 8).keys.isEmpty());
}

} // namespace
