// The typing-time calculator of the typing-test result page.
#include "support/test_workspace.h"

#include "drill_run/typing_time_calc.h"

#include <gtest/gtest.h>

namespace {

// Loads the English language texts from the install data, so the saved-time lines and the
// calculator sentence use the real phrases. The fixture expects Load to return 0.
class TypingTimeCalcTest : public ::testing::Test {
protected:
    TypingTimeCalcTest()
    {
        iso.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        EXPECT_EQ(iso.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    }
    testsupport::TestWorkspace iso;
};

TEST_F(TypingTimeCalcTest, OneHourAtOneHundredFiftyGivesTheThreeLines)
{
    // B = round(60 x 150 / 275) = round(32.73) = 33; C = round(27 x 0.7) = round(18.9) = 19;
    // 19 / 60 x 5 = 1.58 -> 2; 19 / 60 / 8 x 230 = 9.10 -> 9.
    const auto f = drill_run::typingTimeFigures(1, 150);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->atTarget, 33);
    EXPECT_EQ(f->saved, 19);
    EXPECT_TRUE(f->worthShowing);
    EXPECT_EQ(drill_run::savedTimesLines(*f, iso.texts),
              (QStringList{QStringLiteral("\u2022 19 minutes of typing per week"),
                           QStringLiteral("\u2022 2 hours saved per year"),
                           QStringLiteral("\u2022 9 working days saved per year")}));
    // The sentence takes the speed and the unit as given.
    EXPECT_EQ(drill_run::typingCalcText(275, QStringLiteral("cpm"), iso.texts), "At a speed of 275 cpm you would save:");
}

TEST_F(TypingTimeCalcTest, FiguresOverTheTable)
{
    struct Case {
        int item, net;
        int minutes, target, atTarget, saved;
        bool worth;
    };
    // atTarget is minutes x net / target, rounded. saved is (minutes - atTarget) x 0.7, rounded. A
    // saved share of the minutes below 0.15 makes worthShowing false. Example, item 6: 360 x 175 /
    // 350 = 180, 180 x 0.7 = 126, and 126 / 360 = 0.35 is worth showing.
    const Case cases[] = {
        {0, 0, 30, 250, 0, 21, true},        // no speed: all the time could be saved
        {2, 300, 120, 300, 120, 0, false},   // already at the target
        {2, 240, 120, 300, 96, 17, false},   // 24 x 0.7 = 16.8 -> 17; 17 / 120 < 0.15
        {5, 100, 300, 325, 92, 146, true},   // 92.3 -> 92; 208 x 0.7 = 145.6 -> 146
        {6, 175, 360, 350, 180, 126, true},  // the table's seventh column
        // Ties go to the even neighbour: 30 x 125 / 250 = 15 exactly; 15 x 0.7 = 10.5 -> 10.
        {0, 125, 30, 250, 15, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const auto f = drill_run::typingTimeFigures(c.item, c.net);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->minutes, c.minutes);
        EXPECT_EQ(f->target, c.target);
        EXPECT_EQ(f->atTarget, c.atTarget);
        EXPECT_EQ(f->saved, c.saved);
        EXPECT_EQ(f->worthShowing, c.worth);
    }
}

TEST_F(TypingTimeCalcTest, NoSelectionOrAnItemBeyondTheTableGivesNothing)
{
    // -1 stands for no selection, and 7 lies past the last column, item 6; both give an empty
    // result.
    EXPECT_FALSE(drill_run::typingTimeFigures(-1, 150));
    EXPECT_FALSE(drill_run::typingTimeFigures(7, 150));
    EXPECT_EQ(drill_run::typingTimeItems().size(), 6);
}

} // namespace
