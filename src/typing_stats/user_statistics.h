#pragma once
// What a learner's stored files tell about their typing, read without
// changing anything: the monitor's day figures, records and counters and the
// tutor's results (the user's settings file), the difficult keys and the word
// ring (the statistics file) and the letter-pair timings (the pair file).
//
// Only what is stored can be shown, and the stores keep different spans:
//   - the weekday slots hold the seven days up to the last stored day, and
//     days in between without typing are cleared, so those figures are exact;
//   - the day-of-month copies reach about a month back but hold only typed
//     characters and typing seconds, and are never cleared: a day without
//     typing shows the figures of the same day of an earlier month;
//   - keys, pairs and words are running figures since the user began (keys
//     blend recent keystrokes into older ones); no period can be cut out of
//     them, so a period choice applies to days and results only.
#include "typing_data/user_folders.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class CodePage;
}

namespace typing_stats {

// Both ends included; an invalid end leaves that side open.
struct DateRange {
    QDate from;
    QDate to;

    bool contains(const QDate& day) const
    {
        return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
    }
    // The `days` days that end with `today` (1: today only).
    static DateRange lastDays(const QDate& today, int days) { return {today.addDays(1 - days), today}; }
};

// Where a day's figures come from, which says how far they can be trusted.
enum class DaySource {
    Weekday,     // a weekday slot: exact, and 0 for a day without typing
    MonthCopy,   // a day-of-month copy: characters and seconds only, maybe of an earlier month
};

struct DayFigures {
    QDate day;
    DaySource source = DaySource::Weekday;
    qint64 typedChars = 0;
    std::optional<qint64> typedWords;     // weekday slots only
    qint64 typingSeconds = 0;
    std::optional<double> speed;          // characters per minute of typing; none without typing time
    std::optional<qint64> problemIndex;   // weekday slots only: the combined index at the day's end
};

// A week copy holds the figures of the last stored day of that week of the
// year (of whichever year stored it last), not a sum over the week.
struct WeekCopy {
    int week = 0;
    qint64 typedChars = 0;
    qint64 typingSeconds = 0;
};

struct Record {
    qint64 value = 0;
    QDate day;   // invalid when none was set
};

struct MonitorRecords {
    Record speed;            // best day speed, characters per minute, rounded
    Record typingSeconds;
    Record typedWords;
    Record problemIndex;
};

// The monitor's running counters since the user began.
struct MonitorCounters {
    qint64 totalHits = 0;
    qint64 monitoredHits = 0;
    qint64 arrowHits = 0;
    qint64 backSpaces = 0;
    qint64 mouseClicks = 0;
    qint64 daysCounted = 0;   // distinct days on which figures were stored
};

struct KeyFigures {
    QString key;               // the character
    char32_t code = 0;
    qint64 totalHits = 0;      // keystrokes ever counted (the store holds it below 29000)
    qint64 sampleHits = 0;     // the blended sample the difficulty comes from
    qint64 errorHits = 0;      // errors within that sample
    double errorRate = 0;      // errorHits / sampleHits, 0..1; 0 without a sample
    double index = 0;          // difficulty index 0..100 as the tutor ranks keys
    // The mean time of the letter pairs that end in this key, as a pair's
    // (PairFigures::meanMs) over all of them; letters and digits only (an
    // upper-case letter has its letter's), none without timed pairs.
    std::optional<double> meanMs;
};

struct PairFigures {
    QString pair;               // two lower-case letters or digits
    qint64 count = 0;           // times typed, error marks included
    qint64 errors = 0;          // times it was the pair meant before a correction
    qint64 timeSumMs = 0;
    // timeSumMs / (count - errors): error marks carry no time. Pauses of 5 s
    // or more are counted but not timed, so this can only err on the fast
    // side. None when every occurrence was an error mark.
    std::optional<double> meanMs;
    double errorShare = 0;      // errors / count, 0..1
};

struct WordFigures {
    QString word;
    int usage = 0;               // times met after it was first added
    int problemPercentage = 0;   // 0..100: the last seven scores, newest heaviest
    int lastDifficulty = 0;      // the newest score, 0..10
};

// One stored result of the tutor (the best or latest per exercise).
struct ResultFigures {
    unsigned id = 0;
    QDateTime when;               // local time; invalid when not stored
    QString kind;                 // "STD", "TIME", "GAME", "TEXT", "TEST", ...
    QString subType;
    QString course;               // exercises identified by course, lesson and exercise
    int lesson = 0;
    int exercise = 0;
    int event = 0;
    QString name;                 // the name of a named record or the typing test
    bool checked = false;
    bool completed = false;
    bool passed = false;
    int typingSeconds = 0;
    std::optional<int> grossSpeed;   // "TEXT" and "TEST": in the drills' speed unit
    std::optional<int> netSpeed;
    std::optional<int> accuracy;     // percent
    std::optional<int> errors;       // when stored
    std::optional<int> grossHits;
    std::optional<unsigned> score;   // "GAME"
};

struct UserStatistics {
    QString userName;        // the display name
    QString fileName;        // the user's file name in the data folder, without extension
    QDate lastStoredDay;     // the monitor's last stored day; invalid when it never stored one
    QList<DayFigures> days;  // oldest first, the days the stored figures can be placed on
    QList<WeekCopy> weeks;   // by week number
    MonitorRecords records;
    MonitorCounters counters;
    QList<KeyFigures> keys;       // by code; only keys typed at least once
    QList<PairFigures> pairs;     // by pair text
    QList<WordFigures> words;     // most difficult first
    QList<ResultFigures> results; // oldest first
    // Files that exist but could not be read whole; what was read is kept.
    QStringList problems;
};

struct ReadOptions {
    bool monitor = true;    // days, weeks, records, counters, pairs
    bool tutor = true;      // results
    bool keysAndWords = true;
    int keySet = 0;         // 0: the set the monitor and the drills count into; 1: the editor's
    DateRange period;       // days and results outside it are left out
};

// Where the user's files are and how their 8-bit texts are decoded.
struct StatisticsSource {
    typing_data::UserFolders folders;
    const platform::CodePage& codePage;
};

// Reads the user named `userName` (display name, as the programs find it
// through the user indexes, else its file name). Nothing is written or
// created. None, with the reason in `error`, when there is no such user or
// its settings file cannot be read; missing statistics or pair files are no
// error (they give empty lists).
std::optional<UserStatistics> readUserStatistics(const StatisticsSource& source, const QString& userName,
                                                 const ReadOptions& options, QString* error = nullptr);
// What the monitor shows: everything but the results.
std::optional<UserStatistics> readMonitorStatistics(const StatisticsSource& source, const QString& userName,
                                                    const DateRange& period, QString* error = nullptr);
// What the tutor keeps of its own user: results, difficult keys (the
// editor's set) and the word ring.
std::optional<UserStatistics> readTutorStatistics(const StatisticsSource& source, const QString& userName,
                                                  const DateRange& period, QString* error = nullptr);

// Days of `days` within `period`.
QList<DayFigures> daysIn(const QList<DayFigures>& days, const DateRange& period);
QList<ResultFigures> resultsIn(const QList<ResultFigures>& results, const DateRange& period);

// How the worst pairs are ranked, all highest first:
//   Worst:      the time a pair costs per occurrence: mean ms × (1 + error
//               share), since every error means typing the pair again; a
//               pair never timed counts at the user's mean pair time;
//   Slowest:    mean ms;
//   MostErrors: error share, then errors.
// Ties go to the pair typed more often, then to the pair text.
enum class PairOrder { Worst, Slowest, MostErrors };

// The first `top` pairs in that order among those typed at least `minCount`
// times (fewer occurrences say more about chance than about the typist).
QList<PairFigures> worstPairs(const QList<PairFigures>& pairs, int top, PairOrder order = PairOrder::Worst,
                              int minCount = 3);

} // namespace typing_stats
