// coursewright-cli stats export / stats pairs: a learner's statistics as the
// statistics window shows them, read from the stored files without changing
// them, exported as CSV or JSON or printed as a table.
#include "cli_installation.h"
#include "command.h"

#include "platform/codepage.h"
#include "typing_stats/statistics_export.h"
#include "typing_stats/user_statistics.h"

#include <QFile>

namespace {

const QStringList kExportWords = {QStringLiteral("stats"), QStringLiteral("export")};
const QStringList kPairsWords = {QStringLiteral("stats"), QStringLiteral("pairs")};

// Used for every error in this file. Flushing out first keeps already printed output ahead of the
// message on err.
void fail(cli::Io& io, const QString& text)
{
    io.out.flush();
    io.err << "coursewright-cli: " << text << Qt::endl;
}

// An ISO 8601 calendar date (yyyy-mm-dd), or nothing with the reason on err.
bool parseDate(const QString& text, const char* option, QDate* date, cli::Io& io)
{
    if (text.isEmpty())
        return true;
    *date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date->isValid()) {
        fail(io, QStringLiteral("%1 wants a date as YYYY-MM-DD, not \"%2\"").arg(QLatin1String(option), text));
        return false;
    }
    return true;
}

// args should hold only --root and its folder. The problems of damaged files are printed as
// warnings, but whatever statistics were read are still returned.
std::optional<typing_stats::UserStatistics> readUser(QStringList& args, const QString& userName,
                                                      const typing_stats::ReadOptions& options, cli::Io& io)
{
    const auto folders = cli::openUserInstallation(args, io);
    if (!folders)
        return std::nullopt;
    QString error;
    auto statistics =
        typing_stats::readUserStatistics({*folders, *io.ws.services.codePage}, userName, options, &error);
    if (!statistics) {
        fail(io, error);
        return std::nullopt;
    }
    // Damaged files still give what could be read; say what is missing.
    for (const QString& problem : statistics->problems)
        io.err << "coursewright-cli: " << problem << Qt::endl;
    return statistics;
}

// Exit codes: 2 for a bad option value or period, 1 when reading or writing fails, 0 otherwise.
int runExport(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString userName = cli::takeOption(args, QStringLiteral("--user"));
    const QString whatName = cli::takeOption(args, QStringLiteral("--what"));
    const QString formatName = cli::takeOption(args, QStringLiteral("--format"));
    const QString fromText = cli::takeOption(args, QStringLiteral("--from"));
    const QString toText = cli::takeOption(args, QStringLiteral("--to"));
    QStringList installation;
    const QString root = cli::takeOption(args, QStringLiteral("--root"));
    if (!root.isEmpty())
        installation << QStringLiteral("--root") << root;
    // Exactly one positional argument must remain: the output file, or "-" for standard output. A
    // leftover word starting with "--" is taken as a misspelt option.
    if (args.size() != 1 || (args.first().startsWith(QLatin1String("--")) && args.first() != QLatin1String("-"))
        || userName.isEmpty() || whatName.isEmpty() || formatName.isEmpty())
        return cli::usageError(kExportWords, io);
    const QString out = args.first();

    // exportWhatNamed and exportFormatNamed give nothing for an unknown name, which is reported
    // with exit code 2.
    const auto what = typing_stats::exportWhatNamed(whatName);
    if (!what) {
        fail(io, QStringLiteral("--what is one of days, keys, pairs, words, results, not \"%1\"").arg(whatName));
        return 2;
    }
    const auto format = typing_stats::exportFormatNamed(formatName);
    if (!format) {
        fail(io, QStringLiteral("--format is csv or json, not \"%1\"").arg(formatName));
        return 2;
    }
    typing_stats::ReadOptions options;
    if (!parseDate(fromText, "--from", &options.period.from, io) || !parseDate(toText, "--to", &options.period.to, io))
        return 2;
    // Only a reversed pair of bounds is refused. A period open on one side, such as --from alone,
    // is allowed.
    if (options.period.from.isValid() && options.period.to.isValid() && options.period.from > options.period.to) {
        fail(io, QStringLiteral("--from %1 lies after --to %2").arg(fromText, toText));
        return 2;
    }
    // For keys, pairs and words the dates are ignored. A note is printed, but the export still
    // runs.
    const bool dated = *what == typing_stats::ExportWhat::Days || *what == typing_stats::ExportWhat::Results;
    if (!dated && (options.period.from.isValid() || options.period.to.isValid()))
        io.err << "coursewright-cli: note: " << whatName
               << " are running figures since the user began; --from and --to apply to days and results only"
               << Qt::endl;

    const auto statistics = readUser(installation, userName, options, io);
    if (!statistics)
        return 1;
    const QByteArray bytes = typing_stats::exportStatistics(*statistics, *what, *format);
    // io.out is flushed before the raw bytes go to stdout through a QFile, so earlier text output
    // stays ahead of them. A short write or failed flush gives exit code 1.
    if (out == QLatin1String("-")) {
        io.out.flush();
        QFile standardOutput;
        if (!standardOutput.open(stdout, QIODevice::WriteOnly) || standardOutput.write(bytes) != bytes.size()
            || !standardOutput.flush()) {
            fail(io, QStringLiteral("cannot write to standard output"));
            return 1;
        }
        return 0;
    }
    QString error;
    // Any other name is written as a file, and writeExportFile reports its own error text.
    if (!typing_stats::writeExportFile(bytes, out, &error)) {
        fail(io, error);
        return 1;
    }
    return 0;
}

// One decimal, or "-" when no mean is known. For example, 93.56 gives "93.6".
QString meanText(const std::optional<double>& ms)
{
    return ms ? QString::number(*ms, 'f', 1) : QStringLiteral("-");
}

// Defaults are the 20 worst pairs. --top has no upper limit, only a lower one of 1.
int runPairs(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString userName = cli::takeOption(args, QStringLiteral("--user"));
    const QString topText = cli::takeOption(args, QStringLiteral("--top"), QStringLiteral("20"));
    const QString orderName = cli::takeOption(args, QStringLiteral("--by"), QStringLiteral("worst"));
    QStringList installation;
    const QString root = cli::takeOption(args, QStringLiteral("--root"));
    if (!root.isEmpty())
        installation << QStringLiteral("--root") << root;
    if (!args.isEmpty() || userName.isEmpty())
        return cli::usageError(kPairsWords, io);
    bool ok = false;
    const int top = topText.toInt(&ok);
    if (!ok || top < 1) {
        fail(io, QStringLiteral("--top wants a whole number of at least 1, not \"%1\"").arg(topText));
        return 2;
    }
    // The three accepted --by words map to orders, and "worst" keeps the default. Any other word
    // gives exit code 2.
    typing_stats::PairOrder order = typing_stats::PairOrder::Worst;
    if (orderName == QLatin1String("slow"))
        order = typing_stats::PairOrder::Slowest;
    else if (orderName == QLatin1String("errors"))
        order = typing_stats::PairOrder::MostErrors;
    else if (orderName != QLatin1String("worst")) {
        fail(io, QStringLiteral("--by is worst, slow or errors, not \"%1\"").arg(orderName));
        return 2;
    }

    typing_stats::ReadOptions options;
    // Only statistics->pairs is used below, so the read is told that tutor and keysAndWords are
    // not wanted.
    options.tutor = false;
    options.keysAndWords = false;
    const auto statistics = readUser(installation, userName, options, io);
    if (!statistics)
        return 1;
    const QList<typing_stats::PairFigures> pairs = typing_stats::worstPairs(statistics->pairs, top, order);
    // Not an error: the user simply has no pair that worstPairs returns. The count of known pairs
    // is shown, and the exit code is 0.
    if (pairs.isEmpty()) {
        io.out << "no letter pairs typed often enough yet (" << statistics->pairs.size() << " known)" << Qt::endl;
        return 0;
    }
    // The header widths match the rows below: the pair left-justified to 4, then mean 9, count 9
    // and errors 7, right-justified.
    io.out << QStringLiteral("%1  %2  %3  %4").arg(QStringLiteral("pair"), QStringLiteral("mean ms").rightJustified(9),
                                                  QStringLiteral("count").rightJustified(9),
                                                  QStringLiteral("errors").rightJustified(7))
           << '\n';
    for (const typing_stats::PairFigures& p : pairs)
        io.out << QStringLiteral("%1  %2  %3  %4").arg(p.pair.leftJustified(4), meanText(p.meanMs).rightJustified(9),
                                                      QString::number(p.count).rightJustified(9),
                                                      (QString::number(p.errorShare * 100.0, 'f', 1) + u'%')
                                                          .rightJustified(7))
               << '\n';
    io.out.flush();
    return 0;
}

// Both commands are registered while this file's static values are set up, before any command
// runs.
const bool registeredExport = cli::registerCommand(
    kExportWords,
    QStringLiteral("--user NAME [--root DIR] --what days|keys|pairs|words|results --format csv|json "
                   "[--from YYYY-MM-DD] [--to YYYY-MM-DD] OUT|-"),
    QStringLiteral("a learner's statistics as CSV or JSON (days and results of the period; keys, pairs and words "
                   "since the user began)"),
    runExport);
const bool registeredPairs = cli::registerCommand(
    kPairsWords, QStringLiteral("--user NAME [--root DIR] [--top N] [--by worst|slow|errors]"),
    QStringLiteral("a learner's worst letter pairs: mean ms, count and share of errors"), runPairs);

} // namespace
