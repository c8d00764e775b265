// coursewright-cli report diploma|results|assessment: draws one of the
// typing-test reports of a user's result on the virtual page, as the
// preview would show it without a printer, and prints what was drawn
// (--trace) or saves it as a PDF (--pdf).
#include "cli_installation.h"
#include "command.h"

#include "pdf/picture_export.h"
#include "reports/page_pictures.h"
#include "reports/picture_surface.h"
#include "reports/reports.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QMap>

namespace {

// The only command word; the report kind is the one positional argument, checked against kKinds.
const QStringList kReportWords = {QStringLiteral("report")};

// Maps the positional word to the report kind. A word missing here makes a usage error, and
// kKinds.value(args.first()) later picks the kind passed to Draw.
const QMap<QString, reports::ReportKind> kKinds = {
    {QStringLiteral("diploma"), reports::ReportKind::Diploma},
    {QStringLiteral("results"), reports::ReportKind::Results},
    {QStringLiteral("assessment"), reports::ReportKind::Assessment},
};

// Every option is taken out of args first, so for "report diploma --user ann --result 7" only
// ["diploma"] is left. Exit codes: 2 for a result number that is not a whole number; 1 when the
// installation, user or result is missing, or drawing or saving fails; 0 otherwise.
int runReport(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const bool trace = cli::takeFlag(args, QStringLiteral("--trace"));
    const QString userName = cli::takeOption(args, QStringLiteral("--user"));
    const QString resultText = cli::takeOption(args, QStringLiteral("--result"));
    const QString pdfFile = cli::takeOption(args, QStringLiteral("--pdf"));
    const QString root = cli::takeOption(args, QStringLiteral("--root"));
    if (args.size() != 1 || !kKinds.contains(args.first()) || userName.isEmpty() || resultText.isEmpty())
        return cli::usageError(kReportWords, io);
    bool ok = false;
    // toUInt rejects a sign or other characters, so "-1" and "7a" both leave ok false.
    const uint resultId = resultText.toUInt(&ok);
    if (!ok) {
        io.err << "coursewright-cli: the result number must be a whole number, not \"" << resultText << "\""
               << Qt::endl;
        return 2;
    }

    // openUserInstallation takes an argument list, so one is rebuilt holding only --root. It stays
    // empty when no root was given.
    QStringList installation;
    if (!root.isEmpty())
        installation << QStringLiteral("--root") << root;
    const auto folders = cli::openUserInstallation(installation, io);
    if (!folders)
        return 1;
    QString error;
    // Read-only and quick: printing a report changes none of the user's files.
    auto user = typing_data::TUser::FindUser(io.ws.userContext(*folders), userName, true, -1, 4, &error);
    if (!user) {
        io.err << "coursewright-cli: no user \"" << userName << "\"" << (error.isEmpty() ? QString() : ": " + error)
               << Qt::endl;
        return 1;
    }
    const typing_data::TResultItem* result = nullptr;
    // Only the record asked for is decoded.
    for (int i = 0; i < user->Results->count() && !result; ++i)
        if (user->Results->idAt(i) == resultId)
            result = &user->Results->at(i);
    if (!result) {
        io.err << "coursewright-cli: user \"" << userName << "\" has no result " << resultId << Qt::endl;
        return 1;
    }

    reports::PagePictures pages;
    std::vector<reports::DrawnItem> drawn;
    // Each surface the generator asks for draws into the same pages, captured by reference. pages
    // must therefore outlive generator.
    reports::TReports generator(io.ws.texts, [&pages] { return std::make_unique<reports::PictureSurface>(pages); });
    // Without --trace, drawn stays empty and the loop below prints nothing.
    if (trace)
        generator.setTrace(&drawn);
    if (!generator.Draw(kKinds.value(args.first()), user.get(), *result, true, false)) {
        io.err << "coursewright-cli: " << generator.lastError() << Qt::endl;
        return 1;
    }
    for (const reports::DrawnItem& item : drawn)
        io.out << reports::traceLine(item) << '\n';
    if (!pdfFile.isEmpty()) {
        // Drawn on the virtual page: no printer was used.
        const pdf::ExportOutcome saved =
            pdf::SavePicturesAsPdf(pages.Pages(), pages.PageSize(), false, user->getUserNameUnicode(), pdfFile);
        if (!saved.ok) {
            // Flushing out first keeps any trace lines ahead of the error message.
            io.out.flush();
            io.err << "coursewright-cli: cannot save \"" << pdfFile << "\": " << saved.error << Qt::endl;
            return 1;
        }
    }
    // Printed whether or not a PDF was asked for, and only after the PDF is saved.
    io.out << "pages=" << pages.Pages().size() << Qt::endl;
    return 0;
}

const bool registered = cli::registerCommand(
    kReportWords, QStringLiteral("diploma|results|assessment [--root DIR] --user NAME --result N [--pdf OUT] [--trace]"),
    QStringLiteral("draws a typing-test report of a user's result; prints what was drawn, or saves it as a PDF"),
    runReport);

} // namespace
