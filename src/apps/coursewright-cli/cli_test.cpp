// coursewright-cli test ...: the typing-test library of an installation from
// a shell: list and show tests, create one as the custom test dialog does,
// import and export test packs, and extract the text of a document.
#include "cli_installation.h"
#include "command.h"

#include "settings/kv_settings.h"
#include "program_settings/program_settings.h"
#include "typing_test/custom_test.h"
#include "typing_test/document_text.h"
#include "typing_test/test_folders.h"
#include "typing_test/test_library.h"
#include "typing_test/test_pack.h"
#include "typing_test/test_text.h"
#include "typing_test/typing_test.h"

#include <QDateTime>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <optional>

namespace {

using namespace typing_test;

// Builds the two-word command name, such as test list, under which each handler here is
// registered. The handlers share one path: openFolders takes --root out of the arguments, loads
// the language texts and works out the custom-story folder, the per-user folder and the language
// code. buildLibrary turns those folders into a test library, findTest picks one entry by its base
// name, and targetFolder decides where new or imported tests go and creates that folder. Each
// handler takes its options out before checking the arguments, so anything left over is an unknown
// option or a positional argument and brings up the usage text. Failures print to the error stream
// and return 1, or 2 for bad option values.
QStringList words(const char* last) { return {QStringLiteral("test"), QString::fromLatin1(last)}; }

// Holds the folder paths and language code used by every command that opens the library; only
// openFolders fills it.
struct Folders {
    // Starts as the program settings' custom-story path and is replaced by a non-empty
    // CustomStoryPath from the policy settings.
    QString customStory;
    // Derived from the process environment, not from the installation.
    QString perUser;
    QString language;   // the installation's current language code
};

// The custom-story folder (the policy may name another) and the per-user
// folder of this user; --root is taken from args.
std::optional<Folders> openFolders(QStringList& args, cli::Io& io)
{
    // Takes --root out of args as a side effect, so callers check for leftover arguments only
    // after this call.
    const QString root = cli::installationFolder(args);
    if (!QFileInfo(root).isDir()) {
        io.err << "coursewright-cli: no installation folder " << root << Qt::endl;
        return std::nullopt;
    }
    if (!cli::loadLanguageTexts(root, io))
        return std::nullopt;
    program_settings::TProgramSettings::Options options{io.ws.texts, io.ws.settings, *io.ws.services.dialogs};
    options.installationFolder = root;
    options.layoutId = QString();   // folders only
    const program_settings::TProgramSettings program(QString(), options);
    Folders folders;
    folders.customStory = program.CustomStoryPath;
    // The policy file is consulted only if it can be opened and yields a settings object; an empty
    // value there keeps the program's path.
    if (cli::openPolicySettings(io.ws.settings, root) && io.ws.settings.PolicySettings) {
        const QString named = io.ws.settings.PolicySettings->GetSettingSS(QStringLiteral("CustomStoryPath"));
        if (!named.isEmpty())
            folders.customStory = named;
    }
    folders.perUser = perUserTestFolder(QProcessEnvironment::systemEnvironment());
    folders.language = io.ws.texts.currentLanguageCode();
    return folders;
}

// The folder new tests go to, created when needed; nothing (with the message
// on err) when it cannot be created.
std::optional<QString> targetFolder(const Folders& folders, const QString& chosen, cli::Io& io)
{
    // An explicit --folder is used as given; otherwise newTestFolder chooses one from the
    // custom-story and per-user folders, and an empty answer means neither could be formed.
    const QString target = chosen.isEmpty() ? newTestFolder(folders.customStory, folders.perUser) : chosen;
    if (target.isEmpty()) {
        io.err << "coursewright-cli: no folder for new tests: neither XDG_DATA_HOME nor HOME is set" << Qt::endl;
        return std::nullopt;
    }
    // The folder is created here, before anything is written, so an unusable folder is reported
    // before saving.
    if (!ensureTestFolder(target)) {
        io.err << "coursewright-cli: " << cannotCreateTestFolderMessage(target) << Qt::endl;
        return std::nullopt;
    }
    return target;
}

TestLibrary buildLibrary(const Folders& folders, bool all)
{
    LibraryOptions options;
    // Without --all, only tests matching the installation's language are kept; show and export
    // pass true so that any stored test can be named.
    options.languageFilter = !all;
    options.languageCode = folders.language;
    TestLibrary library;
    library.build(folders.customStory, folders.perUser, options);
    return library;
}

bool takeNumber(QStringList& args, const QString& name, int* value, cli::Io& io)
{
    // An absent or empty option leaves *value at the caller's default and succeeds; "3.5" or "ten"
    // fails toInt, prints the message and returns false, which callers turn into exit code 2.
    const QString text = cli::takeOption(args, name);
    if (text.isEmpty())
        return true;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok) {
        io.err << "coursewright-cli: " << name << " takes a whole number, not \"" << text << "\"" << Qt::endl;
        return false;
    }
    *value = n;
    return true;
}

int runList(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    // The flag is removed before openFolders so that it is not taken for a leftover argument.
    const bool all = cli::takeFlag(args, QStringLiteral("--all"));
    const std::optional<Folders> folders = openFolders(args, io);
    if (!folders)
        return 1;
    if (!args.isEmpty())
        return cli::usageError(words("list"), io);
    const TestLibrary library = buildLibrary(*folders, all);
    // Prints one tab-separated line per entry, in the order the library holds them.
    for (const LibraryEntry& e : library.entries())
        io.out << e.baseName << '\t' << e.displayName << '\t' << e.folder << '\n';
    // An empty library is reported, but the command still exits with 0.
    if (library.isEmpty())
        io.err << "no tests in " << folders->customStory << " or " << folders->perUser << Qt::endl;
    return 0;
}

const LibraryEntry* findTest(const TestLibrary& library, const QString& name, cli::Io& io)
{
    // "Text3.exi" names the test Text3, as the stored names do.
    const QString base = QFileInfo(name).fileName().section(u'.', 0, 0);
    // The lookup uses the stripped name: "dir/Text3.exi" gives Text3, and "a.b.c" gives "a". A
    // miss is reported here, so callers only need to return 1.
    const LibraryEntry* entry = library.find(base);
    if (!entry)
        io.err << "coursewright-cli: no test \"" << base << "\" in the library" << Qt::endl;
    return entry;
}

int runShow(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const std::optional<Folders> folders = openFolders(args, io);
    if (!folders)
        return 1;
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return cli::usageError(words("show"), io);
    const TestLibrary library = buildLibrary(*folders, true);
    const LibraryEntry* entry = findTest(library, args.first(), io);
    if (!entry)
        return 1;
    TtypingTest& test = *entry->test;
    io.out << "base=" << entry->baseName << "\nfolder=" << entry->folder << "\ndisplay=" << entry->displayName << '\n';
    // Every stored value name of the test's settings is printed as key=value before the text.
    for (const QString& key : test.DynamicFile.GetAllValueNames())
        io.out << key << '=' << test.value(key) << '\n';
    QString text;
    QString error;
    const QString file = test.textFileName(&error);
    // Either step can fail, and both report through the same error string.
    if (file.isEmpty() || !readTestText(file, &text, &error)) {
        io.err << "coursewright-cli: the text of " << entry->baseName << " cannot be read: " << error << Qt::endl;
        return 1;
    }
    io.out << "--- text ---\n" << text;
    // A final newline is added only when the text lacks one, so the next prompt starts on its own
    // line.
    if (!text.endsWith(u'\n'))
        io.out << '\n';
    return 0;
}

int runCreate(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    CustomTestFields fields;
    fields.name = cli::takeOption(args, QStringLiteral("--name"));
    const QString textFile = cli::takeOption(args, QStringLiteral("--text-file"));
    // Without --author, the default that the fields struct already holds is kept.
    fields.author = cli::takeOption(args, QStringLiteral("--author"), fields.author);
    fields.copyright = cli::takeOption(args, QStringLiteral("--copyright"));
    // Defaults to net; any value other than net or gross is rejected further down with the usage
    // text.
    const QString speed = cli::takeOption(args, QStringLiteral("--speed-type"), QStringLiteral("net"));
    const QString folder = cli::takeOption(args, QStringLiteral("--folder"));
    // The three numbers keep their struct defaults when absent; short-circuiting stops at the
    // first malformed one.
    if (!takeNumber(args, QStringLiteral("--min-wpm"), &fields.minWpm, io)
        || !takeNumber(args, QStringLiteral("--min-accuracy"), &fields.minAccuracy, io)
        || !takeNumber(args, QStringLiteral("--time"), &fields.timeLimit, io))
        return 2;
    fields.passLimits = cli::takeFlag(args, QStringLiteral("--pass-limits"));
    fields.noTimeLimit = cli::takeFlag(args, QStringLiteral("--no-time-limit"));
    fields.lockTime = cli::takeFlag(args, QStringLiteral("--lock-time"));
    // A test is official unless --not-official is given.
    fields.official = !cli::takeFlag(args, QStringLiteral("--not-official"));
    fields.preventBackspace = cli::takeFlag(args, QStringLiteral("--prevent-backspace"));
    fields.hideResults = cli::takeFlag(args, QStringLiteral("--hide-results"));
    // Called after every option has been taken, so that only --root remains for it to consume.
    const std::optional<Folders> folders = openFolders(args, io);
    if (!folders)
        return 1;
    // --text-file is the one option this check requires; a leftover argument or an unknown speed
    // type also brings the usage text.
    if (!args.isEmpty() || textFile.isEmpty() || (speed != QLatin1String("net") && speed != QLatin1String("gross")))
        return cli::usageError(words("create"), io);
    fields.speedType = speed == QLatin1String("gross") ? SpeedType::Gross : SpeedType::Net;
    // The dialog's number fields hold only their ranges.
    const auto outside = [&](const char* option, int value, int low, int high) {
        if (value >= low && value <= high)
            return false;
        io.err << "coursewright-cli: " << option << " takes " << low << " to " << high << ", not " << value << Qt::endl;
        return true;
    };
    if (outside("--min-wpm", fields.minWpm, kMinWpmLowest, kMinWpmHighest)
        || outside("--min-accuracy", fields.minAccuracy, kAccuracyLowest, kAccuracyHighest)
        || outside("--time", fields.timeLimit, kTimeLimitLowest, kTimeLimitHighest))
        return 2;

    // The document is read and converted before validation, so validateCustomTest sees the text
    // the test would store.
    const DocumentText document = readDocument(textFile);
    if (!document.ok) {
        io.err << "coursewright-cli: " << textFile << ": " << document.message << Qt::endl;
        return 1;
    }
    fields.text = document.text;
    // A non-empty message means the fields cannot be saved; nothing has been written yet.
    const QString invalid = validateCustomTest(fields);
    if (!invalid.isEmpty()) {
        io.err << "coursewright-cli: " << invalid << Qt::endl;
        return 1;
    }
    // The target folder is resolved and created only after the fields have passed validation.
    const std::optional<QString> target = targetFolder(*folders, folder, io);
    if (!target)
        return 1;
    const SavedTest saved = saveCustomTest(fields, *target, QDateTime::currentDateTime());
    if (!saved.ok) {
        io.err << "coursewright-cli: " << saved.message << Qt::endl;
        return 1;
    }
    // saved.baseName is the name the new test received in the target folder.
    io.out << "created " << saved.baseName << " in " << *target << '\n';
    return 0;
}

int runImport(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString folder = cli::takeOption(args, QStringLiteral("--folder"));
    const std::optional<Folders> folders = openFolders(args, io);
    if (!folders)
        return 1;
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return cli::usageError(words("import"), io);
    const std::optional<QString> target = targetFolder(*folders, folder, io);
    if (!target)
        return 1;
    QString message;
    // A negative count is a failure with its reason in message; a count of zero or more may still
    // come with a message, which is printed as a warning.
    const int count = ImportPack(args.first(), *target, QDateTime::currentDateTime(), &message);
    if (count < 0) {
        io.err << "coursewright-cli: " << message << Qt::endl;
        return 1;
    }
    if (!message.isEmpty())
        io.err << message << Qt::endl;
    // A pack that yielded no test counts as a failure.
    if (count == 0) {
        io.err << "coursewright-cli: " << packImportedMessage(0, false) << Qt::endl;
        return 1;
    }
    io.out << count << " test(s) imported into " << *target << '\n';
    return 0;
}

int runExport(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const std::optional<Folders> folders = openFolders(args, io);
    if (!folders)
        return 1;
    // NAME must not look like an option; OUT.zip is passed on as given.
    if (args.size() != 2 || args.first().startsWith(QLatin1String("--")))
        return cli::usageError(words("export"), io);
    const TestLibrary library = buildLibrary(*folders, true);
    const LibraryEntry* entry = findTest(library, args.first(), io);
    if (!entry)
        return 1;
    CustomTestFields fields;
    QString message;
    // The stored test is turned back into the dialog's fields, the same form runCreate saves,
    // before it is packed.
    if (!fieldsFromTest(*entry->test, &fields, &message)) {
        io.err << "coursewright-cli: " << message << Qt::endl;
        return 1;
    }
    const ExportedPack pack = exportTestPack(fields, args.at(1), QDateTime::currentDateTime());
    if (!pack.ok) {
        io.err << "coursewright-cli: " << pack.message << Qt::endl;
        return 1;
    }
    io.out << pack.message << '\n';
    return 0;
}

int runExtract(const QStringList& arguments, cli::Io& io)
{
    // This command needs no installation, and --root is not accepted: any argument starting with
    // -- brings the usage text.
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
        return cli::usageError(words("extract"), io);
    const DocumentText document = readDocument(arguments.first());
    if (!document.ok) {
        io.err << "coursewright-cli: " << arguments.first() << ": " << document.message << Qt::endl;
        return 1;
    }
    io.out << document.text;
    if (!document.text.endsWith(u'\n'))
        io.out << '\n';
    return 0;
}

// Each registration runs during static initialisation; the flags hold the results of those calls.
const bool registeredList = cli::registerCommand(
    words("list"), QStringLiteral("[--root DIR] [--all]"),
    QStringLiteral("the typing tests as the chooser lists them (base name, name, folder; --all: every language "
                   "and hidden tests too)"),
    runList);
const bool registeredShow = cli::registerCommand(words("show"), QStringLiteral("[--root DIR] NAME"),
                                                 QStringLiteral("a test's settings and its text"), runShow);
const bool registeredCreate = cli::registerCommand(
    words("create"),
    QStringLiteral("[--root DIR] --name N --text-file F [--author A] [--copyright C] [--pass-limits] [--min-wpm N] "
                   "[--min-accuracy N] [--speed-type net|gross] [--time MIN | --no-time-limit] [--lock-time] "
                   "[--not-official] [--prevent-backspace] [--hide-results] [--folder DIR]"),
    QStringLiteral("a custom test as the custom test dialog saves it (F: a text, HTML, RTF, Word or PDF document); "
                   "into the folder for new tests unless --folder names one"),
    runCreate);
const bool registeredImport = cli::registerCommand(
    words("import"), QStringLiteral("[--root DIR] [--folder DIR] PACK.zip"),
    QStringLiteral("the tests of a test pack, into the folder for new tests unless --folder names one"), runImport);
const bool registeredExport = cli::registerCommand(words("export"), QStringLiteral("[--root DIR] NAME OUT.zip"),
                                                   QStringLiteral("a test as a test pack"), runExport);
const bool registeredExtract = cli::registerCommand(
    words("extract"), QStringLiteral("FILE"),
    QStringLiteral("the text a document gives a new test (text, HTML, RTF, .docx, .doc, PDF), normalised"), runExtract);

} // namespace
