#pragma once
// WordListSlot: a word list that most of its owners never fill, so it costs
// one pointer until it is given words. Stands in for a QStringList member.
#include <QStringList>
#include <memory>

namespace course_model {

class WordListSlot {
public:
    WordListSlot() = default;
    WordListSlot(const WordListSlot& other) { *this = other; }
    WordListSlot(WordListSlot&&) noexcept = default;
    WordListSlot& operator=(const WordListSlot& other)
    {
        if (this != &other)
            words_ = other.words_ ? std::make_unique<QStringList>(*other.words_) : nullptr;
        return *this;
    }
    WordListSlot& operator=(WordListSlot&&) noexcept = default;
    WordListSlot& operator=(const QStringList& words)
    {
        words_ = words.isEmpty() ? nullptr : std::make_unique<QStringList>(words);
        return *this;
    }

    operator QStringList() const { return words_ ? *words_ : QStringList(); }   // NOLINT: as the member it replaces
    bool isEmpty() const { return !words_ || words_->isEmpty(); }
    qsizetype size() const { return words_ ? words_->size() : 0; }
    void clear() { words_.reset(); }

private:
    std::unique_ptr<QStringList> words_;
};

} // namespace course_model
