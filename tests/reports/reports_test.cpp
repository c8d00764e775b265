// What every report does with its surface: the title and the switches, a
// document begun and ended, the pages kept, and the hourglass taken away on
// every path.
#include "report_fixture.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPicture>

namespace report_test {
namespace {

// Pages in memory that also note what the report asked of them.
struct Seen {
    // Records the last title given to SetTitle.
    QString title;
    // The printer and PDF switches are copied inside BeginDoc, so they show what the report set
    // before it began the document.
    bool disablePrinter = false;
    bool disablePdf = false;
    // Counts of BeginDoc, EndDoc and AbortDoc calls; a sound run has one begin and exactly one of
    // end or abort.
    int begun = 0, ended = 0, aborted = 0;
    // Records whether the wait cursor was already set when the document began, not just at some
    // later point.
    bool waitCursorWhileDrawing = false;
    bool noCanvas = false;   // GetCanvas gives nothing
};

// Notes each call in the shared Seen, then passes it on to PictureSurface, so the pages are still
// drawn as normal.
class NotingSurface : public reports::PictureSurface {
public:
    NotingSurface(reports::PagePictures& pages, Seen& seen) : PictureSurface(pages), seen_(seen) {}
    void SetTitle(const QString& title) override { seen_.title = title; }
    void BeginDoc() override
    {
        ++seen_.begun;
        seen_.disablePrinter = DisablePrinter;
        seen_.disablePdf = DisablePDF;
        const QCursor* c = QGuiApplication::overrideCursor();
        seen_.waitCursorWhileDrawing = c && c->shape() == Qt::WaitCursor;
        PictureSurface::BeginDoc();
    }
    // With noCanvas set, this returns null, which is the case the failure test uses to force an
    // abort.
    QPainter* GetCanvas() override { return seen_.noCanvas ? nullptr : PictureSurface::GetCanvas(); }
    void EndDoc() override
    {
        ++seen_.ended;
        PictureSurface::EndDoc();
    }
    void AbortDoc() override
    {
        ++seen_.aborted;
        PictureSurface::AbortDoc();
    }

private:
    // Held by reference, so the Seen must outlive the surface; the fixture's member does.
    Seen& seen_;
};

class SurfaceTest : public ReportTest {
protected:
    SurfaceTest()
    {
        // The factory runs once per report, so each draw gets a fresh NotingSurface over the same
        // pages and notes. The lambda captures this, so it must not outlive the fixture.
        generator.setSurfaceFactory([this] { return std::make_unique<NotingSurface>(pages, seen); });
    }
    Seen seen;
};

TEST_F(SurfaceTest, EachReportIsOneDocumentTitledWithTheUsersName)
{
    using Draw = bool (reports::TReports::*)(typing_data::TUser*, const typing_data::TResultItem&, bool, bool);
    const struct {
        const char* name;
        Draw draw;
        const char* caption;
    } cases[] = {
        {"diploma", &reports::TReports::TestDiploma, "Diploma"},
        {"results", &reports::TReports::TestResults, "Detailed Results"},
        {"assessment", &reports::TReports::TestBetaReport, "TYPING TEST REPORT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the notes and the drawn trace, so each report is judged on its own run.
        seen = {};
        drawn.clear();
        ASSERT_TRUE((generator.*c.draw)(user.get(), exampleResult(), true, false));
        EXPECT_EQ(seen.title, QStringLiteral("Dana"));
        EXPECT_TRUE(seen.disablePrinter);
        EXPECT_FALSE(seen.disablePdf);
        EXPECT_EQ(seen.begun, 1);
        EXPECT_EQ(seen.ended, 1);
        EXPECT_EQ(seen.aborted, 0);
        EXPECT_TRUE(seen.waitCursorWhileDrawing);
        // The cursor was seen set in BeginDoc and is gone on return, so the report removes it
        // again itself.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(generator.Caption, QString::fromLatin1(c.caption));
        ASSERT_EQ(pages.Pages().size(), 1);
        EXPECT_FALSE(pages.open());
        // Something was drawn on the page.
        EXPECT_GT(pages.Pages().first().size(), 100u);
    }
    seen = {};
    ASSERT_TRUE(generator.TestDiploma(user.get(), exampleResult(), false, true));
    EXPECT_FALSE(seen.disablePrinter);
    EXPECT_TRUE(seen.disablePdf);
}

TEST_F(SurfaceTest, FailuresAreReportedAndTheHourglassGoes)
{
    // No user.
    EXPECT_FALSE(generator.TestDiploma(nullptr, exampleResult(), false, false));
    // A null user fails before any document begins, and leaves an error text behind.
    EXPECT_FALSE(generator.lastError().isEmpty());
    EXPECT_EQ(seen.begun, 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // A surface without a page to draw on: the document is aborted.
    seen.noCanvas = true;
    // BeginDoc succeeds but there is no canvas, so the document is aborted instead of ended, and
    // nothing reaches the trace.
    EXPECT_FALSE(generator.TestResults(user.get(), exampleResult(), false, false));
    EXPECT_EQ(seen.begun, 1);
    EXPECT_EQ(seen.aborted, 1);
    EXPECT_EQ(seen.ended, 0);
    EXPECT_TRUE(seen.waitCursorWhileDrawing);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(drawn.empty());

    // No surface at all.
    generator.setSurfaceFactory([] { return std::unique_ptr<reports::ReportSurface>(); });
    EXPECT_FALSE(generator.TestBetaReport(user.get(), exampleResult(), false, false));
    EXPECT_FALSE(generator.lastError().isEmpty());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportTest, TheProgramsReportGeneratorCanBeReplaced)
{
    // ScopedReports makes reports() return the fixture's generator for its scope, and restores the
    // previous one when it is destroyed.
    reports::TReports& builtIn = reports::reports();
    {
        reports::ScopedReports scoped(&generator);
        EXPECT_EQ(&reports::reports(), &generator);
        ASSERT_TRUE(reports::reports().TestDiploma(user.get(), exampleResult(), false, false));
        EXPECT_EQ(pages.Pages().size(), 1);
    }
    EXPECT_EQ(&reports::reports(), &builtIn);
    // The built-in one has no surface until the program gives it one.
    EXPECT_FALSE(builtIn.TestDiploma(user.get(), exampleResult(), false, false));
}

// Each traced item becomes one line: page, kind and position, then for text the quoted family,
// pixel size, styles joined by "+" and the quoted text; for a line, both ends and the width.
TEST(ReportTrace, OneLinePerTextAndLine)
{
    reports::DrawnItem text;
    text.page = 2;
    text.x = 38;
    text.y = 45;
    text.family = QStringLiteral("DejaVu Sans");
    text.pixelSize = 13;
    text.bold = true;
    text.underline = true;
    text.text = QStringLiteral("say \"hi\"");
    // Quotes inside the text are escaped with backslashes, so the quoted field stays unambiguous.
    EXPECT_EQ(reports::traceLine(text), QStringLiteral("page 2 text 38,45 \"DejaVu Sans\" 13px bold+underline \"say \\\"hi\\\"\""));
    reports::DrawnItem line;
    line.kind = reports::DrawnItem::Kind::Line;
    line.x = 38;
    line.y = 60;
    line.x2 = 730;
    line.y2 = 60;
    line.lineWidth = 6;
    // The line's page is never set and prints as 1, so DrawnItem's page starts at 1.
    EXPECT_EQ(reports::traceLine(line), QStringLiteral("page 1 line 38,60 730,60 width 6"));
}

} // namespace
} // namespace report_test
