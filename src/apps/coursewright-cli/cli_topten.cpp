// coursewright-cli topten show|add: a game's best-score list as the result
// page reads and stores it, for checking and repairing the shared files.
#include "cli_installation.h"
#include "command.h"
#include "shown_text.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "typing_data/top_ten.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace {

using typing_data::TtopTen;

// Opens a game's best-score list in a learners' data folder and either prints it or stores a new
// score in it. openDataFolder removes --data and --root from the arguments, finds the folder from
// program settings when --data is absent, and points the error log there. runShow and runAdd then
// install NoAnswerDialogs for the lifetime of their ScopedServices and let TtopTen load or store
// the list. printRows prints the rows after either command.
const QString kTopTen = QStringLiteral("topten");

// Nobody at a command line can answer a question, and the console's default
// Yes to "try again?" would wait for a locked list without end.
class NoAnswerDialogs : public platform::ConsoleDialogs {
public:
    int messageBox(const QString& text, const QString& caption, platform::MsgButtons buttons,
                   platform::MsgIcon icon) override
    {
        // The box is still shown on the console. A Yes/No question is answered No whatever
        // ConsoleDialogs returned, while other button sets keep its answer.
        const int shown = ConsoleDialogs::messageBox(text, caption, buttons, icon);
        return buttons == platform::MsgButtons::YesNo ? int(platform::mrNo) : shown;
    }
};

// The folder of the lists: --data DIR, else the learners' data folder of the
// installation, where the tutor keeps them. The error log goes there too.
std::optional<QString> openDataFolder(QStringList& args, cli::Io& io)
{
    // Taken before installationFolder so that it does not stay in args; the language texts are
    // loaded even when --data is given.
    QString data = cli::takeOption(args, QStringLiteral("--data"));
    const QString root = cli::installationFolder(args);
    if (!cli::loadLanguageTexts(root, io))
        return std::nullopt;
    if (data.isEmpty()) {
        // A local settings store is used, so building program settings here leaves io.ws.settings
        // untouched.
        settings::KVSettings kv;
        program_settings::TProgramSettings::Options options{io.ws.texts, kv, *io.ws.services.dialogs};
        options.installationFolder = root;
        options.layoutId = QStringLiteral("00000409");   // the lists need no keyboard
        const program_settings::TProgramSettings program(QString(), options);
        // Program settings may refuse to start, and in that case its failure text is printed.
        if (program.endRequested()) {
            io.err << "coursewright-cli: " << program.startupFailure()->text << Qt::endl;
            return std::nullopt;
        }
        data = program.LearnerDataPath;
    }
    if (!QFileInfo(data).isDir()) {
        io.err << "coursewright-cli: no data folder " << data << Qt::endl;
        return std::nullopt;
    }
    // The folder is kept as an absolute path with a trailing separator, and the error log is
    // directed to the same folder.
    data = program_settings::WithTrailingSeparator(QDir(data).absolutePath());
    settings::errorLog().setFolder(data);
    return data;
}

void printRows(TtopTen& list, cli::Io& io)
{
    // The returned rows fix how many are printed; row(i) is 1-based, so i runs from 1 to that
    // count.
    const QStringList rows = list.GetTop10List(0);   // puts "the Winner" in for names holding ";"
    for (int i = 1; i <= rows.size(); ++i) {
        const typing_data::TtopTable& row = list.row(i);
        io.out << i << '\t' << row.score << '\t'
               << platform::fromDayNumber(row.date).date().toString(Qt::ISODate) << '\t' << cli::shownText(row.name)
               << '\n';
    }
}

int runShow(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const auto data = openDataFolder(args, io);
    // openDataFolder runs first because it strips --data and --root. The argument count is checked
    // before its result, so wrong arguments give the usage text even when the folder could not be
    // opened.
    if (args.size() != 1)
        return cli::usageError({kTopTen, QStringLiteral("show")}, io);
    if (!data)
        return 1;
    // dialogs is declared before services, so the services object is destroyed first, while the
    // dialogs it points to still exist.
    NoAnswerDialogs dialogs;
    platform::ScopedServices services;
    services->dialogs = &dialogs;

    TtopTen list(*data, io.ws.texts);
    const int status = list.LoadTop10List(args.first());
    io.out << "file " << list.Name << '\n' << "rows " << list.MaxRecords << '\n';
    printRows(list, io);
    // Status 1 means the list was read, and status 0 with a list that may be saved means no list
    // exists yet; anything else prints the default rows and fails.
    if (status == 1)
        return 0;
    if (status == 0 && list.mayBeSaved()) {
        io.out << "(no list yet: the defaults)\n";
        return 0;
    }
    io.err << "coursewright-cli: the list could not be read (status " << status << "); the rows shown are the defaults"
           << Qt::endl;
    return 1;
}

int runAdd(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const auto data = openDataFolder(args, io);
    bool scoreOk = false;
    // The score is parsed only when there are three arguments; "12a" leaves scoreOk false and
    // gives the usage text.
    const int score = args.size() == 3 ? args.at(1).toInt(&scoreOk) : 0;
    if (args.size() != 3 || !scoreOk)
        return cli::usageError({kTopTen, QStringLiteral("add")}, io);
    if (!data)
        return 1;
    NoAnswerDialogs dialogs;
    platform::ScopedServices services;
    services->dialogs = &dialogs;

    TtopTen list(*data, io.ws.texts);
    int status = 0;
    // place is the row the score took, or 0 when it did not get in; only status 1 counts as
    // stored.
    const int place = list.StoreScore(args.at(0), score, args.at(2), &status);
    if (status != 1) {
        io.err << "coursewright-cli: the score was not stored (status " << status << ")" << Qt::endl;
        return 1;
    }
    io.out << "place " << place << '\n';
    printRows(list, io);
    return 0;
}

const bool registeredShow = cli::registerCommand(
    {kTopTen, QStringLiteral("show")}, QStringLiteral("[--root DIR] [--data DIR] LIST"),
    QStringLiteral("a game's best scores (row, score, date, name)"), runShow);
const bool registeredAdd = cli::registerCommand(
    {kTopTen, QStringLiteral("add")}, QStringLiteral("[--root DIR] [--data DIR] LIST SCORE NAME"),
    QStringLiteral("stores a score as a finished game does; prints the row it took (0: not entered)"), runAdd);

} // namespace
