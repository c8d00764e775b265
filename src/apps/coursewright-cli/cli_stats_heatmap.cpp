// coursewright-cli stats heatmap: a learner's keyboard heatmap drawn into a
// PNG, as the statistics window's keyboard tab draws it, from the stored
// files without changing them.
#include "cli_installation.h"
#include "command.h"

#include "platform/codepage.h"
#include "program_settings/program_settings.h"
#include "typing_stats/gui/heatmap_picture.h"
#include "typing_stats/gui/statistics_texts.h"
#include "typing_stats/gui/user_layout.h"
#include "typing_stats/user_statistics.h"

#include <QFileInfo>
#include <QImageWriter>

namespace {

// Parses the heatmap command's options, opens the user's installation and reads the user's monitor
// statistics over an open date range. It then loads the user's keyboard layout through a
// program-settings object, builds one heat figure per key and draws the result into an image
// written as PNG. runHeatmap does all of this in order and returns 2 for bad option values, 1 for
// other failures and 0 once the file is written. fail puts each failure on the error stream, and
// the registered flag enters the command in the command table during static initialisation.
const QStringList kWords = {QStringLiteral("stats"), QStringLiteral("heatmap")};

// Standard output is flushed first so that, on a shared terminal, anything already printed comes
// before the error line; code defaults to 1, and option mistakes pass 2.
int fail(cli::Io& io, const QString& text, int code = 1)
{
    io.out.flush();
    io.err << "coursewright-cli: " << text << Qt::endl;
    return code;
}

int runHeatmap(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString userName = cli::takeOption(args, QStringLiteral("--user"));
    const QString periodText = cli::takeOption(args, QStringLiteral("--period"));
    const QString measureName = cli::takeOption(args, QStringLiteral("--by"), QStringLiteral("errors"));
    const bool dark = cli::takeFlag(args, QStringLiteral("--dark"));
    const QString root = cli::installationFolder(args);
    // Exactly one positional argument, the output file, must remain once the options are taken
    // out; a leftover unknown option such as --foo fails the startsWith test, and --user is
    // required.
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")) || userName.isEmpty())
        return cli::usageError(kWords, io);
    const QString out = QFileInfo(args.first()).absoluteFilePath();
    bool ok = true;
    // Without --period the span is 30 days; "7x" clears ok and "0" fails period < 1, and both end
    // with code 2.
    const int period = periodText.isEmpty() ? 30 : periodText.toInt(&ok);
    if (!ok || period < 1)
        return fail(io, QStringLiteral("--period wants a number of days, not \"%1\"").arg(periodText), 2);
    if (measureName != u"errors" && measureName != u"time")
        return fail(io, QStringLiteral("--by is errors or time, not \"%1\"").arg(measureName), 2);
    const auto measure =
        measureName == u"time" ? typing_stats::gui::HeatMeasure::MeanTime : typing_stats::gui::HeatMeasure::ErrorRate;

    // openUserInstallation reads its folder from an argument list, so the root already taken out
    // of args is handed back to it as a fresh --root pair.
    QStringList installation{QStringLiteral("--root"), root};
    const auto folders = cli::openUserInstallation(installation, io);
    if (!folders)
        return 1;
    QString error;
    // The key figures are running figures since the first day: no period
    // can be cut out of them (the period only frames the title).
    const auto statistics = typing_stats::readMonitorStatistics({*folders, *io.ws.services.codePage}, userName,
                                                                typing_stats::DateRange{}, &error);
    if (!statistics)
        return fail(io, error);
    program_settings::TProgramSettings::Options options{io.ws.texts, io.ws.settings, *io.ws.services.dialogs};
    options.installationFolder = root;
    options.layoutId = QStringLiteral("00000409");
    program_settings::TProgramSettings program(QString(), options);
    // When the settings object asks to end at startup, the layout is looked up without it; a null
    // result means no layout could be found for the statistics file.
    const std::unique_ptr<typing_data::TKeyDataExt> layout = typing_stats::gui::loadUserLayout(
        program.endRequested() ? nullptr : &program, *folders, statistics->fileName, io.ws.texts);
    if (!layout)
        return fail(io, QStringLiteral("no keyboard layout could be loaded for ") + userName);

    const typing_stats::gui::Heatmap map =
        typing_stats::gui::buildHeatmap(statistics->keys, measure, [&layout](const QString& character) {
            return static_cast<const typing_data::TKeyInfoExt*>(layout->getKeyInfo(character));
        });
    const QString title = statistics->userName + QStringLiteral(" - ")
                          + io.ws.texts.T(measure == typing_stats::gui::HeatMeasure::MeanTime
                                              ? typing_stats::gui::kTextMeanTime
                                              : typing_stats::gui::kTextErrorRate);
    const QImage picture = typing_stats::gui::drawHeatmapPicture(
        *layout, map, title, io.ws.texts.T(typing_stats::gui::kTextNoFigures),
        io.ws.texts.T(typing_stats::gui::kTextRunningFigures), dark);
    QImageWriter writer(out, "png");
    if (!writer.write(picture))
        return fail(io, QStringLiteral("could not write ") + out + QStringLiteral(": ") + writer.errorString());
    // The summary gives the number of keys drawn and the lowest and highest figure in the
    // measure's unit, for example 47 keys ranging 0..12.
    io.out << "heatmap: " << map.cells.size() << " keys, " << typing_stats::gui::heatUnit(measure) << ' '
           << map.low << ".." << map.high << ", period " << period
           << " days (keys are running figures since the first day)" << Qt::endl;
    io.out << "wrote " << out << ' ' << picture.width() << 'x' << picture.height() << Qt::endl;
    return 0;
}

const bool registered = cli::registerCommand(
    kWords, QStringLiteral("--user NAME [--root DIR] [--period DAYS] [--by errors|time] [--dark] OUT.png"),
    QStringLiteral("the user's keyboard heatmap as the statistics window draws it"), runHeatmap);

} // namespace
