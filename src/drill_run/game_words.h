#pragma once
// The word supply of the games: the words come from a word file, from the
// drill text ("WORDBUILDER:" lines), from key patterns the layout generates
// ("PHYSGEN:fingers:4,5|row:3"), or from the runner (a custom list). Words
// are handed out one pass at a time, each pass in a new random order.
#include <QString>
#include <QStringList>

namespace platform {
class RandomSource;
}
namespace typing_data {
class TKeyDataExt;
}

namespace drill_run {

class GameWords {
public:
    explicit GameWords(platform::RandomSource& random) : random_(random) {}

    // The words of `source` (the drill record's fourth parameter). `text` is
    // the drill text; a "PHYSGEN:" source replaces it with the pattern (empty
    // without a layout). Nothing for an empty source, "0", "-stud-..." and
    // "-none-..."; a word file that cannot be read gives an empty list.
    void load(const QString& source, QString& text, const QString& courseFolder, typing_data::TKeyDataExt* layout);
    // A copy of `words`; the next word starts a new pass.
    void SetNewWordlist(const QStringList& words);
    // "--" without a list, "n/a" for an empty one; otherwise the next word of
    // the pass (lower-cased when `lower`), a new shuffled pass after the last.
    QString NextWord(bool lower);

    bool hasList() const { return hasList_; }
    const QStringList& WordList() const { return words_; }
    int WordIndex() const { return index_; }
    const QString& CurrentWord() const { return current_; }
    void setCurrentWord(const QString& word) { current_ = word; }

private:
    void shuffle();

    platform::RandomSource& random_;
    bool hasList_ = false;
    QStringList words_;
    int index_ = 0;
    QString current_;
};

} // namespace drill_run
