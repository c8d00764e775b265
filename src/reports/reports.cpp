/*
 * Draws one of three reports for a test result onto a surface made by the factory. The three Test
 * entry points and the user overload of Draw turn their arguments into a ReportSubject and then
 * call the main Draw. The main Draw checks for a GUI application and a surface, fills
 * ReportValues, begins a ReportDocument and hands it to the layout function for the kind. It then
 * records Caption and Pages and ends the document. Every failure sets lastError_ and returns
 * false. A static generator with empty texts and no factory backs reportsHolder.
 */
#include "reports/reports.h"

#include "reports/report_document.h"
#include "reports/report_layouts.h"
#include "reports/report_texts.h"
#include "reports/wait_cursor.h"

#include "settings/localize.h"
#include "toolbox/language.h"
#include "typing_data/typed_text.h"
#include "typing_data/user.h"

#include <QGuiApplication>

namespace reports {

namespace {

// Picks the caption for the kind from the document's language texts; the return after the switch
// is reached only for a value outside the three enumerators.
QString captionOf(ReportKind kind, const toolbox::DefinedTexts& texts)
{
    switch (kind) {
    case ReportKind::Diploma:
        return texts.T(kTextDiplomaCaption);
    case ReportKind::Results:
        return texts.T(kTextResultsCaption);
    case ReportKind::Assessment:
        return QStringLiteral("TYPING TEST REPORT");
    }
    return texts.T(kTextReportCaption);
}

// The typed text of the result; a result without a record has none.
QList<typing_data::TypedWordPair> typedPairs(const ReportSubject& subject)
{
    // A record already in memory wins over the file name; with neither, the layout gets an empty
    // list, and the detailed results then draw no typed words.
    if (subject.typedText)
        return subject.typedText->Pairs();
    if (subject.typedTextFile.isEmpty())
        return {};
    // Loaded into a temporary record on each call, so drawing two reports from one subject reads
    // the file twice.
    typing_data::TTypedText text;
    text.Load(subject.typedTextFile);
    return text.Pairs();
}

} // namespace

// Caption starts as the generic report caption in the generator's language and keeps it until a
// report is drawn.
TReports::TReports(const settings::TLocalize& texts, SurfaceFactory factory)
    : Caption(toolbox::DefinedTexts(texts).T(kTextReportCaption)), texts_(texts), factory_(std::move(factory))
{
}

bool TReports::Draw(ReportKind kind, typing_data::TUser* user, const typing_data::TResultItem& result,
                    bool DisablePrinter, bool NoPDF)
{
    if (!user) {
        lastError_ = QStringLiteral("There is no user to print a report for.");
        return false;
    }
    // subjectOf builds the subject from the user and the result's UniqueID; a null user fails
    // before any surface is made.
    return Draw(kind, subjectOf(*user, result.UniqueID), result, DisablePrinter, NoPDF);
}

bool TReports::Draw(ReportKind kind, const ReportSubject& subject, const typing_data::TResultItem& result,
                    bool DisablePrinter, bool NoPDF)
{
    // Cleared first so a successful draw carries no error from an earlier one, and a failed draw
    // reports 0 pages.
    lastError_.clear();
    Pages = 0;
    // Fonts, and with them any text, exist only in a GUI application.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        lastError_ = QStringLiteral("Reports can only be drawn in a program with fonts (a GUI application).");
        return false;
    }
    // Constructed after the GUI check and before the factory runs, so the wait cursor covers
    // making the surface and is restored on every return path below.
    WaitCursor hourglass;
    std::unique_ptr<ReportSurface> surface = factory_ ? factory_() : nullptr;
    if (!surface) {
        lastError_ = QStringLiteral("There is no preview to show the report in.");
        return false;
    }
    // The flags and title go onto the surface before the document begins on it.
    surface->DisablePrinter = DisablePrinter;
    surface->DisablePDF = NoPDF;
    surface->SetTitle(subject.displayName);

    const ReportValues values = valuesOf(subject, result, texts_);
    ReportDocument doc(*surface, trace_, texts_);
    // Set before Begin, so even when Begin fails the generator holds the caption of the kind that
    // was attempted.
    Caption = captionOf(kind, doc.texts());
    doc.Caption = Caption;
    if (!doc.Begin()) {
        lastError_ = QStringLiteral("The report could not begin a page.");
        return false;
    }
    switch (kind) {
    case ReportKind::Diploma:
        drawDiploma(doc, values);
        break;
    case ReportKind::Results:
        drawDetailedResults(doc, values, typedPairs(subject),
                            doc.texts().T(toolbox::kTextLanguageLetters));
        break;
    case ReportKind::Assessment:
        drawAssessment(doc, values, typedPairs(subject));
        break;
    }
    // Pages is taken from the document before End is called.
    Pages = doc.Pages;
    doc.End();
    return true;
}

bool TReports::TestDiploma(typing_data::TUser* AUser, const typing_data::TResultItem& AResult, bool DisablePrinter,
                           bool NoPDF)
{
    return Draw(ReportKind::Diploma, AUser, AResult, DisablePrinter, NoPDF);
}

bool TReports::TestResults(typing_data::TUser* AUser, const typing_data::TResultItem& AResult, bool DisablePrinter,
                           bool NoPDF)
{
    return Draw(ReportKind::Results, AUser, AResult, DisablePrinter, NoPDF);
}

bool TReports::TestBetaReport(typing_data::TUser* AUser, const typing_data::TResultItem& AResult,
                              bool DisablePrinter, bool NoPDF)
{
    return Draw(ReportKind::Assessment, AUser, AResult, DisablePrinter, NoPDF);
}

namespace {

// noTexts is declared before the generator, so it is constructed first and destroyed after it,
// keeping the generator's texts_ reference valid.
TReports& builtInReports()
{
    static const settings::TLocalize noTexts;
    static TReports generator(noTexts);
    return generator;
}

} // namespace

platform::ProgramWide<TReports>& reportsHolder()
{
    // Created once on first call, with builtInReports as the source of the built-in generator.
    static platform::ProgramWide<TReports> holder(&builtInReports);
    return holder;
}

} // namespace reports
