// The assessment report: the examination sheet's lines, both texts and the
// signature block, which is never split over two pages.
#include "report_fixture.h"

namespace report_test {
namespace {

using typing_data::TTypedText;

TEST_F(ReportTest, AssessmentSheetLinesAndTexts)
{
    TTypedText text;
    text.AddWord(QStringLiteral("Dear"), QStringLiteral("Dear"));
    text.AddWord(QStringLiteral("Sir,"), QStringLiteral("Sri,"));
    text.AddLineBreak();
    text.AddSkipped(QStringLiteral("thank"));
    text.AddWord(QStringLiteral("you."), QStringLiteral("you."));
    saveTypedText(text);
    ASSERT_TRUE(generator.TestBetaReport(user.get(), exampleResult(), false, false));
    // p = 64, q = 192.
    const DrawnItem title = textItem(QStringLiteral("Typing Examination Sheet"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.pixelSize, 21);
    EXPECT_EQ(title.x, 64);
    EXPECT_EQ(title.y, 45 + 91);   // round(150 x 0.302) + round(300 x 0.302)
    EXPECT_EQ(valueBeside(QStringLiteral("Candidate Name:"), 192), QStringLiteral("Dana"));
    EXPECT_EQ(valueBeside(QStringLiteral("Name of Exam:"), 192), QStringLiteral("Speed exam"));
    EXPECT_EQ(valueBeside(QStringLiteral("Duration:"), 192), QStringLiteral("5:00 min / 10:00 min"));
    EXPECT_EQ(valueBeside(QStringLiteral("Completed:"), 192), QStringLiteral("Yes 5:00 min"));
    EXPECT_TRUE(textItem(QStringLiteral("Completed:")).bold);

    // The original: every model word regular, 9 pt (12 px) fixed pitch; the
    // line break starts a new line at p.
    QStringList original, typed;
    bool inTyped = false;
    for (const DrawnItem& d : typedItems()) {
        if (d.text == QStringLiteral("Content Typed by Candidate")) {
            inTyped = true;
            continue;
        }
        if (d.pixelSize != 12)
            continue;
        (inTyped ? typed : original) << d.text + (d.bold ? QStringLiteral("|bold") : QString());
    }
    EXPECT_EQ(original, QStringList({"Dear ", "Sir, ", "thank ", "you. "}));
    // As typed: wrong words in bold, a skipped word as an empty bold word.
    EXPECT_EQ(typed, QStringList({"Dear ", "Sri, |bold", " |bold", "you. "}));
    EXPECT_EQ(textItem(QStringLiteral("thank ")).x, 64);

    typing_data::TResultItem open = exampleResult();
    open.Completed = false;
    open.FullTime = 0;
    drawn.clear();
    ASSERT_TRUE(generator.TestBetaReport(user.get(), open, false, false));
    EXPECT_EQ(valueBeside(QStringLiteral("Completed:"), 192), QStringLiteral("No"));
    EXPECT_EQ(valueBeside(QStringLiteral("Duration:"), 192), QStringLiteral("5:00 min"));
}

TEST_F(ReportTest, SignatureBlockStaysOnOnePage)
{
    // Ever longer texts push the signature block down the page and over the
    // page break; label and line must always stay together.
    bool movedWhole = false;
    for (int lines = 0; lines <= 60; ++lines) {
        SCOPED_TRACE(lines);
        TTypedText text;
        for (int i = 0; i < lines; ++i) {
            text.AddWord(QStringLiteral("line"), QStringLiteral("line"));
            text.AddLineBreak();
        }
        saveTypedText(text);
        drawn.clear();
        ASSERT_TRUE(generator.TestBetaReport(user.get(), exampleResult(), false, false));
        const DrawnItem candidate = textItem(QStringLiteral("Signature of Candidate"));
        const DrawnItem examiner = textItem(QStringLiteral("Examiner Signature"));
        const std::vector<DrawnItem> signatureLines = linesOfWidth(1);
        ASSERT_EQ(signatureLines.size(), 2u);
        for (const DrawnItem& line : signatureLines) {
            EXPECT_EQ(line.page, candidate.page);
            // 80 units and three times 5 units plus the line height below the label:
            // round(80 x 0.302) = 24, round(5 x 0.302) = 2.
            EXPECT_EQ(line.y, candidate.y + 24 + 3 * (2 + lineHeight(reports::kReportFontFamily, 13, false)));
            EXPECT_LT(line.y, 969);
        }
        EXPECT_EQ(examiner.page, candidate.page);
        EXPECT_EQ(examiner.y, candidate.y);
        EXPECT_EQ(examiner.x, 768 - 176);   // page width - round(550 x 0.32)
        EXPECT_EQ(signatureLines[0].x2 - signatureLines[0].x, 120);   // round(375 x 0.32)
        // A block that starts a page starts right below its header:
        // round(150 x 0.302) = 45, the header's advance and round(100 x 0.302) = 30.
        const DrawnItem rule = linesOfWidth(6).back();
        if (candidate.page > 1 && candidate.y == rule.y + 30)
            movedWhole = true;
    }
    EXPECT_TRUE(movedWhole);
}

} // namespace
} // namespace report_test
