/*
 * Finds the bounds of a Devanagari character cluster in a word: clusterStart walks left from any
 * position to where its cluster begins, and clusterLength walks right from that start, so calling
 * one after the other gives the whole cluster around an index.
 */
#include "drill_engine/char_cluster.h"

namespace drill_engine {

bool isCombiningSign(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0900 && u <= 0x0903) || u == 0x093C || (u >= 0x093E && u <= 0x094F) ||
           (u >= 0x0951 && u <= 0x0957) || u == 0x0962 || u == 0x0963;
}

qsizetype clusterStart(const QString& word, qsizetype index)
{
    if (index < 0)
        return 0;
    if (index >= word.size())
        return word.size();
    qsizetype i = index;
    // Example: for consonant, virama, consonant at 0..2 and index 2, the virama before index 2
    // moves i to 1, the virama itself is a combining sign so i moves to 0, and the loop stops at
    // the word's start.
    while (i > 0) {
        if (isCombiningSign(word.at(i)) || word.at(i - 1).unicode() == kVirama)
            --i;
        else
            break;
    }
    return i;
}

qsizetype clusterLength(const QString& word, qsizetype start)
{
    const qsizetype size = word.size();
    if (start < 0 || start >= size)
        return 0;
    qsizetype end = start + 1;
    // A virama takes the character after it along, even as the first sign.
    if (word.at(start).unicode() == kVirama && end < size)
        ++end;
    // Continuing that example from start 0: end is 1, the virama at 1 is a combining sign and
    // takes the consonant at 2 along, so end is 3 and the length is 3.
    while (end < size && isCombiningSign(word.at(end))) {
        const bool virama = word.at(end).unicode() == kVirama;
        ++end;
        if (virama && end < size)
            ++end;
    }
    return end - start;
}

} // namespace drill_engine
