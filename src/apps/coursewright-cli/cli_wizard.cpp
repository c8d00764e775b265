// coursewright-cli wizard build / dump / words / keyseq: a course's review
// database built, shown record by record, and read as the drills read it.
#include "cli_installation.h"
#include "cli_visitor.h"
#include "workspace/workspace.h"
#include "command.h"

#include "course_model/review_pair.h"
#include "course_model/contents.h"
#include "course_model/current_course.h"
#include "course_model/review_build.h"
#include "course_model/revision_builder.h"
#include "platform/codepage.h"
#include "platform/random.h"
#include "platform/services.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user_current.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <memory>
#include <optional>

namespace {

using course_model::TContents;
using course_model::TRevisionBuilder;

// Each word list is used both to register its command and in usageError, so a usage error prints
// exactly the registered usage.
const QStringList kBuildWords = {QStringLiteral("wizard"), QStringLiteral("build")};
const QStringList kDumpWords = {QStringLiteral("wizard"), QStringLiteral("dump")};
const QStringList kReadWords = {QStringLiteral("wizard"), QStringLiteral("words")};
const QStringList kKeyseqWords = {QStringLiteral("wizard"), QStringLiteral("keyseq")};

// Three outcomes: an absent option gives nullopt; a number gives its value; other text prints a
// message, sets bad and gives nullopt. bad is never cleared, so several options can share it:
// "--seed x --level y" prints two messages before the caller returns 2. A trailing "--seed" with
// no value counts as absent and stays in args for the later count check.
std::optional<int> numberOption(QStringList& args, const QString& name, cli::Io& io, bool& bad)
{
    const QString text = cli::takeOption(args, name);
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) {
        io.err << "coursewright-cli: " << name << " needs a number, not \"" << text << "\"" << Qt::endl;
        bad = true;
        return std::nullopt;
    }
    return value;
}

// The shared set-up of "words" and "keyseq": the visitor with its layout,
// the course (whose key levels the visitor receives) and the random source.
struct ReadSetup {
    // The visitor is declared first, so it becomes the current user before prepare runs and, being
    // destroyed last, resets that user only after context, seeded and course are gone.
    explicit ReadSetup(workspace::Workspace& ws) : visitor(ws) {}

    cli::VisitorScope visitor;
    std::unique_ptr<TContents> course;
    std::unique_ptr<platform::SeededRandom> seeded;
    // Layout, user and random source from which TRevisionBuilder is built.
    course_model::ReviewContext context;

    bool prepare(QStringList& args, const QString& courseFile, const QString& kbd, std::optional<int> seed,
                 cli::Io& io)
    {
        // A layout from --kbd becomes the current one; the current-user object owns it and the
        // visitor user, when it could be created, gets only a raw pointer to it as KeyData.
        if (!kbd.isEmpty()) {
            auto layout = std::make_unique<typing_data::TKeyDataExt>();
            if (layout->LoadFromFile(kbd, &io.ws.texts) != 1) {
                io.err << "coursewright-cli: cannot read the keyboard layout \"" << kbd << "\"" << Qt::endl;
                return false;
            }
            visitor.current().keyData = std::move(layout);
            if (visitor.user())
                visitor.user()->KeyData = visitor.current().keyData.get();
        }
        // With a course, reviewContextFor fills the context; without one, only its layout and user
        // are set and everything else keeps its default.
        if (!courseFile.isEmpty()) {
            int status = 0;
            // The visitor takes the course as its current one: its key levels decide the studied keys.
            course = course_model::readCurrentCourse(courseFile, 35, status, visitor.current(),
                                                     io.ws.settings.PolicySettings.get(), &io.ws.texts, io.ws.courseProblems());
            course->vBookMark.SaveResults = false;
            // Any non-zero status is a failure and is printed with its number.
            if (status != 0) {
                io.err << "coursewright-cli: cannot read course \"" << courseFile << "\" (status " << status << ")"
                       << Qt::endl;
                return false;
            }
            context = course_model::reviewContextFor(*course, visitor.current(), io.ws.settings.PolicySettings.get(),
                                                     io.ws.texts);
        } else {
            context.layout = visitor.current().keyData.get();
            context.user = visitor.user();
        }
        Q_UNUSED(args);
        // The seed is converted to quint32, so --seed -1 becomes 4294967295. setup owns the
        // generator and the context only points to it; without --seed the context keeps its own
        // random source.
        if (seed) {
            seeded = std::make_unique<platform::SeededRandom>(quint32(*seed));
            context.random = seeded.get();
        }
        return true;
    }

    // The number of key levels the visitor holds, 0 without a visitor user; it is the default
    // --level, i.e. every level the course gave.
    int allLevels() { return visitor.user() ? int(visitor.user()->KeyLevelList.size()) : 0; }
};

int runBuild(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const bool quiet = cli::takeFlag(args, QStringLiteral("--quiet"));
    if (args.size() != 1)
        return cli::usageError(kBuildWords, io);
    // The visitor stays current for the whole build and is reset when the function returns.
    cli::VisitorScope visitor(io.ws);
    course_model::ReviewBuildObserver observer;
    // With --quiet the observer's log stays empty and only the final summary is printed.
    if (!quiet)
        observer.log = [&io](const QString& line) { io.out << line << '\n'; };
    const course_model::ReviewBuildResult result = course_model::GenerateWizardDatabase(
        args.first(), io.ws.learnerView(), {},
        observer);
    if (!result.ok) {
        io.err << "coursewright-cli: " << result.message << Qt::endl;
        return 1;
    }
    if (result.wizardAssigned)
        io.out << "wizard name set to " << result.wizardName << " and the course written back\n";
    io.out << result.wizardName << ": " << result.words << " words, " << result.headers << " header records"
           << Qt::endl;
    return 0;
}

// At most kMaxJsonBytes are read; a file cut off there, or any text that is not JSON, gives an
// empty object, so nothing is listed and no error is printed.
void dumpJson(const QString& path, cli::Io& io)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        io.err << "coursewright-cli: cannot read \"" << path << "\"" << Qt::endl;
        return;
    }
    const QJsonArray entries =
        QJsonDocument::fromJson(file.read(TRevisionBuilder::kMaxJsonBytes)).object().value(QLatin1String("entries")).toArray();
    for (const QJsonValue& v : entries) {
        const QJsonObject e = v.toObject();
        QStringList items;
        // Items that are not strings are dropped; level and type go through toVariant so that
        // numbers print as text and missing fields print empty.
        for (const QJsonValue& item : e.value(QLatin1String("items")).toArray())
            if (item.isString())
                items << item.toString();
        io.out << "letter=" << e.value(QLatin1String("letter")).toString() << " level="
               << e.value(QLatin1String("level")).toVariant().toString() << " type="
               << e.value(QLatin1String("type")).toVariant().toString() << ": " << items.join(u' ') << '\n';
    }
    io.out.flush();
}

int runDump(const QStringList& arguments, cli::Io& io)
{
    if (arguments.size() != 1)
        return cli::usageError(kDumpWords, io);
    const QFileInfo info(arguments.first());
    // base drops only the last suffix: "dir/fr.v2.hdr" gives "dir/fr.v2", so naming either file of
    // a pair opens both.
    const QString base = info.path() + u'/' + info.completeBaseName();
    // A ".wzdj" suffix, in any case, is listed as JSON, and the command returns 0 even when that
    // file cannot be read.
    if (info.suffix().compare(QLatin1String("wzdj"), Qt::CaseInsensitive) == 0) {
        dumpJson(info.filePath(), io);
        return 0;
    }
    QFile header(base + QStringLiteral(".hdr"));
    QFile data(base + QStringLiteral(".wzd"));
    if (!header.open(QIODevice::ReadOnly) || !data.open(QIODevice::ReadOnly)) {
        io.err << "coursewright-cli: cannot read \"" << base << ".hdr\" and \"" << base << ".wzd\"" << Qt::endl;
        return 1;
    }
    // Only a mismatch is refused; every other state of the check record goes on to the listing.
    if (course_model::checkReviewPair(header.fileName(), data.fileName()) == course_model::ReviewPairState::Mismatched) {
        io.err << "coursewright-cli: \"" << base << ".hdr\" and \"" << base
               << ".wzd\" do not match their check record (.pair): an interrupted build; the database is not used"
               << Qt::endl;
        return 1;
    }
    const QByteArray headers = header.readAll();
    // At most 32768 word records are read, and only whole records count: bytes for 2.5 records
    // give wordCount 2.
    const QByteArray words = data.read(32768LL * TRevisionBuilder::kWordRecordSize);
    const qint64 wordCount = words.size() / TRevisionBuilder::kWordRecordSize;
    io.out << "header records: " << headers.size() / TRevisionBuilder::kHeaderRecordSize << ", words: " << wordCount
           << '\n';
    // The loop stops before a partial header record at the end of the file.
    for (qsizetype r = 0; r + TRevisionBuilder::kHeaderRecordSize <= headers.size(); r += TRevisionBuilder::kHeaderRecordSize) {
        const char* rec = headers.constData() + r;
        // Each header record holds little-endian 16-bit fields at offsets 0, 2, 4, 6 and 8: the
        // key's character, then level, type, index of the first word and word count.
        const quint16 key = qFromLittleEndian<quint16>(rec);
        const qint16 level = qFromLittleEndian<qint16>(rec + 2);
        const qint16 type = qFromLittleEndian<qint16>(rec + 4);
        const qint16 first = qFromLittleEndian<qint16>(rec + 6);
        const qint16 count = qFromLittleEndian<qint16>(rec + 8);
        io.out << "key=" << QString(QChar(key)) << " level=" << level << " type=" << type << " first=" << first
               << " count=" << count << ':';
        // Ranges that do not fit the word file are flagged, not read: first 10 and count 5 with 12
        // words give 15 > 12.
        if (first < 0 || count < 0 || qint64(first) + count > wordCount) {
            io.out << " (outside the word file)\n";
            continue;
        }
        for (int i = first; i < first + count; ++i) {
            const char* w = words.constData() + qsizetype(i) * TRevisionBuilder::kWordRecordSize;
            // A word record starts with a length byte followed by the bytes of the word; the
            // length is capped at one less than the record size, so a larger length byte cannot
            // read past its record.
            const int length = std::min<int>(static_cast<unsigned char>(w[0]), TRevisionBuilder::kWordRecordSize - 1);
            io.out << ' ' << platform::codePage().decode(QByteArrayView(w + 1, length));
        }
        io.out << '\n';
    }
    io.out.flush();
    return 0;
}

int runWords(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    // Whether --root was typed is noted first; policy settings are opened from that folder only
    // when it was.
    const bool hasRoot = args.contains(QStringLiteral("--root"));
    const QString root = cli::installationFolder(args);
    bool bad = false;
    const std::optional<int> seed = numberOption(args, QStringLiteral("--seed"), io, bad);
    const std::optional<int> level = numberOption(args, QStringLiteral("--level"), io, bad);
    const std::optional<int> lines = numberOption(args, QStringLiteral("--lines"), io, bad);
    const QString kbd = cli::takeOption(args, QStringLiteral("--kbd"));
    const QString external = cli::takeOption(args, QStringLiteral("--database"));
    const bool v7 = cli::takeFlag(args, QStringLiteral("--v7"));
    // A bad number returns 2 before the argument count is checked.
    if (bad)
        return 2;
    if (args.size() != 2)
        return cli::usageError(kReadWords, io);
    if (hasRoot)
        cli::openPolicySettings(io.ws.settings, root);
    // Which letters may become capitals is a language text: without the
    // texts a capital among the keys would capitalise nothing.
    if (!cli::loadLanguageTexts(root, io))
        return 1;
    ReadSetup setup(io.ws);
    // args[0] is the course file, args[1] the keys.
    if (!setup.prepare(args, args[0], kbd, seed, io))
        return 1;
    TRevisionBuilder builder(setup.context);
    builder.usedExternalWizard = external;
    // Without --level every level of the course is used; without --lines six lines are asked for.
    const int keyLevel = level.value_or(setup.allLevels());
    if (v7)
        builder.GetWordsV7(args[1], keyLevel, lines.value_or(6));
    else
        builder.GetWords(args[1], keyLevel, lines.value_or(6));
    // Each line is a copy, so the edits below leave DataLines unchanged; std::as_const keeps the
    // list from being copied.
    for (QString line : std::as_const(builder.DataLines)) {
        // A review line holds CR LF line ends of its own.
        line.remove(u'\r');
        // After every CR is removed, one trailing LF is dropped: "ab\r\n" prints as "ab".
        if (line.endsWith(u'\n'))
            line.chop(1);
        io.out << line << '\n';
    }
    io.out.flush();
    // Exit 1 when the builder produced no lines.
    return builder.DataLines.isEmpty() ? 1 : 0;
}

int runKeyseq(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    bool bad = false;
    const std::optional<int> seed = numberOption(args, QStringLiteral("--seed"), io, bad);
    const std::optional<int> level = numberOption(args, QStringLiteral("--level"), io, bad);
    const std::optional<int> amount = numberOption(args, QStringLiteral("--amount"), io, bad);
    // Presence is checked before takeOption removes the option; a bare "--keys" with no value is
    // left in args and then fails the usage check below as a leftover starting with "--".
    const bool keysGiven = args.contains(QStringLiteral("--keys"));
    const QString keys = cli::takeOption(args, QStringLiteral("--keys"));
    const QString kbd = cli::takeOption(args, QStringLiteral("--kbd"));
    const bool v7 = cli::takeFlag(args, QStringLiteral("--v7"));
    const bool percent = cli::takeFlag(args, QStringLiteral("--percent"));
    if (bad)
        return 2;
    // At most one positional argument, the optional COURSE, is allowed; any leftover option is a
    // usage error.
    if (!keysGiven || args.size() > 1 || (args.size() == 1 && args.first().startsWith(QLatin1String("--"))))
        return cli::usageError(kKeyseqWords, io);
    ReadSetup setup(io.ws);
    // args.value(0) is empty when no course was named, and prepare then reads none.
    if (!setup.prepare(args, args.value(0), kbd, seed, io))
        return 1;
    TRevisionBuilder builder(setup.context);
    const int keyLevel = level.value_or(setup.allLevels());
    // As in a drill line, "HOMEROW" stands for the layout's home-row keys.
    const QString expanded =
        keys == QLatin1String("HOMEROW") && setup.context.layout ? setup.context.layout->HomeRow : keys;
    if (v7)
        builder.GetKeySequenceV7(expanded, keyLevel, amount.value_or(8), percent);
    else
        builder.GetKeySequence(expanded, keyLevel, amount.value_or(8), percent);
    // Only the first data line is used; value(0) is empty when there is none, giving exit 1.
    const QString line = builder.DataLines.value(0);
    io.out << line.trimmed() << Qt::endl;
    return line.isEmpty() ? 1 : 0;
}

// Each variable makes its registerCommand call during static initialisation, adding the four
// commands in this order.
const bool registeredBuild = cli::registerCommand(
    kBuildWords, QStringLiteral("[--quiet] COURSE"),
    QStringLiteral("build the review database (<wizard>.hdr and .wzd) of a course file from its drill texts"), runBuild);
const bool registeredDump = cli::registerCommand(
    kDumpWords, QStringLiteral("FILE"),
    QStringLiteral("the header records and words of a review database (.hdr/.wzd pair, or a .wzdj)"), runDump);
const bool registeredWords = cli::registerCommand(
    kReadWords,
    QStringLiteral("[--root DIR] [--seed N] [--level N] [--lines N] [--kbd FILE] [--database NAME] [--v7] COURSE KEYS"),
    QStringLiteral("words for KEYS from a course's review database, as a WORDBUILDER drill gets them (--v7: the "
                   "review drill's tripled lines)"),
    runWords);
const bool registeredKeyseq = cli::registerCommand(
    kKeyseqWords, QStringLiteral("--keys KEYS [--amount N] [--seed N] [--level N] [--kbd FILE] [--v7] [--percent] [COURSE]"),
    QStringLiteral("a key-practice sequence of four-key groups, as a KEYBUILDER drill gets it"), runKeyseq);

} // namespace
