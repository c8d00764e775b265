/*
 * Computes how many words and minutes a review asks for from its key count, trims the learner's
 * chosen keys, and works out which keys and key level a review uses by asking the NewKeysAt
 * function level by level. No function keeps state between calls.
 */
#include "drill_run/review_plan.h"

#include "toolbox/text.h"

#include <cmath>

namespace drill_run {

namespace {

constexpr int kWordsPerTextReview = 20;
constexpr int kWordsPerGame = 200;
constexpr int kLastSearchedLevel = 98;
constexpr int kNoLevel = 99;

int roundHalfUp(double value)
{
    // Halves round upward for negatives too: -2.5 gives -2, where std::round gives -3.
    return int(std::floor(value + 0.5));
}

} // namespace

double reviewLengthFactor(int keyCount)
{
    // A key count below 1 counts as one, so the factor is never under 2.
    return 2.0 + 2.0 / 3.0 * (qMax(1, keyCount) - 1);
}

int textWordsPerKey(int keyCount)
{
    const int n = qMax(1, keyCount);
    // Four keys give factor 4, and 4 x 20 / 4 = 20 words a key; seven keys give 6 x 20 / 7 =
    // 17.14, rounded to 17.
    return qMax(1, roundHalfUp(reviewLengthFactor(n) * kWordsPerTextReview / n));
}

int flexibleMinutes(int keyCount)
{
    // One key gives 2 minutes; two keys give 2.67, rounded to 3.
    return roundHalfUp(reviewLengthFactor(keyCount));
}

int gameWordsPerKey(int keyCount)
{
    // Three keys give 200 / 3 = 66.7, rounded to 67.
    return qMax(1, roundHalfUp(double(kWordsPerGame) / qMax(1, keyCount)));
}

QString chosenKeysOf(const QString& typed)
{
    return toolbox::UniqueChars(typed).left(kMaxChosenKeys);
}

bool countsAsNoDifficultKeys(const QString& keys)
{
    return keys.isEmpty() || keys == QLatin1String(".") || keys == QLatin1String(",");
}

QString studiedKeysForPage(const NewKeysAt& newKeys, int level)
{
    const QString keys = newKeys(level);
    QString shown = toolbox::RemoveCapitals(keys);
    if (shown.isEmpty()) {
        shown = toolbox::LettersAndPunctuation(keys);
        // Only a result longer than four is cut, so four keys stay four while five become three.
        if (shown.size() > 4)
            shown = shown.left(3);
    }
    if (shown.isEmpty() && level > 1)
        shown = toolbox::RemoveCapitals(newKeys(level - 1));
    return shown;
}

QString studiedKeysForReview(const NewKeysAt& newKeys, int level)
{
    const QString keys = newKeys(level);
    QString review = toolbox::RemoveCapitals(keys);
    if (review.isEmpty())
        review = keys;
    if (review.isEmpty() && level > 1)
        review = toolbox::RemoveCapitals(newKeys(level - 1));
    return review;
}

int KeyLevelForKeys(const NewKeysAt& newKeys, int currentLevel, int givenLevel, const QString& keys)
{
    int level = currentLevel;
    for (const QChar c : keys) {
        bool found = false;
        // Each key searches only upward from the level reached so far, so the level never falls; a
        // later key introduced lower down is found only at a higher level that also holds it.
        for (int searched = level; searched <= kLastSearchedLevel; ++searched)
            if (newKeys(searched).contains(c)) {
                level = searched;
                found = true;
                break;
            }
        // Only a key missing while the level is still 1 gives kNoLevel; after the level has risen,
        // later misses leave it as it is.
        if (!found && level == 1)
            level = kNoLevel;
    }
    return qMax(level, givenLevel);
}

} // namespace drill_run
