// The diploma on the virtual page: where its texts go, its values, and the
// page header every report shares.
#include "report_fixture.h"

#include <cmath>

namespace report_test {
namespace {

const QString kSans = reports::kReportFontFamily;

TEST_F(ReportTest, DiplomaShowsTheExampleFigures)
{
    ASSERT_TRUE(generator.TestDiploma(user.get(), exampleResult(), false, false));
    EXPECT_EQ(generator.Pages, 1);
    EXPECT_EQ(pages.Pages().size(), 1);
    // Labels bold at p, values regular at q, on the same line.
    const struct {
        const char* label;
        const char* value;
    } lines[] = {
        {"Test", "Speed exam"},
        {"Typing time", "10:00 min"},   // the diploma labels the full time so
        {"Time typed", "5:00 min"},
        {"Gross speed", "40 WPM"},
        {"Accuracy", "96%"},
        {"Net speed", "38 WPM"},
        {"Gross hits", "1000"},
        {"Error hits", "10 (2 errors * 5)"},
        {"Net hits", "990"},
    };
    // p = round((250 + 200) x 0.32) = 144; q = p + round(400 x 0.32) = 144 + 128 = 272.
    for (const auto& line : lines) {
        SCOPED_TRACE(line.label);
        const DrawnItem label = textItem(QString::fromUtf8(line.label));
        const DrawnItem value = textItem(QString::fromUtf8(line.value));
        EXPECT_EQ(label.x, 144);
        EXPECT_TRUE(label.bold);
        EXPECT_EQ(value.x, 272);
        EXPECT_FALSE(value.bold);
        EXPECT_EQ(value.y, label.y);
        EXPECT_EQ(value.family, kSans);
        EXPECT_EQ(value.pixelSize, 13);   // 10 pt at 96 ppi: 10 x 96 / 72 = 13.3
    }
}

TEST_F(ReportTest, DiplomaLayoutFollowsTheLogicalPage)
{
    ASSERT_TRUE(generator.TestDiploma(user.get(), exampleResult(), false, false));
    // The name: VY = round(150 x 0.32) = 48 (measured along the width), then
    // + round(300 x 0.30205) = 91, so 139; 16 pt = 21.3 -> 21 px, bold.
    const DrawnItem name = textItem(QStringLiteral("Dana"));
    EXPECT_EQ(name.x, 144);
    EXPECT_EQ(name.y, 139);
    EXPECT_EQ(name.pixelSize, 21);
    EXPECT_TRUE(name.bold);
    // Advance by 100: round(100 x 0.30205) = 30 plus the height of the 21 px bold font.
    const int afterName = 139 + 30 + lineHeight(kSans, 21, true);
    EXPECT_EQ(textItem(QStringLiteral("This is to certify that")).y, afterName);
    // Advance by 20 in the 13 px regular font: round(6.04) = 6.
    const int h13 = lineHeight(kSans, 13, false);
    const int completed = afterName + 6 + h13;
    EXPECT_EQ(textItem(QStringLiteral("has completed the typing test with the following results.")).y, completed);
    // Advance by 100 (30), then the test name; advance by 80 (round(24.16) = 24), the date.
    const int test = completed + 30 + h13;
    EXPECT_EQ(textItem(QStringLiteral("Test")).y, test);
    EXPECT_EQ(textItem(QStringLiteral("Date")).y, test + 24 + h13);
    // Date, full time: advances of 15 (round(4.53) = 5).
    EXPECT_EQ(textItem(QStringLiteral("Typing time")).y, test + 24 + h13 + 5 + h13);
}

TEST_F(ReportTest, EveryPageStartsWithTheHeader)
{
    ASSERT_TRUE(generator.TestDiploma(user.get(), exampleResult(), false, false));
    const std::vector<DrawnItem> texts = textItems(1);
    ASSERT_GE(texts.size(), 2u);
    // Caption, text 1141, today (13 December 2025), text 1142, text 1; at
    // x = round(120 x 0.32) = 38, y = round(150 x 0.30205) = 45, 10 pt bold.
    const QString today = QLocale::c().toString(QDate(2025, 12, 13), QLocale::ShortFormat);
    EXPECT_EQ(texts[0].text, QStringLiteral("Diploma - ") + today + QStringLiteral(" - Korvala"));
    EXPECT_EQ(texts[0].x, 38);
    EXPECT_EQ(texts[0].y, 45);
    EXPECT_TRUE(texts[0].bold);
    // The page number ends at 768 - round((120 + 210) x 0.32) = 768 - 106 = 662.
    EXPECT_EQ(texts[1].text, QStringLiteral("Page 1"));
    EXPECT_EQ(texts[1].y, 45);
    QFont bold(reports::kReportFontFamily);
    bold.setPixelSize(13);
    bold.setBold(true);
    bold.setHintingPreference(QFont::PreferNoHinting);
    EXPECT_EQ(texts[1].x + QFontMetrics(bold).horizontalAdvance(QStringLiteral("Page 1")), 662);
    // The rule: 6 px from 38 to 768 - 38 = 730, an advance of 20 below the text
    // (round(6.04) = 6 plus the line height).
    const DrawnItem rule = drawn[2];
    ASSERT_EQ(rule.kind, DrawnItem::Kind::Line);
    EXPECT_EQ(rule.x, 38);
    EXPECT_EQ(rule.x2, 730);
    EXPECT_EQ(rule.lineWidth, 6);
    EXPECT_EQ(rule.y, 45 + 6 + lineHeight(kSans, 13, true));
}

TEST_F(ReportTest, DiplomaSignatureLine)
{
    ASSERT_TRUE(generator.TestDiploma(user.get(), exampleResult(), false, false));
    const DrawnItem label = textItem(QStringLiteral("Signature"));
    EXPECT_TRUE(label.bold);
    const std::vector<DrawnItem> lines = linesOfWidth(3);
    ASSERT_EQ(lines.size(), 1u);
    const DrawnItem& line = lines[0];
    // From p to p + 600 pixels, 3 px wide; two advances below the label:
    // round(5 x 0.302) = 2 and round(200 x 0.302) = 60, each plus the bold line height.
    EXPECT_EQ(line.x, 144);
    EXPECT_EQ(line.x2, 744);
    EXPECT_EQ(line.lineWidth, 3);
    EXPECT_EQ(line.y, label.y + 2 + 60 + 2 * lineHeight(kSans, 13, true));
    // The small print: 8 pt = 10.7 -> 11 px.
    EXPECT_EQ(textItem(QStringLiteral("Issued with Korvala.")).pixelSize, 11);
    EXPECT_EQ(textItem(QStringLiteral("The results are measured over the whole test.")).pixelSize, 11);
}

TEST_F(ReportTest, DiplomaWithoutErrorFactorShowsNoDetail)
{
    typing_data::TResultItem r = exampleResult();
    r.ErrorFactor = -1;
    ASSERT_TRUE(generator.TestDiploma(user.get(), r, false, false));
    EXPECT_EQ(valueBeside(QStringLiteral("Error hits"), 272), QStringLiteral("-"));
    EXPECT_EQ(valueBeside(QStringLiteral("Net hits"), 272), QStringLiteral("-"));
    for (const DrawnItem& d : textItems())
        EXPECT_FALSE(d.text.contains(QStringLiteral("errors"))) << d.text.toStdString();
}

} // namespace
} // namespace report_test

namespace report_test {
namespace {

// Pages of a chosen size, as a printer with a short page would give them.
class SizedSurface : public reports::PictureSurface {
public:
    SizedSurface(reports::PagePictures& pages, QSize size) : PictureSurface(pages), pages_(pages), size_(size) {}
    void BeginDoc() override { pages_.Begin(size_, 96); }

private:
    reports::PagePictures& pages_;
    QSize size_;
};

TEST_F(ReportTest, DiplomaSignatureLabelAndLineStayTogetherOnShortPages)
{
    // Fonts keep their size while the layout's distances shrink with the
    // page, so on short pages the diploma runs over; wherever the break
    // falls, the signature and its line must share a page.
    bool brokeBefore = false;
    for (int height = 420; height <= 1014; height += 6) {
        SCOPED_TRACE(height);
        generator.setSurfaceFactory(
            [this, height] { return std::make_unique<SizedSurface>(pages, QSize(768, height)); });
        drawn.clear();
        ASSERT_TRUE(generator.TestDiploma(user.get(), exampleResult(), false, false));
        const DrawnItem label = textItem(QStringLiteral("Signature"));
        const std::vector<DrawnItem> lines = linesOfWidth(3);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].page, label.page);
        EXPECT_GT(lines[0].y, label.y);
        // Nothing runs past the page break line, page height - round(150 x height / 3357).
        const int breakLine = height - int(std::lround(150.0 * height / 3357));
        EXPECT_LT(lines[0].y, breakLine);
        if (label.page > textItem(QStringLiteral("Net hits")).page)
            brokeBefore = true;
    }
    EXPECT_TRUE(brokeBefore);
}

} // namespace
} // namespace report_test
