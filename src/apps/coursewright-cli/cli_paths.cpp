// coursewright-cli inspect paths [--root DIR]: the folders the course editor
// would use, as name=value lines. --root names the installation folder (as
// KORVALA_ROOT does); a "KVNPath.ini" there is honoured.
#include "command.h"

#include "settings/kv_settings.h"
#include "program_settings/program_settings.h"

namespace {

int runPaths(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    settings::KVSettings kv;
    program_settings::TProgramSettings::Options options{io.ws.texts, kv, *io.ws.services.dialogs};
    options.installationFolder = cli::takeOption(args, QStringLiteral("--root"));
    options.layoutId = QString();   // folders only: no need to ask the keyboard
    if (!args.isEmpty())
        return cli::usageError({"inspect", "paths"}, io);

    const program_settings::TProgramSettings program({}, options);
    io.out << "RootPath=" << program.RootPath << '\n'
           << "DataPath=" << program.DataPath << '\n'
           << "ExeRootPath=" << program.ExeRootPath << '\n'
           << "CrsPath=" << program.CrsPath << '\n'
           << "kbdPath=" << program.kbdPath << '\n'
           << "CustomStoryPath=" << program.CustomStoryPath << '\n'
           << "DataBasePath=" << kv.DataBasePath << '\n';
    if (program.endRequested()) {
        QString text = program.startupFailure()->text;
        text.replace(u'\r', u'\n');
        io.err << "error: " << text << '\n';
        return 1;
    }
    return 0;
}

const bool registered = cli::registerCommand({"inspect", "paths"}, "[--root DIR]",
                                             "the program's folders (name=value lines)", runPaths);

} // namespace
