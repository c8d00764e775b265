// The figures the reports print for a result: the example's values, what a
// missing (-1) value shows, and the user's speed unit.
#include "report_fixture.h"

#include "reports/report_values.h"

namespace report_test {
namespace {

using reports::ReportValues;
using reports::subjectOf;
using reports::valuesOf;

// Checks each field that valuesOf formats for the fixture's example result. The subject is built
// from the fixture's user with 1, and the typing-time comment's "text 374" appears to be the
// localized " min" suffix from the loaded texts.
TEST_F(ReportTest, TheExampleFigures)
{
    const ReportValues v = valuesOf(subjectOf(*user, 1), exampleResult(), texts);
    EXPECT_EQ(v.displayName, QStringLiteral("Dana"));
    EXPECT_EQ(v.grossSpeed, QStringLiteral("40 WPM"));     // 200 characters a minute / 5
    EXPECT_EQ(v.netSpeed, QStringLiteral("38 WPM"));       // 190 / 5
    EXPECT_EQ(v.accuracy, QStringLiteral("96%"));
    EXPECT_EQ(v.typingTime, QStringLiteral("5:00 min"));   // 300 s = 5 min 00 s, then text 374 " min"
    EXPECT_EQ(v.fullTime, QStringLiteral("10:00 min"));    // 600 s
    EXPECT_EQ(v.grossHits, QStringLiteral("1000"));
    // The combined text is the error hits followed by the same bracketed detail that
    // assessmentErrorDetail holds on its own.
    EXPECT_EQ(v.errorHitsWithDetail(), QStringLiteral("10 (2 errors * 5)"));   // 2 errors x 5
    EXPECT_EQ(v.assessmentErrorDetail, QStringLiteral("(2 errors * 5)"));
    EXPECT_EQ(v.netHits, QStringLiteral("990"));           // 1000 - 2 x 5
    // The typed-text file is expected in the fixture's root, named after the user with a TT1
    // suffix.
    EXPECT_EQ(v.typedTextFile, root.file(QStringLiteral("Dana.TT1")));
}

TEST_F(ReportTest, MissingFiguresShowADash)
{
    // Each row overrides three figures of the example result, with -1 standing for a missing
    // figure, and gives the two texts expected back.
    struct Case {
        const char* name;
        int grossHits, errors, factor;
        const char* errorHits;
        const char* netHits;
    } cases[] = {
        // Either figure of the product missing: "-", never -3 (3 x -1) or 1 (-1 x -1).
        {"no factor", 1000, 3, -1, "-", "-"},
        {"no errors", 1000, -1, 5, "-", "-"},
        {"neither", 1000, -1, -1, "-", "-"},
        {"no gross hits", -1, 3, 5, "15 (3 errors * 5)", "-"},   // 3 x 5; net hits need the gross hits
        {"no errors at all", 500, 0, 5, "0 (0 errors * 5)", "500"},
    };
    // SCOPED_TRACE tags every failure inside the loop with the row's name, so a failing
    // expectation points at its case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts again from a fresh example result, so one row's overrides never reach
        // the next.
        typing_data::TResultItem r = exampleResult();
        r.GrossHits = c.grossHits;
        r.Errors = c.errors;
        r.ErrorFactor = c.factor;
        const ReportValues v = valuesOf(subjectOf(*user, 1), r, texts);
        EXPECT_EQ(v.errorHitsWithDetail(), QString::fromLatin1(c.errorHits));
        EXPECT_EQ(v.netHits, QString::fromLatin1(c.netHits));
        // Gross hits are shown as "-" only when they themselves are -1; otherwise they are shown
        // as their plain number, even when the other figures are missing.
        EXPECT_EQ(v.grossHits, c.grossHits == -1 ? QStringLiteral("-") : QString::number(c.grossHits));
    }
}

// For the date and the full time, zero counts as absent; for the speed and the accuracy, -1 does.
TEST_F(ReportTest, NoDateNoFullTimeAndMissingSpeeds)
{
    typing_data::TResultItem r = exampleResult();
    r.DateTime = 0;
    r.FullTime = 0;
    r.GrossSpeed = -1;
    r.Accuracy = -1;
    const ReportValues v = valuesOf(subjectOf(*user, 1), r, texts);
    EXPECT_EQ(v.date, QStringLiteral("-"));
    // A zero full time is shown as untimed and clears hasFullTime, rather than being formatted as
    // 0:00.
    EXPECT_EQ(v.fullTime, QStringLiteral("Untimed"));
    EXPECT_FALSE(v.hasFullTime);
    EXPECT_EQ(v.grossSpeed, QStringLiteral("-"));
    EXPECT_EQ(v.accuracy, QStringLiteral("-"));
    // Net speed keeps the example's 38 WPM, so it does not depend on the missing gross speed or
    // accuracy.
    EXPECT_EQ(v.netSpeed, QStringLiteral("38 WPM"));
}

TEST_F(ReportTest, SpeedsInCharactersPerMinuteWhenTheUserCountsThem)
{
    // A cpm setting of 1 shows the example's characters-per-minute figures as they are, 200 and
    // 190, without the division by five.
    user->SetSetting(QStringLiteral("cpm"), 1);
    const ReportValues v = valuesOf(subjectOf(*user, 1), exampleResult(), texts);
    EXPECT_EQ(v.grossSpeed, QStringLiteral("200 CPM"));
    EXPECT_EQ(v.netSpeed, QStringLiteral("190 CPM"));
}

TEST_F(ReportTest, DatesInTheRegionalShortFormat)
{
    // The tests run in the C locale: day 46000 is 9 December 2025, .5 is noon.
    EXPECT_EQ(reports::dateTimeText(46000.5), QLocale::c().toString(QDateTime(QDate(2025, 12, 9), QTime(12, 0)),
                                                                     QLocale::ShortFormat));
    // A zero day number gives "-", the same text the date field shows when it has no date.
    EXPECT_EQ(reports::dateTimeText(0), QStringLiteral("-"));
    // The expected text is a fixed day, so this holds only because the fixture pins the current
    // date.
    EXPECT_EQ(reports::todayText(), QLocale::c().toString(QDate(2025, 12, 13), QLocale::ShortFormat));
}

} // namespace
} // namespace report_test
