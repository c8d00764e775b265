/*
 * Turns the stored running figures into rows. pairFigures clamps one pair's counts and derives its
 * mean time and error share, and pairRows applies it to every stored pair. keyRows joins the
 * difficult-key counts with timings taken from those pair rows, so the pairs must be built first.
 * wordRows filters the word ring's slots and orders them.
 */
#include "typing_stats/learner_figures.h"

#include "monitor/bigram_dictionary.h"
#include "platform/codepage.h"
#include "typing_data/difficult_keys.h"
#include "typing_data/word_list.h"

#include <QHash>
#include <algorithm>

namespace typing_stats {

PairFigures pairFigures(const QString& pair, qint64 count, qint64 errors, qint64 timeSumMs)
{
    PairFigures f;
    f.pair = pair;
    // A negative count becomes 0, and errors are held between 0 and the count, so the error share
    // always lies in 0..1.
    f.count = qMax<qint64>(0, count);
    f.errors = qBound<qint64>(0, errors, f.count);
    f.timeSumMs = qMax<qint64>(0, timeSumMs);
    // Only error-free strokes are timed. Count 10, errors 2 and 4000 ms give a mean of 500 ms;
    // when every stroke is an error, the mean stays empty.
    const qint64 timed = f.count - f.errors;
    if (timed > 0)
        f.meanMs = double(f.timeSumMs) / double(timed);
    f.errorShare = f.count > 0 ? double(f.errors) / double(f.count) : 0.0;
    return f;
}

QList<PairFigures> pairRows(const monitor::TBigramDictionary& pairs, const platform::CodePage& codePage)
{
    QList<monitor::TBigramRecord> records = pairs.records();
    // Sorted on the stored bytes before decoding.
    std::sort(records.begin(), records.end(),
              [](const monitor::TBigramRecord& a, const monitor::TBigramRecord& b) { return a.bigram < b.bigram; });
    QList<PairFigures> rows;
    rows.reserve(records.size());
    for (const monitor::TBigramRecord& r : records)
        rows.append(pairFigures(codePage.decode(r.bigram), r.count, r.errorCount, r.timeSum));
    return rows;
}

QList<KeyFigures> keyRows(typing_data::TDifficultKeys& keys, const QList<PairFigures>& pairs)
{
    // A pair's time is the time of its second keystroke.
    struct Timing {
        qint64 ms = 0;
        qint64 timed = 0;
    };
    QHash<QChar, Timing> endingIn;
    for (const PairFigures& p : pairs) {
        if (p.pair.size() != 2)
            continue;
        Timing& t = endingIn[p.pair.at(1)];
        t.ms += p.timeSumMs;
        // Sums are kept per ending character across all pairs, so "th" and "sh" both count towards
        // "h".
        t.timed += p.count - p.errors;
    }
    auto meanFor = [&endingIn](char32_t code) -> std::optional<double> {
        // A code above 0xFFFF cannot be held in one QChar, so it gets no mean time.
        if (code > 0xFFFF)
            return std::nullopt;
        // The pairs are stored lower-cased: an upper-case letter's time is its letter's.
        const auto it = endingIn.constFind(QChar(char16_t(code)).toLower());
        if (it == endingIn.constEnd() || it->timed <= 0)
            return std::nullopt;
        return double(it->ms) / double(it->timed);
    };
    auto row = [&](char32_t code, qint64 total, qint64 sample, qint64 errors) {
        KeyFigures k;
        k.code = code;
        k.key = QString::fromUcs4(&code, 1);
        k.totalHits = total;
        k.sampleHits = sample;
        k.errorHits = errors;
        k.errorRate = sample > 0 ? double(errors) / double(sample) : 0.0;
        k.index = keys.GetIndex(code);
        k.meanMs = meanFor(code);
        return k;
    };

    QList<KeyFigures> rows;
    for (int code = typing_data::TDifficultKeys::kFirstCode; code <= typing_data::TDifficultKeys::kLastCode; ++code) {
        // The fixed arrays start at code 32: code 65 is slot 33.
        const int i = code - 32;
        if (keys.TotalHits[i] > 0)
            rows.append(row(char32_t(code), keys.TotalHits[i], keys.SampleHits[i], keys.ErrorHits[i]));
    }
    // Keys outside the fixed range come from the Unicode map and are appended after the fixed
    // ones.
    for (auto it = keys.UnicodeDiffKeys().cbegin(); it != keys.UnicodeDiffKeys().cend(); ++it)
        if (it->TotalHits > 0)
            rows.append(row(it.key(), it->TotalHits, it->SampleHits, it->ErrorHits));
    return rows;
}

QList<WordFigures> wordRows(const typing_data::TWordList& words, const platform::CodePage& codePage)
{
    QList<WordFigures> rows;
    const int used = words.usedSlotCount();
    rows.reserve(used);
    // Slots are numbered from 1 to the used count.
    for (int i = 1; i <= used; ++i) {
        const typing_data::WordSlot& s = words.slot(i);
        if (s.isFree() || s.isGivenUp() || s.isHidden())
            continue;
        WordFigures w;
        w.word = codePage.decode(s.word);
        w.usage = s.usage;
        w.problemPercentage = words.GetProblemPercentage(i);
        // The ring position is clamped to 1..kSamples before indexing, so an out-of-range position
        // reads the nearest end sample.
        w.lastDifficulty = s.samples[qBound(1, s.ringPos, typing_data::WordSlot::kSamples)];
        rows.append(w);
    }
    // The final tie-break on text keeps the order the same on every run.
    std::sort(rows.begin(), rows.end(), [](const WordFigures& a, const WordFigures& b) {
        if (a.problemPercentage != b.problemPercentage)
            return a.problemPercentage > b.problemPercentage;
        if (a.usage != b.usage)
            return a.usage > b.usage;
        return a.word < b.word;
    });
    return rows;
}

} // namespace typing_stats
