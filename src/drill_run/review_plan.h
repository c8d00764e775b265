#pragma once
// The arithmetic of the review-wizard drill, apart from its pages: how many
// review words a method asks for, how long the text exercise lasts, which
// keys a key choice stands for and the key level their material comes from.
// Levels are read through a function (the learner's new keys at a level), so
// tests and the drill give the same answers for the same key levels.
#include <QString>

#include <functional>

namespace drill_run {

// The review methods, as the choice page numbers them.
enum ReviewMethod : int {
    kReviewKeyboard = 1,
    kReviewText = 2,
    kReviewClouds = 5,
    kReviewWordTris = 6,
    kReviewCloudRace = 7,
};

// The key choices of the page.
enum ReviewKeyChoice : int {
    kReviewDifficultKeys = 1,
    kReviewStudiedKeys = 2,
    kReviewChosenKeys = 3,
};

// The most keys the learner can type in for a review.
constexpr int kMaxChosenKeys = 6;

// The learner's new keys at a key level (empty beyond the last level).
using NewKeysAt = std::function<QString(int level)>;

// The length factor of a text review of `keyCount` keys: 2 for one key,
// growing by two thirds a key (4 for four keys, 6 for seven).
double reviewLengthFactor(int keyCount);
// Words asked for per key by the text exercise: round(factor x 20 / keys), at least 1.
int textWordsPerKey(int keyCount);
// Minutes of a text exercise whose time follows the number of keys.
int flexibleMinutes(int keyCount);
// Words asked for per key by a game: round(200 / keys).
int gameWordsPerKey(int keyCount);

// What the key edit keeps of a text: each character once, at most six.
QString chosenKeysOf(const QString& typed);
// Difficult keys that are only a full stop or only a comma are no keys to
// review: they come from the ends of sentences, not from the learner's hands.
bool countsAsNoDifficultKeys(const QString& keys);

// The chapter's keys for the page: the new keys at `level` without capitals;
// else their letters and punctuation (the first three when more than four);
// else, above level 1, the new keys of the level before without capitals.
QString studiedKeysForPage(const NewKeysAt& newKeys, int level);
// The keys of the studied-keys choice when the review starts: the new keys
// at `level` without capitals; else as they are; else, above level 1, those
// of the level before without capitals.
QString studiedKeysForReview(const NewKeysAt& newKeys, int level);

// The key level whose material covers `keys`: from `currentLevel` each key
// in turn moves the level up to the first one (up to 98) that introduces it;
// a key not found there leaves the level as it is, or makes level 1 into 99.
// The larger of that and `givenLevel`.
int KeyLevelForKeys(const NewKeysAt& newKeys, int currentLevel, int givenLevel, const QString& keys);

} // namespace drill_run
