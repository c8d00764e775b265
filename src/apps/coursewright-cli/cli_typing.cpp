// coursewright-cli inspect dta / inspect results: a user's typing statistics
// (difficult keys and the word ring) and stored results, decoded, for
// checking files written by the tutor, the editor or the monitor.
#include "command.h"
#include "shown_text.h"

#include "fileio/rec_file.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/result_item.h"
#include "typing_data/statistics_file.h"
#include "typing_data/word.h"
#include "typing_data/word_scrambler.h"

#include <QFileInfo>
#include <set>

namespace {

// Prints two kinds of stored typing data in readable form. runDta opens a statistics file, derives
// a key seed from a file name, and loads one or two difficult-key sets and the word ring through
// LoadStatistics; printKeySet and the per-slot lines then print them. runResults opens a user's
// settings file, collects every result number found among its value names, and prints each record
// through printResult or marks it unreadable. runDta prints whatever it read before reporting a
// short file, and runResults lists unreadable records without failing.
const QStringList kDtaWords = {QStringLiteral("inspect"), QStringLiteral("dta")};
const QStringList kResultsWords = {QStringLiteral("inspect"), QStringLiteral("results")};

QString charName(char32_t ch)
{
    // The code point is padded to at least four hex digits and upper-cased: 'a' (0x61) becomes "a
    // U+0061", and 0x1F600 keeps its five digits.
    const QString code = QStringLiteral("U+%1").arg(uint(ch), 4, 16, QLatin1Char('0')).toUpper();
    return QString::fromUcs4(&ch, 1) + QLatin1Char(' ') + code;
}

void printKeySet(typing_data::TDifficultKeys& keys, int index, cli::Io& io)
{
    io.out << "keys set " << index << " (combination limit " << keys.CombLimit() << ")\n";
    int counted = 0;
    for (int code = typing_data::TDifficultKeys::kFirstCode; code <= typing_data::TDifficultKeys::kLastCode; ++code) {
        // The hit arrays start at code 32, so code 32 sits at index 0.
        const int i = code - 32;
        // Characters never typed, sampled or missed are left out and not counted.
        if (keys.TotalHits[i] == 0 && keys.SampleHits[i] == 0 && keys.ErrorHits[i] == 0)
            continue;
        ++counted;
        io.out << "  " << charName(char32_t(code)) << " total=" << keys.TotalHits[i]
               << " sample=" << keys.SampleHits[i] << " errors=" << keys.ErrorHits[i]
               << " index=" << QString::number(keys.GetIndex(char32_t(code)), 'f', 1) << '\n';
    }
    // The grade and each key's index are printed with one decimal place, and the ranking is
    // requested with 20 as its argument.
    io.out << "  counted=" << counted << " grade=" << QString::number(keys.GradeValue(), 'f', 1)
           << " ranking=\"" << keys.GetDifficultKeys(20) << "\"\n";
}

int runDta(const QStringList& arguments, cli::Io& io)
{
    QStringList args = arguments;
    const QString keyName = cli::takeOption(args, QStringLiteral("--key"));
    if (args.size() != 1 || args.first().startsWith(QLatin1String("--")))
        return cli::usageError(kDtaWords, io);
    const QString path = args.first();

    fileio::TRecFile file;
    const int opened = file.Open(path, fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll);
    // Any open status other than 1 is reported with its value and ends the command.
    if (opened != 1) {
        io.err << "coursewright-cli: cannot open \"" << path << "\" (status " << opened << ")" << Qt::endl;
        return 1;
    }
    // The first word is keyed by the last 12 characters of the file's name
    // as the tutor forms it (its folder's name, a backslash and its own
    // name); --key gives that name when it differs.
    const QByteArray seed = typing_data::wordKeySeed(keyName.isEmpty() ? typing_data::wordKeyName(path) : keyName);
    typing_data::DifficultKeySets sets;
    typing_data::TWord words;
    qint32 version = 0;
    // Status is acted on only after the printing below, so whatever was loaded before a short or
    // damaged end is still shown.
    const int status = typing_data::LoadStatistics(file, {&sets, &words, seed, 0}, &version);
    io.out << "version=" << version << " key=\"" << QString::fromLatin1(seed) << "\"\n";
    printKeySet(sets.set(0), 0, io);
    // The second key set is printed only for versions above 5.
    if (version > 5)
        printKeySet(sets.set(1), 1, io);

    const typing_data::TWordList& list = words.list();
    io.out << "words=" << list.usedSlotCount() << " counter=" << list.Int_Counter
           << " wentOverRing=" << list.WentOverRing << '\n';
    // Slots are numbered from 1, and the listing stops at the first free slot.
    for (int i = 1; i <= typing_data::TWordList::kSlotCount && !list.slot(i).isFree(); ++i) {
        const typing_data::WordSlot& s = list.slot(i);
        QStringList samples;
        for (int k = 1; k <= typing_data::WordSlot::kSamples; ++k)
            samples << QString::number(s.samples[k]);
        // Words are stored in the code page's bytes and are decoded before display.
        io.out << "  " << i << " \"" << cli::shownText(platform::codePage().decode(s.word)) << "\" source=" << s.source
               << " usage=" << s.usage << " ring=" << s.ringPos << " samples=" << samples.join(QLatin1Char(','))
               << " problem=" << list.GetProblemPercentage(i) << "%\n";
    }
    // Flushed so that the listing appears before the error line.
    io.out.flush();
    if (status < 1) {
        io.err << "coursewright-cli: \"" << path << "\" ends early or could not be read (status " << status << ")"
               << Qt::endl;
        return 1;
    }
    return 0;
}

QString flag(bool b)
{
    return b ? QStringLiteral("yes") : QStringLiteral("no");
}

void printResult(const typing_data::TResultItem& r, cli::Io& io)
{
    io.out << "Re" << r.UniqueID << ": id=\"" << r.IDFormat << "\"";
    // Course, lesson, exercise and event are printed only for the BKM identifier format, and the
    // name only for NAME; other formats show just the id.
    if (r.IDFormat == QLatin1String("BKM"))
        io.out << " course=\"" << r.Course << "\" lesson=" << r.Lesson << " exercise=" << r.Exercise
               << " event=" << r.Event;
    else if (r.IDFormat == QLatin1String("NAME"))
        io.out << " name=\"" << r.IDName << "\"";
    const QDateTime when = platform::fromDayNumber(r.DateTime);
    // The date is shown both raw and converted from its day number to a date and time.
    io.out << " format=\"" << r.DataFormat << "\" subtype=\"" << r.SubType << "\" checked=" << flag(r.Checked)
           << " date=" << r.DateTime << " (" << when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) << ")"
           << " duration=" << r.Duration << " cumulative=" << r.CumulativeTypingTime;
    // The completion, pass and time fields are printed for every data format except an empty one
    // and STD.
    if (!r.DataFormat.isEmpty() && r.DataFormat != QLatin1String("STD"))
        io.out << " completed=" << flag(r.Completed) << " passed=" << flag(r.Passed) << " typing=" << r.TypingTime
               << " full=" << r.FullTime;
    if (r.DataFormat == QLatin1String("GAME"))
        io.out << " score=" << r.Score;
    // Speed and error figures appear only when isTextOrTest accepts the result, and a TEST result
    // adds the test's name.
    if (typing_data::isTextOrTest(r)) {
        io.out << " gross=" << r.GrossSpeed << " net=" << r.NetSpeed << " accuracy=" << r.Accuracy
               << " rhythm=" << r.Rhythm << " efficiency=" << r.Efficiency << " diffindex=" << r.DiffIndex
               << " hits=" << r.GrossHits << " errors=" << r.Errors << " errorfactor=" << r.ErrorFactor;
        if (r.DataFormat == QLatin1String("TEST"))
            io.out << " test=\"" << r.TestName << "\"";
    }
    io.out << '\n';
}

int runResults(const QStringList& arguments, cli::Io& io)
{
    if (arguments.size() != 1 || arguments.first().startsWith(QLatin1String("--")))
        return cli::usageError(kResultsWords, io);
    const QString path = arguments.first();
    if (!QFileInfo(path).isFile()) {
        io.err << "coursewright-cli: no settings file \"" << path << "\"" << Qt::endl;
        return 1;
    }
    settings::TDynamicSettings user;
    // Any return other than 1 means the file could not be opened as settings.
    if (user.SetFileSettings(path, -3) != 1) {
        io.err << "coursewright-cli: cannot open \"" << path << "\"" << Qt::endl;
        return 1;
    }
    // ReCnt is printed as stored, or as (missing); it plays no part in deciding which records are
    // listed.
    const QString count = user.GetSettingSS(QStringLiteral("ReCnt"));
    io.out << "ReCnt=" << (count.isEmpty() ? QStringLiteral("(missing)") : count) << '\n';
    // Every "Re" value present, also those the store leaves out, with the reason.
    std::set<unsigned> numbers;
    // Names are trimmed before parsing, and the set sorts and de-duplicates them, so "Re5" and "
    // Re5" give one record, listed after Re2.
    for (const QString& name : user.DynamicFile.GetAllValueNames())
        if (const auto n = typing_data::resultKeyNumber(name.trimmed()))
            numbers.insert(*n);
    int unreadable = 0;
    for (unsigned n : numbers) {
        typing_data::TResultItem r(n);
        // A negative result marks the record unreadable, and its raw stored value is printed
        // instead.
        const int loaded = r.Load(n, &user);
        if (loaded < 0) {
            ++unreadable;
            io.out << "Re" << n << ": unreadable (" << loaded << ") \"" << user.GetSettingSS(typing_data::resultKey(n))
                   << "\"\n";
            continue;
        }
        printResult(r, io);
    }
    // Unreadable records do not change the exit code, which is 0 once the file has opened.
    io.out << "records=" << numbers.size() << " unreadable=" << unreadable << Qt::endl;
    return 0;
}

const bool registeredDta = cli::registerCommand(kDtaWords, QStringLiteral("FILE [--key NAME]"),
                                                QStringLiteral("difficult keys and word ring of a statistics file"),
                                                runDta);
const bool registeredResults = cli::registerCommand(kResultsWords, QStringLiteral("USRFILE"),
                                                    QStringLiteral("every result line of a user's settings, decoded"),
                                                    runResults);

} // namespace
