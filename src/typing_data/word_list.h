#pragma once
// TWordList: the ring of 2000 remembered words with ten difficulty samples
// each. Rarely used words are replaced first once the ring has been filled.
// Words are held in the system code page, as they are stored.
#include "typing_data/integer_string_list.h"
#include "typing_data/word_slot.h"

#include <QString>
#include <QStringList>
#include <array>

namespace fileio {
class TRecFile;
}

namespace typing_data {

class TWordList {
public:
    static constexpr int kSlotCount = 2000;

    TWordList();

    int Add(const QString& word, int difficulty, int source);
    int AddOrUpdate(const QString& word, int difficulty, int source, bool forcedAdd = false);
    // The same for a word already in the system code page (at most 255 bytes).
    int AddOrUpdateStored(const QByteArray& stored, int difficulty, int source, bool forcedAdd = false);
    int Hide(const QString& word) { return AddOrUpdate(word, 0, WordSlot::kSourceHidden); }
    // Slot of the new word, -1 when the old word is not found.
    int Edit(const QString& oldWord, const QString& newWord, int source);

    int GetProblemPercentage(int ind) const;
    QStringList GetWordList() const { return GetValidWordList(0); }
    QStringList GetValidWordList(int usageTime) const;
    TIntegerStringList GetSaveWordList() const;
    // Ordered by problem percentage, highest first. Mode 0 words, 1 the word,
    // ";" and the percentage, 2 the percentage alone.
    QStringList GetSpecificWordList(int src, int usageTime, int mode) const;

    // The word block, current form: a 32-bit count and that many scrambled
    // slots. `keySeed` is wordKeySeed(statistics file name).
    int Save(fileio::TRecFile& file, int limiter, const QByteArray& keySeed);
    int LoadV11(fileio::TRecFile& file, const QByteArray& keySeed);
    // The older form (file versions up to 10): plain slots, then the two ring
    // counters when all 2000 slots are present.
    int LoadV10(fileio::TRecFile& file);
    int SaveV10(fileio::TRecFile& file) const;

    // Slots 1..2000.
    const WordSlot& slot(int index) const { return slots_[index]; }
    // Number of slots filled from the start, up to the first free one.
    int usedSlotCount() const;

    bool dirty = false;
    int Int_Counter = 0;     // slot of the last added word, 0..2000
    int WentOverRing = 0;    // times the ring was filled and restarted

private:
    int find(const QByteArray& word) const;
    int addStored(const QByteArray& stored, int difficulty, int source);
    int replacementSlot();
    std::array<WordSlot, kSlotCount + 1> slots_;   // 0 unused
};

} // namespace typing_data
