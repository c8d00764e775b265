#pragma once
// TTypedText: the typed-text record of a typing test, kept beside the result
// (typedTextFileName) so the report can show each model word next to what
// the learner typed for it.
//
// Layout: six little-endian 32-bit integers 3, 5, 5, 5, 5 and the number of
// pairs, then per pair the model word and the typed word, each a 32-bit
// character count and that many UTF-16 units. A typed word equal to its
// model is the single character #11; a line break is the pair CR, CR; a
// skipped word has an empty typed word, a repeated word an empty model word.
// Older files have 4 as fifth integer: each word is then a 16-bit length n
// and a field of n + 1 bytes (length byte and single-byte characters).
#include <QList>
#include <QString>

namespace typing_data {

struct TypedWordPair {
    QString model;
    QString typed;
    bool operator==(const TypedWordPair&) const = default;
};

enum class TypedTextLayout { Current, Older };

// What reading a record found.
struct TypedTextReadOutcome {
    int status = 0;                 // file status of the open, or 1
    TypedTextLayout layout = TypedTextLayout::Current;
    qint32 header[6] = {};
    qint32 declaredPairs = 0;       // the sixth integer as stored
    bool complete = false;          // every declared pair was read whole
};

class TTypedText {
public:
    static constexpr QChar kEqualWord = QChar(11);
    static constexpr QChar kLineBreak = QChar(13);

    // The learner typed `typed` for `model` (stored as #11 when they match).
    void AddWord(const QString& model, const QString& typed);
    void AddLineBreak();
    void AddSkipped(const QString& model);
    void AddRepeated(const QString& typed);
    void Clear() { pairs_.clear(); }

    const QList<TypedWordPair>& Pairs() const { return pairs_; }
    static bool isLineBreak(const TypedWordPair& p) { return p.model == kLineBreak && p.typed == kLineBreak; }
    // The typed word with #11 spelled out as the model word.
    static QString typedWord(const TypedWordPair& p) { return p.typed == kEqualWord ? p.model : p.typed; }

    // Writes the record in the current layout through a temporary file that
    // replaces `path` only when complete. Returns 1 or a file status below 1.
    int Save(const QString& path) const;
    // Reads either layout. Counts and lengths are bounded by the bytes left,
    // and reading stops at the first short read, keeping the pairs read whole.
    TypedTextReadOutcome Load(const QString& path);

private:
    QList<TypedWordPair> pairs_;
};

} // namespace typing_data
