// inspect kbd / keyinfo / pattern: what a keyboard layout file holds, how a
// character is typed on it, and the key-pattern drills it generates.
//
// Errors met while loading (error -89 for a file of the wrong version) are
// reported on standard error and appended to "Errors.log" in the current
// folder, or in the folder given with --log-dir. Captions of dynamic layouts
// and of the keypad decimal key come from the system layout: the X server's
// active layout, else $KORVALA_XKB_LAYOUT, else "us"; --system-layout ID
// activates another one first (a Windows layout ID such as 00000407).
#include "command.h"

#include "platform/keyboard/keyboard_layout_service.h"
#include "platform/random.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "typing_data/keydata_dump.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/pattern_generator.h"

namespace {

using typing_data::TKeyDataExt;
using typing_data::TKeyInfoExt;

// Prepended to each subcommand's usage because load removes these options for all three.
const QString kCommonOptions = QStringLiteral("[--log-dir DIR] [--system-layout ID]");

// Finger numbers 0 to 10 index the table, with 9 and 10 both thumb; any other number reads
// "unknown".
QString englishFingerName(int finger)
{
    static const char* const names[] = {"none", "left little", "left ring", "left middle", "left index",
                                        "right index", "right middle", "right ring", "right little",
                                        "thumb", "thumb"};
    return finger >= 0 && finger <= 10 ? QString::fromLatin1(names[finger]) : QStringLiteral("unknown");
}

QString fingerText(int finger) { return QStringLiteral("%1 (%2)").arg(finger).arg(englishFingerName(finger)); }

// A missing key prints "-"; otherwise its index in the layout, first caption, scan code and
// finger.
QString keyText(const TKeyDataExt& data, const TKeyInfoExt* key)
{
    if (!key)
        return QStringLiteral("-");
    return QStringLiteral("#%1 %2 scan %3 finger %4")
        .arg(data.indexOf(key))
        .arg(typing_data::quotedCaption(key->Captions[0]))
        .arg(key->ScanCode)
        .arg(fingerText(key->Finger));
}

// Applies the options every subcommand shares, then loads the layout file.
// Returns 0 when loaded, else the exit code after reporting on err.
int load(QStringList& args, TKeyDataExt& data, cli::Io& io)
{
    // The options are removed wherever they stand, and only then is the first remaining argument
    // taken as FILE.
    const QString logDir = cli::takeOption(args, QStringLiteral("--log-dir"));
    if (!logDir.isEmpty())
        settings::errorLog().setFolder(logDir);
    const QString systemLayout = cli::takeOption(args, QStringLiteral("--system-layout"));
    // A system layout that cannot be activated stops the command before any file is read.
    if (!systemLayout.isEmpty() && !platform::keyboardLayouts().activateLayout(systemLayout)) {
        io.err << "no system layout for " << systemLayout << Qt::endl;
        return 1;
    }
    // 2 asks the caller for its usage error: no FILE argument was left.
    if (args.isEmpty())
        return 2;
    const QString file = args.takeFirst();
    const int status = data.LoadFromFile(file, &io.ws.texts);
    // LoadFromFile reports success as 1, which load turns into 0.
    if (status == 1)
        return 0;
    // Only the wrong-version error names the log file; every other status reads as a missing file.
    if (status == typing_data::kWrongKeyboardVersion)
        io.err << file << ": wrong file version (error " << status << ", logged in "
               << settings::errorLog().filePath() << ")" << Qt::endl;
    else
        io.err << file << " not found! (status " << status << ")" << Qt::endl;
    return 1;
}

int runKbd(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    TKeyDataExt data;
    if (const int rc = load(args, data, io))
        return rc == 2 ? cli::usageError({QStringLiteral("inspect"), QStringLiteral("kbd")}, io) : rc;
    io.out << typing_data::dumpKeyData(data);
    return 0;
}

// Prints the key that types the character and up to two control keys it needs, plus the bowl
// control key when KeyBowl is set; each missing key prints "-".
void printStrokes(TKeyDataExt& data, const QString& prefix, const QString& character, cli::Io& io)
{
    TKeyInfoExt* control = nullptr;
    TKeyInfoExt* control2 = nullptr;
    TKeyInfoExt* key = data.getKeyInfo(character, &control, &control2);
    io.out << prefix << "key: " << keyText(data, key) << '\n';
    io.out << prefix << "control: " << keyText(data, control) << '\n';
    io.out << prefix << "control 2: " << keyText(data, control2) << '\n';
    if (data.KeyBowl)
        io.out << prefix << "bowl control: " << keyText(data, data.BowlCtrlKey) << '\n';
    if (key)
        io.out << prefix << "finger: " << fingerText(key->Finger) << '\n';
}

int runKeyInfo(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    TKeyDataExt data;
    const QStringList words = {QStringLiteral("inspect"), QStringLiteral("keyinfo")};
    if (const int rc = load(args, data, io))
        return rc == 2 ? cli::usageError(words, io) : rc;
    if (args.size() != 1 || args.first().isEmpty())
        return cli::usageError(words, io);
    const QString character = args.first();

    QStringList codes;
    // One code per UTF-16 unit, so a character outside the basic plane prints as its two surrogate
    // codes.
    for (QChar c : character)
        codes << QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    io.out << "character: " << typing_data::quotedCaption(character) << ' ' << codes.join(' ') << '\n';

    // A character with its own key is printed directly; only otherwise is it looked up as a dead
    // key plus base character.
    if (data.getKeyInfo(character)) {
        printStrokes(data, QString(), character, io);
        return 0;
    }
    TKeyInfoExt* deadControl = nullptr;
    QString base;
    TKeyInfoExt* dead = data.LookupAccent(character, &deadControl, &base);
    // Exit 1 when neither a key nor a dead-key combination types the character.
    if (!dead) {
        io.out << "key: -\n";
        return 1;
    }
    io.out << "dead key: " << keyText(data, dead) << '\n';
    io.out << "dead key control: " << keyText(data, deadControl) << '\n';
    io.out << "base: " << typing_data::quotedCaption(base) << '\n';
    printStrokes(data, QStringLiteral("base "), base, io);
    return 0;
}

// Converts every argument; ok ends false if any one fails, and a failed one appears as 0 in the
// list.
QList<int> numbers(const QStringList& args, bool* ok)
{
    QList<int> result;
    *ok = true;
    for (const QString& a : args) {
        bool good = false;
        result << a.toInt(&good);
        *ok = *ok && good;
    }
    return result;
}

int runPattern(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QStringList words = {QStringLiteral("inspect"), QStringLiteral("pattern")};
    const QString seedText = cli::takeOption(args, QStringLiteral("--seed"));
    bool seedOk = true;
    // An empty --seed leaves seedOk false here, which is why the check below also tests seedText.
    const quint32 seed = seedText.toUInt(&seedOk);
    if (!seedText.isEmpty() && !seedOk)
        return cli::usageError(words, io);
    // fixed is declared before services, so it is destroyed after it and outlives the pointer
    // placed in the services.
    platform::FixedSeedRandom fixed(seed);
    platform::ScopedServices services;
    // With a seed the services use fixed, so the same seed gives the same text; without one the
    // shared generator is randomized.
    if (!seedText.isEmpty())
        services->random = &fixed;
    else
        platform::random().randomize();

    TKeyDataExt data;
    if (const int rc = load(args, data, io))
        return rc == 2 ? cli::usageError(words, io) : rc;
    // After FILE is taken, at least a kind and one value must remain.
    if (args.size() < 2)
        return cli::usageError(words, io);
    const QString kind = args.takeFirst();
    if (kind == QLatin1String("chars")) {
        bool ok = false;
        // chars LENGTH CHARS: "chars 10 asdf" passes the characters asdf and length 10 to the
        // generator.
        const int length = args.value(0).toInt(&ok);
        if (!ok || args.size() != 2)
            return cli::usageError(words, io);
        io.out << typing_data::TPatternGenerator().GeneratePattern(args[1], length) << '\n';
        return 0;
    }
    bool ok = false;
    const QList<int> values = numbers(args, &ok);
    if (!ok)
        return cli::usageError(words, io);
    // The leading numbers are the row and length and the rest are fingers: "finger 20 4 5" passes
    // fingers 4 and 5 with length 20, and "fingerrow 2 20 4" passes finger 4, row 2 and length 20.
    if (kind == QLatin1String("finger") && values.size() >= 2) {
        io.out << data.GenerateFingerPattern(values.mid(1), values[0]) << '\n';
    } else if (kind == QLatin1String("row") && values.size() == 2) {
        // row ROW LENGTH takes exactly two numbers, passed in that order.
        io.out << data.GenerateRowPattern(values[0], values[1]) << '\n';
    } else if (kind == QLatin1String("fingerrow") && values.size() >= 3) {
        io.out << data.GenerateFingerRowPattern(values.mid(2), values[0], values[1]) << '\n';
    } else {
        return cli::usageError(words, io);
    }
    return 0;
}

// The registrations run at namespace-scope initialization and share kCommonOptions in their usage
// text.
const bool registeredKbd = cli::registerCommand(
    {QStringLiteral("inspect"), QStringLiteral("kbd")}, kCommonOptions + QStringLiteral(" FILE"),
    QStringLiteral("every key of a keyboard layout file with captions, finger, position, flags and scan code; "
                   "exit 1 when the file does not load (errors go to Errors.log in the current folder or --log-dir)"),
    runKbd);

const bool registeredKeyInfo = cli::registerCommand(
    {QStringLiteral("inspect"), QStringLiteral("keyinfo")}, kCommonOptions + QStringLiteral(" FILE CHAR"),
    QStringLiteral("the key, control keys and finger that type CHAR; for accented letters without a key, the dead "
                   "key and the base key"),
    runKeyInfo);

const bool registeredPattern = cli::registerCommand(
    {QStringLiteral("inspect"), QStringLiteral("pattern")},
    kCommonOptions + QStringLiteral(" [--seed N] FILE finger LENGTH FINGER... | row ROW LENGTH | "
                                    "fingerrow ROW LENGTH FINGER... | chars LENGTH CHARS"),
    QStringLiteral("generated key-pattern drill text; the same --seed gives the same text"), runPattern);

} // namespace
