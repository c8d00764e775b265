// The result pages through the built editor's harness: a made-up result
// shown on its own, printed, grabbed and answered.
#include "harness_runner.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

TEST(ResultPageHarness, GoalPageIsGradedGrabbedAndAnswered)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString png = install.file("result.png");
    const testsupport::CliRun run = runHarness(install, {"--result-page", "goals", "--result-shot", png,
                                                         "--result-click", "ReviewBtn"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("result status: Goal reached | Excellent accuracy, excellent speed.\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("result keys: cdefabks\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("page code=97\n")) << run.out.toStdString();
    // The grab keeps the page's own size, 790 by 550 pixels.
    EXPECT_EQ(QImage(png).size(), QSize(790, 550));

    // A second run with only accuracy=80 and gross=50 overridden, and no grab or click; its exit
    // code is not checked, only that both figures are graded below the goal.
    const testsupport::CliRun low = runHarness(install, {"--result-page", "goals", "--result", "accuracy=80",
                                                         "--result", "gross=50"});
    EXPECT_TRUE(low.out.contains("result status: Goal not reached | "
                                 "Accuracy far below the goal, speed below the goal.\n"))
        << low.out.toStdString();
}

TEST(ResultPageHarness, TopTenScoreTakesTheSecondRow)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // A score of 930 is expected to take place 2, with the name box moved to row 2.
    const testsupport::CliRun run = runHarness(install, {"--result-page", "topten", "--result", "score=930"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("top ten place=2 name box at row 2\n")) << run.out.toStdString();
    // A score of 299 places nowhere (place 0), and the name box is hidden.
    const testsupport::CliRun low = runHarness(install, {"--result-page", "topten", "--result", "score=299"});
    EXPECT_TRUE(low.out.contains("top ten place=0 name box hidden\n")) << low.out.toStdString();
}

TEST(ResultPageHarness, BadFiguresAreRefused)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // A figure that is not a number and an unknown page name are both refused with exit code 2,
    // unlike the 0 of a run that works.
    EXPECT_EQ(runHarness(install, {"--result-page", "goals", "--result", "gross=fast"}).exitCode, 2);
    EXPECT_EQ(runHarness(install, {"--result-page", "nonsense"}).exitCode, 2);
}

} // namespace

namespace {

// The report buttons of a typing test's result page draw the report into a
// print preview window (closed at once offscreen); the harness prints what
// was drawn. A policy switch leaves its button dead.
TEST(ResultPageHarness, ReportButtonsDrawTheirReportIntoAPreview)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* button;
        const char* policy;
        // Null means the button must draw no report at all.
        const char* expected;   // the report line, or none
    } cases[] = {
        {"PrintDiplomaBtn", nullptr, "report: Diploma pages=1"},
        {"PrintResultsBtn", nullptr, "report: Detailed Results pages=1"},
        {"PrintDiplomaBtn", "DisableTestDiplomaButton=1", nullptr},
        {"PrintResultsBtn", "DisableTestDiplomaButton2=1", nullptr},
    };
    for (const Case& c : cases) {
        // Every case shows the test page with passed=1 and presses one report button, adding a
        // policy only when the case has one.
        QStringList args{"--result-page", "test", "--result", "passed=1", "--result-press", c.button};
        if (c.policy)
            args << "--policy" << c.policy;
        const testsupport::CliRun run = runHarness(install, args);
        ASSERT_EQ(run.exitCode, 0) << c.button << run.err.toStdString();
        if (c.expected) {
            EXPECT_TRUE(hasLine(run.out, QString::fromLatin1(c.expected))) << c.button << run.out.toStdString();
        } else {
            // This looks for "report" anywhere in the output, not only in a "report:" line, so any
            // trace of a report fails the case.
            EXPECT_FALSE(run.out.contains("report")) << c.button << c.policy << run.out.toStdString();
        }
        // The page itself is still answered afterwards.
        EXPECT_TRUE(hasLine(run.out, QStringLiteral("page code=1"))) << c.button << run.out.toStdString();
    }
}

} // namespace
