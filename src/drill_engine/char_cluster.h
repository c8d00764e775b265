#pragma once
// Character clusters of scripts with combining signs (Devanagari): a
// consonant with its vowel signs, or consonants joined by a virama, is
// marked and underlined as one unit. Indexes are 0-based UTF-16 positions.
#include <QChar>
#include <QString>

namespace drill_engine {

constexpr char16_t kVirama = 0x094D;

bool isCombiningSign(QChar c);

// Where the cluster that holds position index begins. Steps left over
// combining signs and over a virama with the consonant after it, never
// before the start of the word. An index outside the word gives itself,
// clamped to 0..length.
qsizetype clusterStart(const QString& word, qsizetype index);

// How many code units the cluster that begins at start takes: the start
// character, each following combining sign, and each virama with the
// character after it (when the word has one). Never runs past the word; 0
// for a start outside the word.
qsizetype clusterLength(const QString& word, qsizetype start);

} // namespace drill_engine
