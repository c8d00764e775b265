/*
 * Builds the three files of one benchmark learner as byte arrays and writes them to disk. write()
 * stores the settings text, then the binary statistics file through the record-file writer, then
 * the pair JSON, and stops at the first one that fails. Each builder fills its data by formula
 * from the loop index, so every run produces the same bytes.
 */
#pragma once
// The largest learner the stored files can describe, for the benchmarks that
// read one: a year of use leaves every weekday slot, day-of-month copy and
// week copy filled, both difficult-key sets full, all 2000 word slots in use,
// 3,650 tutor results (ten a day) and a pair file of 1 MiB (the most the
// monitor reads; 1,024 pairs, then the same pairs again, as a file written
// elsewhere might hold them). The last stored day is 2026-03-20.
#include "fileio/rec_file.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/statistics_file.h"
#include "typing_data/word.h"
#include "typing_data/word_scrambler.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace largestlearner {

inline constexpr int kResults = 3650;
inline constexpr qsizetype kPairFileBytes = 1 << 20;
inline const char* const kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";

// False when the file cannot be opened or fewer bytes were written than given; a partly written
// file is left in place.
inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Every entry is a "name=value" line ending in CRLF; the lambda appends one such line to s.
inline QByteArray settingsFile(const QString& name)
{
    QByteArray s = "UserName=" + name.toUtf8() + "\r\nLastdate=46101\r\n";
    auto line = [&s](const QByteArray& name, qint64 value) {
        s += name + '=' + QByteArray::number(value) + "\r\n";
    };
    // The seven weekday slots, 31 day-of-month copies and 54 week copies each get a value offset
    // by their index, so no two slots hold the same number.
    for (int d = 1; d <= 7; ++d) {
        line("TotalHits.day" + QByteArray::number(d), 20000 + d);
        line("TypedWords.day" + QByteArray::number(d), 3500 + d);
        line("TypingSeconds.day" + QByteArray::number(d), 5400 + d);
        line("ProblemIndex.day" + QByteArray::number(d), 20 + d);
    }
    for (int m = 1; m <= 31; ++m) {
        line("SaWSp" + QByteArray::number(m), 18000 + m);
        line("SaWTi" + QByteArray::number(m), 5000 + m);
    }
    for (int w = 1; w <= 54; ++w) {
        line("SaSp" + QByteArray::number(w), 19000 + w);
        line("SaTi" + QByteArray::number(w), 5200 + w);
    }
    for (const char* record : {"Speed.TopTen", "TypingSeconds.TopTen", "TypedWords.TopTen", "ProblemIndex.TopTen"}) {
        line(record, 400);
        line(QByteArray(record) + ".Date", 46000);
    }
    for (const char* counter : {"totalHits", "monitoredHits", "ArrowHits", "BackSpaces", "MouseClicks"})
        line(counter, 9000000);
    line("OrbitonDays.counter", 365);
    QByteArray unicode;
    // Sixty-four code points (0x400 to 0x43F) each add ten comma-separated figures and a closing
    // ';'.
    for (int c = 0x400; c < 0x440; ++c)
        unicode += QByteArray::number(c) + ",900,30,3,30,900,30,3,0,0;";
    s += "unicodediffkeys=" + unicode + "\r\n";
    // The count stored is the last index, 3649, since the entries run from Re0 to Re3649.
    line("ReCnt", kResults - 1);
    for (int i = 0; i < kResults; ++i) {
        // Ten results share each day: for i = 25 this gives "45739.5".
        const QByteArray when = QByteArray::number(45737 + i / 10) + '.' + QByteArray::number(i % 10);
        s += "Re" + QByteArray::number(i) + "=BKM;english.cnt;" + QByteArray::number(i / 20 + 1) + ';'
            + QByteArray::number(i % 20 + 1) + ";1;0;1;" + when + ";300;CT;0;120;TEXT;4;118;300;0;0;"
            + QByteArray::number(150 + i % 200) + ';' + QByteArray::number(140 + i % 200) + ";95;80;70;5;0;400;20;1\r\n";
    }
    return s;
}

inline bool writeStatisticsFile(const QString& path)
{
    typing_data::DifficultKeySets sets;
    for (int set = 0; set < 2; ++set) {
        typing_data::TDifficultKeys& keys = sets.set(set);
        // Codes 33 to 255 land at indexes 1 to 223, leaving index 0 untouched; the original and
        // current counts start equal.
        for (int code = 33; code <= 255; ++code) {
            const int i = code - 32;
            keys.OrigTotalHits[i] = keys.TotalHits[i] = 20000 + code;
            keys.OrigSampleHits[i] = keys.SampleHits[i] = 100;
            keys.OrigErrorHits[i] = keys.ErrorHits[i] = code % 25;
        }
    }
    typing_data::TWord words;
    for (int i = 0; i < typing_data::TWordList::kSlotCount; ++i) {
        QString word;
        // The word spells i + 1 in base 26, lowest digit first (i = 0 gives "bing", i = 26 gives
        // "bbing"), so each slot gets its own word.
        for (int n = i + 1; n > 0; n /= 26)
            word += QChar(u'a' + n % 26);
        word += QStringLiteral("ing");
        for (int k = 0; k < 5; ++k)
            words.list().AddOrUpdate(word, (i + k) % 11, 1);
    }
    fileio::TRecFile file;
    // Only a return of 1 counts as opened; otherwise nothing is written.
    if (file.Open(path, fileio::TRecFile::Create, fileio::TRecFile::ReadWriteExclusive) != 1)
        return false;
    const QByteArray seed = typing_data::wordKeySeed(typing_data::wordKeyName(path));
    const int status = typing_data::SaveStatistics(file, {&sets, &words, seed, typing_data::TWordList::kSlotCount});
    // The file is closed before the save status is checked, so it is closed on failure as well.
    file.Close();
    return status == 1;
}

inline QByteArray pairFile(const QString& name)
{
    QByteArray b = "{\"user\": \"" + name.toUtf8() + "\", \"source\": 0, \"timestamp\": \"2026-03-20T18:00:00Z\", \"version\": \"1.0\", "
                   "\"bigrams\": [";
    const QByteArray end = "]}";
    // pair = i % 1024 picks two letters from the 36-character table (pair 37 gives "bb"). The
    // 1,024 pairs then repeat until the next entry no longer fits.
    for (int i = 0;; ++i) {
        const int pair = i % 1024;
        QByteArray entry = QByteArray(i ? ", " : "") + "{\"bigram\": \"" + kLetters[pair / 36 % 36]
            + kLetters[pair % 36] + "\", \"count\": " + QByteArray::number(1000 + i % 5000)
            + ", \"error_count\": " + QByteArray::number(i % 97) + ", \"time_sum\": "
            + QByteArray::number(180000 + i * 7 % 90000) + ", \"last_seen\": \"2026-03-20T17:00:00Z\"}";
        // The closing "]}" is counted too, so the finished file never exceeds kPairFileBytes.
        if (b.size() + entry.size() + end.size() > kPairFileBytes)
            break;
        b += entry;
    }
    return b + end;
}

// Writes NAME.usr, NAME.DTA and NAME.json into `dataFolder` (ending in "/");
// false when one of them could not be written.
inline bool write(const QString& dataFolder, const QString& name = QStringLiteral("Bench"))
{
    // The && chain stops at the first write that fails, leaving any later file unwritten.
    return writeFile(dataFolder + name + QStringLiteral(".usr"), settingsFile(name))
        && writeStatisticsFile(dataFolder + name + QStringLiteral(".DTA"))
        && writeFile(dataFolder + name + QStringLiteral(".json"), pairFile(name));
}

} // namespace largestlearner
