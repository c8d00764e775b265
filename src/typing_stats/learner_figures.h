#pragma once
// The running figures of a learner turned into rows: the difficult keys of
// one set, the letter pairs and the word ring, each as the stores hold them.
#include "typing_stats/user_statistics.h"

#include <QByteArray>

namespace monitor {
class TBigramDictionary;
}
namespace typing_data {
class TDifficultKeys;
class TWordList;
}

namespace typing_stats {

PairFigures pairFigures(const QString& pair, qint64 count, qint64 errors, qint64 timeSumMs);
// By pair text.
QList<PairFigures> pairRows(const monitor::TBigramDictionary& pairs, const platform::CodePage& codePage);
// Every key typed at least once, by code; the mean time of each letter or
// digit from the pairs that end in it.
QList<KeyFigures> keyRows(typing_data::TDifficultKeys& keys, const QList<PairFigures>& pairs);
// The visible words (not hidden, not given up), most difficult first, then
// the more often used, then by text.
QList<WordFigures> wordRows(const typing_data::TWordList& words, const platform::CodePage& codePage);

} // namespace typing_stats
