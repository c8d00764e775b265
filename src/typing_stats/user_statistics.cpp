/*
 * Reads a learner's stored files into a UserStatistics without writing them. readUserStatistics
 * finds the user's ".usr" file through userFileName and loads it into an in-memory settings
 * object. Then, by the ReadOptions flags, it fills days, weeks, records and counters, the pairs
 * from the ".json" file, the results, and the keys and words from the ".DTA" file. Pairs are read
 * before keys because keyRows is given them. A partly read pair or statistics file adds a line to
 * problems and keeps what was read. Only a missing user or an unreadable settings file gives none.
 */
#include "typing_stats/user_statistics.h"

#include "typing_stats/learner_figures.h"
#include "typing_stats/monitor_days.h"

#include "fileio/rec_file.h"
#include "monitor/bigram_analyzer.h"
#include "monitor/bigram_dictionary.h"
#include "monitor/bigram_json.h"
#include "monitor/monitor_counters.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "settings/dynamic_settings.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/results.h"
#include "typing_data/statistics_file.h"
#include "typing_data/transliterate.h"
#include "typing_data/user_index.h"
#include "typing_data/word.h"
#include "typing_data/word_scrambler.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace typing_stats {

namespace {

void setError(QString* error, const QString& text)
{
    // Callers may pass a null error; the text is then dropped.
    if (error)
        *error = text;
}

// The user's file name as the programs find it: through the user indexes,
// else the display name transliterated. Empty when no ".usr" file is there.
QString userFileName(const typing_data::UserFolders& folders, const QString& userName)
{
    const QString name = typing_data::FormatUserNameUnicode(userName);
    if (name.isEmpty())
        return QString();
    // An indexed name wins over the transliterated one, so a user renamed through the index is
    // still found.
    QString base = typing_data::GetIndexedUserFileName(folders, -1, name);
    if (base.isEmpty())
        base = typing_data::TransliterateToASCII(name);
    // Names IsSafeUserFileName refuses are turned away before they are joined to the data path.
    if (!typing_data::IsSafeUserFileName(base))
        return QString();
    const QString file = platform::paths::resolve(folders.dataPath + base + QStringLiteral(".usr"));
    // The base name comes from the resolved path, so the caller gets the file's name without
    // ".usr", e.g. "anna.usr" gives "anna".
    return QFileInfo(file).isFile() ? QFileInfo(file).completeBaseName() : QString();
}

QString displayName(settings::TDynamicSettings& user)
{
    const QString name = user.GetSettingUnicode(QStringLiteral("UserName.Unicode"));
    // Falls back to the "UserName" setting when the Unicode one is empty.
    return name.isEmpty() ? user.GetSettingSS(QStringLiteral("UserName")) : name;
}

MonitorCounters countersOf(settings::TDynamicSettings& user)
{
    monitor::TMonitorCounters stored;
    stored.LoadFrom(user);
    // A negative stored day counter is shown as 0.
    return {stored.totalHits, stored.monitoredHits, stored.ArrowHits, stored.BackSpaces, stored.MouseClicks,
            qMax<qint64>(0, user.GetSettingI64(QStringLiteral("OrbitonDays.counter")))};
}

ResultFigures resultRow(const typing_data::TResultItem& r)
{
    ResultFigures f;
    f.id = r.UniqueID;
    // A DateTime of 0 or less leaves when invalid, which resultsIn keeps only for a fully open
    // period.
    if (r.DateTime > 0)
        f.when = platform::fromDayNumber(r.DateTime);
    f.kind = r.DataFormat;
    f.subType = r.SubType;
    // Course, lesson, exercise and event are kept only for "BKM" records; other records leave them
    // empty and 0.
    if (r.IDFormat == QLatin1String("BKM")) {
        f.course = r.Course;
        f.lesson = r.Lesson;
        f.exercise = r.Exercise;
        f.event = r.Event;
    }
    f.name = r.DataFormat == QLatin1String("TEST") ? r.TestName : r.IDName;
    f.checked = r.Checked;
    f.completed = r.Completed;
    f.passed = r.Passed;
    f.typingSeconds = r.TypingTime;
    // Speeds, accuracy, errors and hits are filled only for text and test results; for other kinds
    // they stay none.
    if (typing_data::isTextOrTest(r)) {
        f.grossSpeed = r.GrossSpeed;
        f.netSpeed = r.NetSpeed;
        f.accuracy = r.Accuracy;
        // -1 marks figures an older record did not store.
        if (r.Errors >= 0)
            f.errors = r.Errors;
        if (r.GrossHits >= 0)
            f.grossHits = r.GrossHits;
    }
    if (r.DataFormat == QLatin1String("GAME"))
        f.score = r.Score;
    return f;
}

QList<ResultFigures> resultRows(settings::TDynamicSettings& user)
{
    typing_data::TResults results;
    results.Load(&user);
    QList<ResultFigures> rows;
    rows.reserve(results.count());
    for (int i = 0; i < results.count(); ++i)
        rows.append(resultRow(results.at(i)));
    // Stable, so rows with equal time and id keep the order TResults loaded them in; the result is
    // oldest first, then by id.
    std::stable_sort(rows.begin(), rows.end(), [](const ResultFigures& a, const ResultFigures& b) {
        return a.when != b.when ? a.when < b.when : a.id < b.id;
    });
    return rows;
}

// The pair file, read as the monitor reads it (the same capacity, the same
// tolerance of a damaged end). False when it exists but could not be read whole.
bool readPairs(const QString& path, const platform::CodePage& codePage, QList<PairFigures>* rows)
{
    // A missing pair file is no error; rows are left as passed in.
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // No more than the monitor itself reads of it.
    const QByteArray bytes = file.read(monitor::TBigramAnalyzer::kMaxFileBytes);
    // An empty read counts as whole for an empty file and as a failure when the file reported a
    // read error.
    if (bytes.isEmpty())
        return file.error() == QFileDevice::NoError;
    monitor::TBigramDictionary pairs;
    // Rows are built from whatever was parsed even when the read was not whole, so partial pairs
    // are kept.
    const bool whole = monitor::readBigramJson(bytes, pairs, 0);
    *rows = pairRows(pairs, codePage);
    return whole;
}

// Keys and words from the statistics file. False when it exists but could
// not be read whole; what was read is kept.
bool readKeysAndWords(const QString& path, int keySet, bool withWords, settings::TDynamicSettings& user,
                      const QList<PairFigures>& pairs, const platform::CodePage& codePage, UserStatistics* out)
{
    typing_data::DifficultKeySets sets;
    typing_data::TWord words;
    // Characters above 255 of set 0 live in the settings file.
    sets.set(0).LoadUnicode(user.GetSettingSS(QStringLiteral("unicodediffkeys")));
    // Starting at 1 lets a missing statistics file count as read whole, giving keys from the
    // settings' Unicode set and no words.
    int status = 1;
    if (QFileInfo::exists(path)) {
        fileio::TRecFile file;
        status = file.Open(path, fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll);
        if (status == 1) {
            const QByteArray seed = typing_data::wordKeySeed(typing_data::wordKeyName(path));
            // With word collection turned off the word ring is not asked for, so words stay empty.
            status = typing_data::LoadStatistics(file, {&sets, withWords ? &words : nullptr, seed, 0});
            file.Close();
        }
    }
    // Keys and words are filled even after a failed load, from whatever the sets and ring hold.
    out->keys = keyRows(sets.set(keySet), pairs);
    out->words = wordRows(words.list(), codePage);
    return status >= 1;
}

} // namespace

std::optional<UserStatistics> readUserStatistics(const StatisticsSource& source, const QString& userName,
                                                 const ReadOptions& options, QString* error)
{
    const QString base = userFileName(source.folders, userName);
    if (base.isEmpty()) {
        setError(error, QStringLiteral("There is no user \"%1\" in %2").arg(userName, source.folders.dataPath));
        return std::nullopt;
    }
    const QString file = source.folders.dataPath + base;
    // Read-only, in memory: the file is neither held nor written.
    settings::TDynamicSettings user;
    // Both the file binding and the load must return 1; any other status gives none.
    if (user.SetFileSettings(platform::paths::resolve(file + QStringLiteral(".usr")), -4) != 1
        || user.LoadSetting() != 1) {
        setError(error, QStringLiteral("The settings file of user \"%1\" cannot be read").arg(userName));
        return std::nullopt;
    }

    UserStatistics out;
    out.userName = displayName(user);
    out.fileName = base;
    if (options.monitor) {
        out.lastStoredDay = lastStoredDay(user);
        // Only days are cut to the period here; weeks, records and counters are always whole.
        out.days = daysIn(storedDays(user, out.lastStoredDay), options.period);
        out.weeks = storedWeeks(user);
        out.records = storedRecords(user);
        out.counters = countersOf(user);
        const QString pairFile = platform::paths::resolve(file + QStringLiteral(".json"));
        // Pairs must be in out.pairs before the keys block below, which passes them to keyRows.
        if (!readPairs(pairFile, source.codePage, &out.pairs))
            out.problems << QStringLiteral("The pair file %1 could not be read whole").arg(pairFile);
    }
    if (options.tutor)
        out.results = resultsIn(resultRows(user), options.period);
    if (options.keysAndWords) {
        const QString statisticsFile = platform::paths::resolve(file + QStringLiteral(".DTA"));
        const bool withWords = !user.GetSettingBo(QStringLiteral("DoNotCollectWords"));
        // Any keySet other than 1 reads set 0.
        if (!readKeysAndWords(statisticsFile, options.keySet == 1 ? 1 : 0, withWords, user, out.pairs,
                              source.codePage, &out))
            out.problems << QStringLiteral("The statistics file %1 could not be read whole").arg(statisticsFile);
    }
    return out;
}

std::optional<UserStatistics> readMonitorStatistics(const StatisticsSource& source, const QString& userName,
                                                    const DateRange& period, QString* error)
{
    ReadOptions options;
    // Keeps the default monitor and keysAndWords flags and key set 0.
    options.tutor = false;
    options.period = period;
    return readUserStatistics(source, userName, options, error);
}

std::optional<UserStatistics> readTutorStatistics(const StatisticsSource& source, const QString& userName,
                                                  const DateRange& period, QString* error)
{
    ReadOptions options;
    // With monitor off no pairs are read, so the keys of the editor's set get no mean times.
    options.monitor = false;
    options.keySet = 1;
    options.period = period;
    return readUserStatistics(source, userName, options, error);
}

QList<DayFigures> daysIn(const QList<DayFigures>& days, const DateRange& period)
{
    QList<DayFigures> kept;
    for (const DayFigures& d : days)
        if (period.contains(d.day))
            kept.append(d);
    return kept;
}

QList<ResultFigures> resultsIn(const QList<ResultFigures>& results, const DateRange& period)
{
    QList<ResultFigures> kept;
    for (const ResultFigures& r : results)
        // A record without a date belongs to no period, but to all of them together.
        if ((!period.from.isValid() && !period.to.isValid()) || (r.when.isValid() && period.contains(r.when.date())))
            kept.append(r);
    return kept;
}

} // namespace typing_stats
