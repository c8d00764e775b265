// coursewright-cli pdf sample: a document from the PDF writer without a
// report, for checking the writer's files with other PDF tools.
#include "command.h"

#include "pdf/pdf_print.h"
#include "pdf/sample_page.h"

#include <QRegularExpression>

namespace {

const QStringList kSampleWords = {QStringLiteral("pdf"), QStringLiteral("sample")};

// Pages and pictures beyond these would only exhaust memory: a page image
// is held whole while it is compressed.
constexpr int kMostPages = 1000;
constexpr int kLongestSide = 10000;

// The page image of a report without a printer, on the page the preview's
// Save gives it.
constexpr QSize kDefaultImage{768, 1014};
constexpr int kPageWidth = 788;
constexpr int kPageHeight = 1044;

int runSample(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString pagesText = cli::takeOption(args, QStringLiteral("--pages"), QStringLiteral("1"));
    const QString title = cli::takeOption(args, QStringLiteral("--title"), QStringLiteral("Sample report"));
    const QString imageText = cli::takeOption(args, QStringLiteral("--image"));
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return cli::usageError(kSampleWords, io);

    bool pagesOk = false;
    const int pages = pagesText.toInt(&pagesOk);
    if (!pagesOk || pages < 1 || pages > kMostPages) {
        io.err << "coursewright-cli: --pages takes a number from 1 to " << kMostPages << ", not \"" << pagesText
               << "\"" << Qt::endl;
        return 2;
    }
    QSize image = kDefaultImage;
    if (!imageText.isEmpty()) {
        static const QRegularExpression size(QStringLiteral("^(\\d{1,9})x(\\d{1,9})$"));
        const QRegularExpressionMatch m = size.match(imageText);
        image = m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
        if (image.isEmpty() || image.width() > kLongestSide || image.height() > kLongestSide) {
            io.err << "coursewright-cli: --image takes WIDTHxHEIGHT in pixels, each from 1 to " << kLongestSide
                   << ", not \"" << imageText << "\"" << Qt::endl;
            return 2;
        }
    }

    pdf::TPDFPrint writer;
    writer.TITLE = title;
    writer.FileName = args.first();
    writer.SetPageWidth(kPageWidth);
    writer.SetPageHeight(kPageHeight);
    writer.BeginDoc();
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.NewPage();
        writer.ImageOut(0, 0, pdf::drawSamplePage(image, page));
    }
    if (!writer.EndDoc()) {
        io.err << "coursewright-cli: " << writer.errorString() << Qt::endl;
        return 1;
    }
    io.out << "wrote " << args.first() << ": " << pages << (pages == 1 ? " page, " : " pages, ")
           << writer.document().size() << " bytes\n";
    return 0;
}

const bool registered = cli::registerCommand(
    kSampleWords, QStringLiteral("[--pages N] [--title T] [--image WxH] OUT"),
    QStringLiteral("a PDF of N made-up report pages (pictures of WxH pixels, default 768x1014, on 788x1044 pages)"),
    runSample);

} // namespace
