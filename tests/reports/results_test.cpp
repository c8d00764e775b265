// The detailed results: the header lines, the four columns and the typed
// text marked word by word, with the wrong words of each line counted in
// the margin, wrapped and continued on further pages.
#include "report_fixture.h"

#include "typing_data/dta_bytes.h"

#include <QFile>
#include <algorithm>

namespace report_test {
namespace {

using typing_data::TTypedText;

const QString kMono = reports::kReportFixedFontFamily;

// p = round(200 x 0.32) = 64; the typed text starts at p + round(100 x 0.32) = 96.
constexpr int kP = 64;
constexpr int kLineStart = 96;

std::string style(const DrawnItem& d)
{
    if (d.underline)
        return "bold+underline";
    if (d.strikeOut)
        return "bold+strikeout";
    return d.bold ? "bold" : "regular";
}

TEST_F(ReportTest, ResultsHeaderLinesAndColumns)
{
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    const DrawnItem title = textItem(QStringLiteral("Typing Test - Passed"));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.x, kP);
    // q = 64 + 128 = 192, h = 320, m = 448.
    EXPECT_EQ(valueBeside(QStringLiteral("Name"), 192), QStringLiteral("Dana"));
    EXPECT_EQ(valueBeside(QStringLiteral("Test"), 192), QStringLiteral("Speed exam"));
    EXPECT_EQ(valueBeside(QStringLiteral("Typing time"), 192), QStringLiteral("5:00 min of 10:00 min"));
    EXPECT_EQ(valueBeside(QStringLiteral("Gross speed"), 192), QStringLiteral("40 WPM"));
    EXPECT_EQ(valueBeside(QStringLiteral("Gross speed"), 320), QStringLiteral("Gross hits"));
    EXPECT_EQ(valueBeside(QStringLiteral("Gross speed"), 448), QStringLiteral("1000"));
    EXPECT_EQ(valueBeside(QStringLiteral("Accuracy"), 448), QStringLiteral("10 (2 errors * 5)"));
    EXPECT_EQ(valueBeside(QStringLiteral("Net speed"), 192), QStringLiteral("38 WPM"));
    EXPECT_EQ(valueBeside(QStringLiteral("Net speed"), 448), QStringLiteral("990"));
    EXPECT_TRUE(textItem(QStringLiteral("Results")).bold);
    EXPECT_TRUE(textItem(QStringLiteral("Typed text")).bold);

    typing_data::TResultItem failed = exampleResult();
    failed.Passed = false;
    failed.FullTime = 0;
    drawn.clear();
    ASSERT_TRUE(generator.TestResults(user.get(), failed, false, false));
    EXPECT_TRUE(drew(QStringLiteral("Typing Test - Not passed")));
    EXPECT_EQ(valueBeside(QStringLiteral("Typing time"), 192), QStringLiteral("5:00 min"));
}

TEST_F(ReportTest, DontForDontMarksTheLettersAndTheMissingT)
{
    TTypedText text;
    text.AddWord(QStringLiteral("don't"), QStringLiteral("dont"));
    saveTypedText(text);
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    const std::vector<DrawnItem> typed = typedItems();
    // d, o, n match; the 4th typed character t stands where the model has an
    // apostrophe; the model's 5th character t was not typed. Then the count.
    const std::vector<std::pair<QString, std::string>> expected = {
        {"d", "bold"}, {"o", "bold"}, {"n", "bold"}, {"t", "bold+underline"}, {"[t]", "bold"}, {" ", "regular"},
        {"1>", "regular"}};
    ASSERT_EQ(typed.size(), expected.size());
    // Fixed pitch: each character one advance further right.
    const int cell = widthOf(kMono, 13, false, QStringLiteral("x"));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(typed[i].text, expected[i].first);
        EXPECT_EQ(style(typed[i]), expected[i].second);
        EXPECT_EQ(typed[i].pixelSize, 13);
    }
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(typed[size_t(i)].x, kLineStart + i * cell);
    EXPECT_EQ(typed[4].x, kLineStart + 4 * cell);
    EXPECT_EQ(typed[5].x, kLineStart + 4 * cell + widthOf(kMono, 13, true, QStringLiteral("[t]")));
    EXPECT_EQ(typed[6].x, kP);                      // the count in the margin, on the same line
    EXPECT_EQ(typed[6].y, typed[0].y);
}

TEST_F(ReportTest, AnErrorFreeExamIsTheModelTextInRegularStyle)
{
    TTypedText text;
    for (const char* w : {"The", "quick", "brown"})
        text.AddWord(QString::fromLatin1(w), QString::fromLatin1(w));
    text.AddLineBreak();
    for (const char* w : {"fox", "jumps."})
        text.AddWord(QString::fromLatin1(w), QString::fromLatin1(w));
    saveTypedText(text);
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    const std::vector<DrawnItem> typed = typedItems();
    ASSERT_EQ(typed.size(), 5u);
    QStringList words;
    for (const DrawnItem& d : typed) {
        words << d.text;
        EXPECT_EQ(style(d), "regular") << d.text.toStdString();
        EXPECT_FALSE(d.text.contains(QLatin1Char('>')));
    }
    EXPECT_EQ(words, QStringList({"The ", "quick ", "brown ", "fox ", "jumps. "}));
    // The line break: two advances of 18 (round(18 x 0.302) = 5 each) plus the line height.
    EXPECT_EQ(typed[3].x, kLineStart);
    EXPECT_EQ(typed[3].y, typed[0].y + 2 * (5 + lineHeight(kMono, 13, false)));
}

TEST_F(ReportTest, SkippedExtraAndMisspeltWordsAndLineCounts)
{
    TTypedText text;
    text.AddWord(QStringLiteral("one"), QStringLiteral("one"));
    text.AddSkipped(QStringLiteral("two"));
    text.AddWord(QStringLiteral("three"), QStringLiteral("thre"));
    text.AddLineBreak();
    text.AddRepeated(QStringLiteral("four"));
    text.AddWord(QStringLiteral("five"), QStringLiteral("five"));
    saveTypedText(text);
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    QStringList shown;
    for (const DrawnItem& d : typedItems())
        shown << d.text + QLatin1Char('|') + QString::fromStdString(style(d));
    // thre against three: letters differ (the e is missing), so the whole word.
    EXPECT_EQ(shown, QStringList({"one |regular", "_ [two] |bold", "thre|bold+underline", " [three] |bold",
                                  "2>|regular", "four|bold+strikeout", " |regular", "five |regular", "1>|regular"}));
}

TEST_F(ReportTest, LongLinesWrapWithACountPerLine)
{
    // 40 wrong words of 6 characters: each is "wrongX [modelX] " wide.
    TTypedText text;
    for (int i = 0; i < 40; ++i)
        text.AddWord(QStringLiteral("model%1").arg(i % 10), QStringLiteral("typed%1").arg(i % 10));
    saveTypedText(text);
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    const int right = 768 - 80;   // page width - round(250 x 0.32)
    const int cell = widthOf(kMono, 13, false, QStringLiteral("x"));
    int counted = 0;
    QList<int> lineYs;
    for (const DrawnItem& d : typedItems()) {
        if (d.text.endsWith(QLatin1Char('>'))) {
            counted += d.text.chopped(1).toInt();
            lineYs << d.y;
            EXPECT_EQ(d.x, kP);
        } else {
            // The room left for the widest marking keeps every word inside the line.
            EXPECT_LE(d.x + int(d.text.size()) * cell, right) << d.text.toStdString();
        }
    }
    EXPECT_EQ(counted, 40);   // every wrong word counted once, line by line
    ASSERT_GE(lineYs.size(), 3);
    // One advance of 18 between wrapped lines.
    EXPECT_EQ(lineYs[1] - lineYs[0], 5 + lineHeight(kMono, 13, false));
}

TEST_F(ReportTest, TwoThousandPairsRunOverPagesEachWithItsHeader)
{
    TTypedText text;
    for (int i = 0; i < 2000; ++i) {
        if (i % 12 == 11)
            text.AddLineBreak();
        else
            text.AddWord(QStringLiteral("word"), i % 7 == 0 ? QStringLiteral("wrod") : QStringLiteral("word"));
    }
    saveTypedText(text);
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    ASSERT_GE(generator.Pages, 2);
    EXPECT_EQ(pages.Pages().size(), generator.Pages);
    const QString today = QLocale::c().toString(QDate(2025, 12, 13), QLocale::ShortFormat);
    for (int page = 1; page <= generator.Pages; ++page) {
        SCOPED_TRACE(page);
        const std::vector<DrawnItem> texts = textItems(page);
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, QStringLiteral("Detailed Results - ") + today + QStringLiteral(" - Korvala"));
        EXPECT_EQ(texts[0].y, 45);
        EXPECT_EQ(texts[1].text, QStringLiteral("Page %1").arg(page));
        // Nothing below the break line: 1014 - round(150 x 0.302) = 1014 - 45 = 969.
        for (const DrawnItem& d : texts)
            EXPECT_LT(d.y, 969) << d.text.toStdString();
    }
    // Every word of the record was drawn: 2000 pairs less the 166 line breaks
    // (pairs 12, 24, ... 1992: 2000 / 12 = 166), counts apart.
    int words = 0;
    for (const DrawnItem& d : typedItems())
        if (!d.text.endsWith(QLatin1Char('>')) && d.text != QStringLiteral(" [word] "))
            ++words;
    EXPECT_EQ(words, 2000 - 166);
}

TEST_F(ReportTest, ResultsReadTheOlderTypedTextLayout)
{
    using namespace dtabytes;
    // The older layout: fifth integer 4, each word a 16-bit length n and n + 1
    // bytes (a length byte and the characters).
    auto olderWord = [](const QByteArray& w) { return i16(int(w.size())) + char(w.size()) + w; };
    writeTypedText(i32(3) + i32(5) + i32(5) + i32(5) + i32(4) + i32(2) + olderWord("two") + olderWord("tow") +
                   olderWord("one") + olderWord("\x0b"));
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    QStringList shown;
    for (const DrawnItem& d : typedItems())
        shown << d.text + QLatin1Char('|') + QString::fromStdString(style(d));
    EXPECT_EQ(shown, QStringList({"tow|bold+underline", " [two] |bold", "one |regular", "1>|regular"}));
}

TEST_F(ReportTest, ARecordClaimingTwoBillionPairsDrawsWhatItHolds)
{
    using namespace dtabytes;
    writeTypedText(i32(3) + i32(5) + i32(5) + i32(5) + i32(5) + i32(2000000000) + utf16Word("alpha") +
                   utf16Word(QString(QChar(11))) + utf16Word("beta") + utf16Word("bet"));
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    QStringList shown;
    for (const DrawnItem& d : typedItems())
        shown << d.text;
    EXPECT_EQ(shown, QStringList({"alpha ", "bet", " [beta] ", "1>"}));
    EXPECT_EQ(generator.Pages, 1);
}

TEST_F(ReportTest, AResultWithoutTypedTextPrintsNone)
{
    ASSERT_TRUE(generator.TestResults(user.get(), exampleResult(), false, false));
    EXPECT_TRUE(typedItems().empty());
    EXPECT_TRUE(drew(QStringLiteral("Typed text")));
}

TEST_F(ReportTest, TheTypedTextOfAResultNotYetStoredIsPrintedFromMemory)
{
    // The page after an exam prints before the result and its typed text are
    // stored: the words come with the report, and an older result's file of
    // the same number is not read.
    TTypedText older;
    older.AddWord(QStringLiteral("older"), QStringLiteral("older"));
    saveTypedText(older);
    TTypedText typed;
    typed.AddWord(QStringLiteral("fresh"), QStringLiteral("fresh"));
    typed.AddWord(QStringLiteral("words"), QStringLiteral("wrods"));
    reports::ReportSubject subject = reports::subjectOf(*user, 1);
    subject.typedText = &typed;
    ASSERT_TRUE(generator.Draw(reports::ReportKind::Results, subject, exampleResult(), false, false));
    QStringList shown;
    for (const DrawnItem& d : typedItems())
        shown << d.text;
    EXPECT_TRUE(shown.join(QString()).contains(QStringLiteral("fresh"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.join(QString()).contains(QStringLiteral("older"))) << shown.join(u'|').toStdString();
    // "wrods" for "words": one error word on the line.
    EXPECT_EQ(shown.last(), QStringLiteral("1>"));
}

TEST_F(ReportTest, ResultsWithoutErrorFactor)
{
    typing_data::TResultItem r = exampleResult();
    r.ErrorFactor = -1;
    ASSERT_TRUE(generator.TestResults(user.get(), r, false, false));
    EXPECT_EQ(valueBeside(QStringLiteral("Accuracy"), 448), QStringLiteral("-"));
    EXPECT_EQ(valueBeside(QStringLiteral("Net speed"), 448), QStringLiteral("-"));
}

} // namespace
} // namespace report_test
