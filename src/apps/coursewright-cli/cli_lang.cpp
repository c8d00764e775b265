// coursewright-cli inspect lang: prints language texts by number, loaded the
// way the programs load them (language file, "language.icr" overlay, English
// fallback) from an installation folder.
#include "cli_installation.h"
#include "command.h"

#include "settings/localize.h"

#include <QDir>

namespace {

const QStringList kWords{QStringLiteral("inspect"), QStringLiteral("lang")};

int runLang(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString root = cli::installationFolder(args);
    const QString code = cli::takeOption(args, QStringLiteral("--code"));
    if (args.isEmpty())
        return cli::usageError(kWords, io);
    QList<int> ids;
    for (const QString& arg : std::as_const(args)) {
        bool ok = false;
        const int id = arg.toInt(&ok);
        if (!ok || id < 0) {
            io.err << "coursewright-cli: \"" << arg << "\" is not a text number" << Qt::endl;
            return 2;
        }
        ids << id;
    }

    settings::TLocalize texts(root);
    texts.setCurrentLanguageCode(code.toUpper());
    const int loaded = texts.LoadAuto();
    if (texts.maxItems() == 0) {
        io.err << "coursewright-cli: no language texts in " << root << ": " << texts.lastError() << Qt::endl;
        return 1;
    }
    if (loaded != 0)
        io.err << "coursewright-cli: warning: the language file of " << texts.currentLanguageCode()
               << " does not name its own code in text 0" << Qt::endl;
    for (int id : std::as_const(ids)) {
        // One line per text: line breaks inside a text are shown as "\n".
        QString text = texts.T(id);
        text.replace(QChar(13), QStringLiteral("\\n"));
        io.out << text << '\n';
    }
    return 0;
}

const bool registered = cli::registerCommand(kWords, QStringLiteral("[--root DIR] [--code CODE] ID..."),
                                             QStringLiteral("language texts by number, as the programs load them"),
                                             runLang);

} // namespace
