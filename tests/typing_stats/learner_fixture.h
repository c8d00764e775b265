#pragma once
// A learner "Anna" whose files are written byte by byte in the test, the way
// the monitor and the tutor store them, with figures chosen so that every
// value the statistics show can be worked out by hand:
//   - the settings file: the last stored day Friday 2026-03-20, weekday slots
//     (Friday 3000 characters in 600 s, Wednesday 1200 in 360 s, Tuesday
//     never written, the rest cleared), day-of-month copies for the 13th, the
//     21st, the 20th and the 29th, a week copy, a record, the counters, a
//     character above 255 and three results;
//   - the statistics file: keys e, q and T of set 0, a key of set 1, four
//     words of which one is hidden;
//   - the pair file: six letter pairs.
#include "typing_data/dta_bytes.h"
#include "support/temp_dir.h"

#include <QByteArray>
#include <QString>

namespace learnerfixture {

// Day numbers (days since 1899-12-30) of the fixture's dates.
constexpr int kFriday20March2026 = 46101;
constexpr int kWednesday18March2026 = 46099;
constexpr int kSunday1February2026 = 46054;
constexpr int kMonday2March2026 = 46083;

inline QByteArray usrFile()
{
    QByteArray s;
    auto line = [&s](const QByteArray& text) { s += text + "\r\n"; };
    line("UserName=Anna");
    line("Lastdate=" + QByteArray::number(kFriday20March2026));
    // 1 = Sunday ... 7 = Saturday; Friday is 6.
    line("TotalHits.day6=3000");
    line("TypedWords.day6=500");
    line("TypingSeconds.day6=600");
    line("ProblemIndex.day6=12");
    line("TotalHits.day5=0");
    line("TypedWords.day5=0");
    line("TypingSeconds.day5=0");
    line("ProblemIndex.day5=0");
    line("TotalHits.day4=1200");
    line("TypedWords.day4=210");
    line("TypingSeconds.day4=360");
    line("ProblemIndex.day4=20");
    for (int d : {1, 2, 7}) {
        line("TotalHits.day" + QByteArray::number(d) + "=0");
        line("TypedWords.day" + QByteArray::number(d) + "=0");
        line("TypingSeconds.day" + QByteArray::number(d) + "=0");
        line("ProblemIndex.day" + QByteArray::number(d) + "=0");
    }
    line("SaWSp13=900");
    line("SaWTi13=300");
    line("SaWSp21=450");
    line("SaWTi21=0");
    line("SaWSp20=999");   // Friday's copy: the weekday slot holds that day
    line("SaWTi20=99");
    line("SaWSp29=777");   // no 29th within the month before: an older day
    line("SaWTi29=77");
    line("SaSp12=3000");
    line("SaTi12=600");
    line("Speed.TopTen=310");
    line("Speed.TopTen.Date=" + QByteArray::number(kMonday2March2026));
    line("totalHits=9000");
    line("monitoredHits=8000");
    line("ArrowHits=70");
    line("BackSpaces=300");
    line("MouseClicks=55");
    line("OrbitonDays.counter=9");
    // U+0436 (1078): 6 typed, 6 in the sample, 3 errors.
    line("unicodediffkeys=1078,6,6,3,0,0,0,0,0,0");
    line("ReCnt=2");
    // A text drill of lesson 2, exercise 3 on Wednesday at noon: checked,
    // completed and passed, 118 s typed, 210 gross, 190 net, 95 %, 400
    // keystrokes with 20 errors.
    line("Re0=BKM;english.cnt;2;3;1;0;1;" + QByteArray::number(kWednesday18March2026) +
         ".5;300;CT;0;120;TEXT;4;118;300;0;0;210;190;95;80;70;5;0;400;20;1");
    // A game on 1 February at 06:00: completed only, 60 s, score 1234.
    line("Re1=NAME;Wordtris;0;0;0;" + QByteArray::number(kSunday1February2026) + ".25;0;G;0;0;GAME;2;60;60;0;0;1234;0;0");
    // A plain drill on Friday at 18:00 of a course whose name needs quoting in CSV.
    line("Re2=BKM;say \"hi\", all.cnt;1;1;2;0;0;" + QByteArray::number(kFriday20March2026) + ".75;60;NK;0;30;STD");
    return s;
}

// The first word is keyed by the last 12 characters of "Database\Anna.DTA",
// each further word by the word before it.
inline QByteArray dtaFile()
{
    using namespace dtabytes;
    QByteArray b = header(110);
    // Set 0: e (code 101) 40 typed, 20 in the sample, 2 errors; q (113) 5/5/1;
    // T (84) 8/8/0.
    b += keyBlock([](int i, int a) {
        const int code = i + 33;
        const int e[] = {40, 20, 2}, q[] = {5, 5, 1}, t[] = {8, 8, 0};
        return code == 'e' ? e[a] : code == 'q' ? q[a] : code == 'T' ? t[a] : 0;
    });
    // Set 1: only x (120) 10/10/5.
    b += keyBlock([](int i, int a) {
        const int x[] = {10, 10, 5};
        return i + 33 == 'x' ? x[a] : 0;
    });
    const QByteArray key = "ase\\Anna.DTA";
    Slot hello{1, scramble("hello", key), 2, 3, {3, 3, 0, 0, 0, 0, 0, 0, 0, 0}};
    Slot world{1, scramble("world", "hello"), 1, 1, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
    Slot secret{9, scramble("secret", "world"), 1, 4, {10, 0, 0, 0, 0, 0, 0, 0, 0, 0}};   // hidden
    Slot their{1, scramble("their", "secret"), 1, 5, {}};
    b += i32(4) + slotBytes(hello) + slotBytes(world) + slotBytes(secret) + slotBytes(their);
    return b;
}

inline QByteArray pairEntry(const char* pair, int count, int errors, int timeSum)
{
    return QByteArray("{\"bigram\": \"") + pair + "\", \"count\": " + QByteArray::number(count)
        + ", \"error_count\": " + QByteArray::number(errors) + ", \"time_sum\": " + QByteArray::number(timeSum)
        + ", \"last_seen\": \"2026-03-20T17:00:00Z\"}";
}

inline QByteArray pairFile()
{
    const QByteArrayList entries = {pairEntry("as", 20, 0, 5000), pairEntry("he", 40, 4, 7200),
                                    pairEntry("qu", 4, 2, 600),   pairEntry("th", 50, 0, 7500),
                                    pairEntry("xe", 2, 0, 1000),  pairEntry("ze", 3, 3, 0)};
    return "{\"user\": \"Anna\", \"source\": 0, \"timestamp\": \"2026-03-20T18:00:00Z\", \"version\": \"1.0\", "
           "\"bigrams\": ["
        + entries.join(", ") + "]}";
}

// Writes Anna's three files into `root`/Database/.
inline void writeLearner(const testsupport::TempDir& root)
{
    root.write(QStringLiteral("Database/Anna.usr"), usrFile());
    root.write(QStringLiteral("Database/Anna.DTA"), dtaFile());
    root.write(QStringLiteral("Database/Anna.json"), pairFile());
}

} // namespace learnerfixture
