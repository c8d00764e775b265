/*
 * TWordList keeps up to 2000 words in slots 1..2000 of a fixed array, filled in order from slot 1,
 * so the first free slot ends most scans. Int_Counter names the last slot written. When it passes
 * 2000, WentOverRing rises, and from then on every new word overwrites a slot of low usage chosen
 * by replacementSlot. Each slot's samples form a ring of ten difficulty scores that ringPos
 * advances. GetProblemPercentage weighs the latest seven of them, and the list functions filter
 * and order the slots by that percentage, decoding the words from the code page.
 */
#include "typing_data/word_list.h"

#include "platform/codepage.h"
#include "platform/services.h"
#include "typing_data/rounding.h"

#include <algorithm>

namespace typing_data {

namespace {

QByteArray toStored(const QString& word)
{
    // Cut to the 255-byte word field; find compares these cut forms, so words that agree in their
    // first 255 bytes share one slot.
    return platform::codePage().encode(word).left(255);
}

QString fromStored(const QByteArray& word)
{
    return platform::codePage().decode(word);
}

} // namespace

TWordList::TWordList() = default;

int TWordList::usedSlotCount() const
{
    int n = 0;
    // Relies on slots being filled without gaps; words after a free slot are not counted.
    while (n < kSlotCount && !slots_[n + 1].isFree())
        ++n;
    return n;
}

int TWordList::find(const QByteArray& word) const
{
    // The scan stops at the first free slot; edited words are given up as "-" rather than emptied,
    // which keeps this scan reaching the words after them.
    for (int i = 1; i <= kSlotCount && !slots_[i].isFree(); ++i)
        if (slots_[i].word == word)
            return i;
    return -1;
}

// Once the ring has been filled, the next slot is the first one from
// Int_Counter on (slot 2000 excluded) whose usage count is at most
// WentOverRing. Without one, the bar rises and the search restarts at slot 1;
// the bar it would rise to is computed at once instead of one pass per step.
int TWordList::replacementSlot()
{
    // Slot 2000 is never chosen once the ring has wrapped; the search starts at the slot just
    // advanced to.
    for (int i = Int_Counter; i < kSlotCount; ++i)
        if (slots_[i].usage <= WentOverRing)
            return i;
    int lowest = WordSlot::kMaxUsage;
    for (int i = 1; i < kSlotCount; ++i)
        lowest = std::min(lowest, slots_[i].usage);
    // The bar rises by at least one, or straight to the lowest usage: bar 1 with every usage at
    // least 4 becomes 4, and the first slot with usage 4 is taken.
    WentOverRing = std::max(WentOverRing + 1, lowest);
    for (int i = 1; i < kSlotCount; ++i)
        if (slots_[i].usage <= WentOverRing)
            return i;
    return 1;   // not reached: the lowest usage is always within the bar
}

int TWordList::Add(const QString& word, int difficulty, int source)
{
    return addStored(toStored(word), difficulty, source);
}

int TWordList::addStored(const QByteArray& stored, int difficulty, int source)
{
    if (stored.isEmpty())
        return -1;   // an empty word would read as a free slot
    // At 2000 the counter becomes 2001, so WentOverRing becomes 1 and the search restarts from
    // slot 1.
    ++Int_Counter;
    if (Int_Counter > kSlotCount) {
        ++WentOverRing;
        Int_Counter = 1;
    }
    // Once the ring has wrapped, every addition searches for a slot of low usage.
    if (WentOverRing > 0)
        Int_Counter = replacementSlot();
    WordSlot& s = slots_[Int_Counter];
    // The reset drops the old word's flags, usage and samples: the new word starts with usage 0,
    // ringPos 1 and one sample.
    s = WordSlot();
    s.word = stored;
    s.source = quint16(source);
    s.ringPos = 1;
    // Difficulty is kept to 0..10, the range the percentage weights assume.
    s.samples[1] = qBound(0, difficulty, WordSlot::kMaxSample);
    dirty = true;
    return Int_Counter;
}

int TWordList::AddOrUpdate(const QString& word, int difficulty, int source, bool forcedAdd)
{
    return AddOrUpdateStored(toStored(word), difficulty, source, forcedAdd);
}

int TWordList::AddOrUpdateStored(const QByteArray& stored, int difficulty, int source, bool forcedAdd)
{
    const int found = find(stored);
    if (found < 0)
        return addStored(stored, difficulty, source);
    WordSlot& s = slots_[found];
    // Flags accumulate; a hidden update only sets the hidden bit, with no sample and no usage.
    s.source |= quint16(source);
    if (source != WordSlot::kSourceHidden) {
        s.usage = std::min(s.usage + 1, WordSlot::kMaxUsage);
        // ringPos cycles 1..10: 3 becomes 4, 10 becomes 1, overwriting the oldest sample.
        s.ringPos = s.ringPos % WordSlot::kSamples + 1;
        s.samples[s.ringPos] = qBound(0, difficulty, WordSlot::kMaxSample);
        if (forcedAdd)
            s.source &= quint16(~WordSlot::kSourceHidden);
    }
    dirty = true;
    return found;
}

int TWordList::Edit(const QString& oldWord, const QString& newWord, int source)
{
    const QByteArray oldStored = toStored(oldWord);
    // An empty old word can match no slot.
    if (oldStored.isEmpty())
        return -1;
    // Renaming a word to itself would give up its own slot.
    if (oldStored == toStored(newWord))
        return find(oldStored);
    int result = -1;
    for (int i = 1; i <= kSlotCount; ++i) {
        if (slots_[i].word != oldStored)
            continue;
        const WordSlot old = slots_[i];
        // The new word gets sample 0 if it is known, or a fresh slot that may come from the ring.
        const int n = AddOrUpdate(newWord, 0, source);
        if (n < 0)
            break;
        result = n;
        // The ring overwrote the old word's slot with the new word, so there is nothing left to
        // merge or give up.
        if (n == i)
            continue;   // the ring reused the old word's own slot
        WordSlot& t = slots_[n];
        // The merged slot keeps both flag sets but is never hidden.
        t.source = quint16((t.source | old.source) & ~WordSlot::kSourceHidden);
        t.usage = std::min(t.usage + old.usage, WordSlot::kMaxUsage);
        // Samples are summed position by position up to the larger ringPos and each capped at 10;
        // the two rings are not realigned.
        t.ringPos = std::max(t.ringPos, old.ringPos);
        for (int k = 1; k <= t.ringPos; ++k)
            t.samples[k] = std::min(t.samples[k] + old.samples[k], WordSlot::kMaxSample);
        // Given up as "-" rather than emptied, so scans still reach later slots; usage 0 is always
        // within the replacement bar.
        slots_[i].word = "-";
        slots_[i].usage = 0;
    }
    if (result >= 0)
        dirty = true;
    return result;
}

int TWordList::GetProblemPercentage(int ind) const
{
    // Out-of-range indices and free slots give 0.
    if (ind < 1 || ind > kSlotCount || slots_[ind].isFree())
        return 0;
    const WordSlot& s = slots_[ind];
    int pos = qBound(1, s.ringPos, WordSlot::kSamples);
    int sum = 0;
    // Walks back from ringPos over seven samples, weight 7 for the latest down to 1, wrapping from
    // position 1 to 10.
    for (int weight = 7; weight >= 1; --weight) {
        sum += weight * s.samples[pos];
        pos = pos == 1 ? WordSlot::kSamples : pos - 1;
    }
    // The weights total 28, so samples of 3 everywhere give 84 / 84, or 100%; samples of 1 give
    // 33%, and anything above 100 is capped.
    return int(std::min<long long>(100, roundHalfEven(sum * 100.0 / (3 * 28))));
}

QStringList TWordList::GetValidWordList(int usageTime) const
{
    QStringList words;
    for (int i = 1; i <= kSlotCount && !slots_[i].isFree(); ++i) {
        const WordSlot& s = slots_[i];
        // Given-up and hidden words are left out, as are words used fewer than usageTime times.
        if (!s.isGivenUp() && !s.isHidden() && s.usage >= usageTime)
            words << fromStored(s.word);
    }
    return words;
}

TIntegerStringList TWordList::GetSaveWordList() const
{
    TIntegerStringList list;
    // All 2000 slots are scanned, past any free one; the text is the percentage plus the usage,
    // and the slot index is the object.
    for (int i = 1; i <= kSlotCount; ++i) {
        const WordSlot& s = slots_[i];
        if (!s.isFree() && !s.isGivenUp() && !s.isHidden())
            list.add(QString::number(GetProblemPercentage(i) + s.usage), i);
    }
    return list;
}

QStringList TWordList::GetSpecificWordList(int src, int usageTime, int mode) const
{
    QStringList entries;
    for (int i = 1; i <= kSlotCount && !slots_[i].isFree(); ++i) {
        const WordSlot& s = slots_[i];
        // src is a bit mask; a word qualifies when any of its source bits is set in it.
        if (s.isGivenUp() || s.usage < usageTime || s.isHidden() || (s.source & src) == 0)
            continue;
        const int p = GetProblemPercentage(i);
        // Words at 0% are left out.
        if (p <= 0)
            continue;
        const QString pText = QString::number(p);
        QString tail;
        if (mode == 1)
            tail = fromStored(s.word) + QLatin1Char(';') + pText;
        else if (mode == 2)
            tail = pText;
        else
            tail = fromStored(s.word);
        // The five-digit prefix makes a text sort order by percentage: 7 becomes "00007;" and 100
        // becomes "00100;".
        entries << QStringLiteral("%1;").arg(p, 5, 10, QLatin1Char('0')) + tail;
    }
    // Ascending and case-insensitive; reading it backwards gives the highest first, with ties in
    // reverse order of their tail, and mid(6) removes the prefix.
    entries.sort(Qt::CaseInsensitive);
    QStringList result;
    for (qsizetype i = entries.size() - 1; i >= 0; --i)
        result << entries[i].mid(6);
    return result;
}

} // namespace typing_data
