// The word block of the statistics file: the current form (a count and
// scrambled slots) and the older form of file versions up to 10 (plain
// slots and the ring counters).
#include "typing_data/word_list.h"

#include "fileio/rec_file.h"
#include "platform/codepage.h"
#include "platform/services.h"
#include "typing_data/word_scrambler.h"

#include <algorithm>

namespace typing_data {

namespace {

constexpr int kWordFieldChars = 255;

// One slot; `field` is the stored word field as bytes. 1 when complete.
int readSlot(fileio::TRecFile& file, WordSlot& slot, QByteArray& field)
{
    qint32 source = 0, ringPos = 0, usage = 0;
    QString text;
    std::array<qint16, WordSlot::kSamples> samples{};
    int status = file.ReadRecInteger(source);
    if (status == 1)
        status = file.ReadRecString(text, kWordFieldChars);
    if (status == 1)
        status = file.ReadRecInteger(ringPos);
    if (status == 1)
        status = file.ReadRecInteger(usage);
    if (status == 1)
        status = file.ReadRecIntArray(samples, WordSlot::kSamples - 1);
    if (status != 1)
        return status;
    slot = WordSlot();
    slot.source = quint16(source);
    field = platform::codePage().encode(text);
    slot.ringPos = ringPos;
    slot.usage = usage;
    for (int i = 0; i < WordSlot::kSamples; ++i)
        slot.samples[i + 1] = samples[i];
    // Counts from the file are not trusted: the ring and the percentages
    // index and weigh by them.
    slot.clampStoredValues();
    return status;
}

int writeSlot(fileio::TRecFile& file, const WordSlot& slot, const QByteArray& field)
{
    std::array<qint16, WordSlot::kSamples> samples{};
    for (int i = 0; i < WordSlot::kSamples; ++i)
        samples[i] = qint16(slot.samples[i + 1]);
    int status = file.WriteRecInteger(slot.source);
    if (status == 1)
        status = file.WriteRecString(platform::codePage().decode(field));
    if (status == 1)
        status = file.WriteRecInteger(slot.ringPos);
    if (status == 1)
        status = file.WriteRecInteger(slot.usage);
    if (status == 1)
        status = file.WriteRecIntArray(samples, WordSlot::kSamples - 1);
    return status;
}

} // namespace

int TWordList::Save(fileio::TRecFile& file, int limiter, const QByteArray& keySeed)
{
    if (limiter <= 0 || limiter > kSlotCount)
        limiter = kSlotCount;
    const int inUse = WentOverRing > 0 ? kSlotCount : std::clamp(Int_Counter, 0, kSlotCount);
    TIntegerStringList list = GetSaveWordList();
    list.Sort();
    const int n = int(std::min<qsizetype>({inUse, limiter, list.count()}));
    int status = file.WriteRecLongInt(n);
    QByteArray key = keySeed;
    for (int k = 0; k < n && status == 1; ++k) {
        const WordSlot& s = slots_[list.entries[k].object];
        status = writeSlot(file, s, scrambleWord(s.word, key));
        key = storedPlainWord(s.word);
    }
    Int_Counter = n;
    if (status == 1)
        dirty = false;
    return status;
}

int TWordList::LoadV11(fileio::TRecFile& file, const QByteArray& keySeed)
{
    *this = TWordList();
    qint32 claimed = 0;
    int status = file.ReadRecLongInt(claimed);
    if (status != 1)
        return status;
    // The count is not trusted: the ring has 2000 slots.
    const int n = std::clamp<qint32>(claimed, 0, kSlotCount);
    QByteArray key = keySeed;
    int read = 0;
    int remaining = n;
    while (remaining > 0) {
        WordSlot slot;
        QByteArray field;
        status = readSlot(file, slot, field);
        if (status != 1)
            break;
        slot.word = unscrambleWord(field, key).left(kWordFieldChars);
        key = slot.word;
        --remaining;
        // An empty word would read as a free slot and hide the words after it.
        if (!slot.word.isEmpty())
            slots_[++read] = slot;
    }
    // The next word goes after the last one read.
    Int_Counter = read;
    WentOverRing = 0;
    return status;
}

int TWordList::LoadV10(fileio::TRecFile& file)
{
    *this = TWordList();
    int read = 0;
    int status = 1;
    while (read < kSlotCount) {
        WordSlot slot;
        QByteArray field;
        status = readSlot(file, slot, field);
        if (status != 1)
            break;
        slot.word = field;
        slots_[++read] = slot;
    }
    if (read < kSlotCount) {
        Int_Counter = read;
        WentOverRing = 0;
        // This form is read up to the end of the file: running out is normal.
        return status < 0 ? status : 1;
    }
    qint32 counter = 0, went = 0;
    status = file.ReadRecLongInt(counter);
    if (status == 1)
        status = file.ReadRecLongInt(went);
    Int_Counter = std::clamp<qint32>(counter, 0, kSlotCount);
    WentOverRing = std::clamp<qint32>(went, 0, WordSlot::kMaxUsage);
    // The counters may be missing; that is not an error.
    return status < 0 ? status : 1;
}

int TWordList::SaveV10(fileio::TRecFile& file) const
{
    const bool full = WentOverRing > 0 || !slots_[kSlotCount].isFree();
    const int count = full ? kSlotCount : std::clamp(Int_Counter, 0, kSlotCount);
    int status = 1;
    for (int i = 1; i <= count && status == 1; ++i)
        status = writeSlot(file, slots_[i], slots_[i].word);
    if (full && status == 1)
        status = file.WriteRecLongInt(Int_Counter);
    if (full && status == 1)
        status = file.WriteRecLongInt(WentOverRing);
    return status;
}

} // namespace typing_data
