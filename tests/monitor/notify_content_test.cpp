// The recommendation window's content: gauge colours against the difficult
// key limits, and the lines and comment chosen by the problem indices.
#include "analyzer/typing_analyzer.h"
#include "monitor/notify_content.h"
#include "settings/localize.h"
#include "support/test_workspace.h"

#include <gtest/gtest.h>

using monitor::NotifyGauge;

namespace {

// The cases sit on both sides of each limit: 32 and 33 straddle the medium limit, 65 and 66 the
// high one, and -5 shows that an index below zero still gets the lowest colour.
TEST(NotifyContent, GaugeColoursAgainstTheLimits)
{
    // Limits 33 (medium) and 66 (high).
    const std::pair<int, NotifyGauge::Colour> cases[] = {
        {-5, NotifyGauge::Colour::LightBlue}, {0, NotifyGauge::Colour::LightBlue},
        {32, NotifyGauge::Colour::LightBlue}, {33, NotifyGauge::Colour::Yellow},
        {65, NotifyGauge::Colour::Yellow},    {66, NotifyGauge::Colour::Red},
        {100, NotifyGauge::Colour::Red},
    };
    // Streaming the index into the failure message names the failing case, since all seven run
    // inside one test.
    for (const auto& [index, colour] : cases)
        EXPECT_EQ(monitor::gaugeColour(index), colour) << index;
}

// The sample installation's English texts.
class NotifyContentTexts : public ::testing::Test {
protected:
    // setFolder comes before LoadAuto so that the texts are read from the sample installation in
    // the source tree, which makes the English strings expected below those of its language files.
    NotifyContentTexts()
    {
        texts_.setFolder(QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/"));
        texts_.LoadAuto();
    }
    // The two references below are bound to members of isolation_, so it must be declared first:
    // members are initialised in declaration order.
    testsupport::TestWorkspace isolation_;
    settings::TLocalize& texts_ = isolation_.texts;
    analyzer::TypingAnalyzer& analyzer_ = isolation_.analyzer;
};

TEST_F(NotifyContentTexts, NoDifficultiesGiveTheNoneLinesAndTheDefaultComment)
{
    // A fresh analyzer has seen no typing, so every index is 0: the gauge reads 0 in light blue,
    // each line falls back to its "not enough" text, and the description comes back unchanged.
    const monitor::NotifyContent c = monitor::prepareNotifyContent(analyzer_, texts_, QStringLiteral("why"));
    EXPECT_EQ(c.keys.value, 0);
    EXPECT_EQ(c.keys.colour, NotifyGauge::Colour::LightBlue);
    EXPECT_EQ(c.keysLine, QStringLiteral("Not enough typing yet"));
    EXPECT_EQ(c.capitalsLine, QStringLiteral("Not enough capital letters yet"));
    EXPECT_EQ(c.comment, QStringLiteral("Training Available"));
    EXPECT_EQ(c.description, QStringLiteral("why"));
    EXPECT_TRUE(c.english);
}

TEST_F(NotifyContentTexts, HighCombinedIndexGivesTheUrgentComment)
{
    // Screenshot mode is switched on through a callable that returns true; an empty description is
    // passed because only the comment is compared.
    analyzer_.setScreenshotMode([] { return true; });   // combined index 72: above 40
    EXPECT_EQ(monitor::prepareNotifyContent(analyzer_, texts_, QString()).comment,
              QStringLiteral("Your typing shows clear difficulties."));
}

} // namespace
