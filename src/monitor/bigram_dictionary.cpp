#include "monitor/bigram_dictionary.h"

namespace monitor {

namespace {

// 0-25 for a-z, 26-35 for 0-9, -1 for anything else (capitals included: the
// analyzer lower-cases what it records, a file may not have).
int plainLetter(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= '0' && c <= '9')
        return 26 + (c - '0');
    return -1;
}

} // namespace

int TBigramDictionary::plainIndex(QByteArrayView pair)
{
    if (pair.size() != 2)
        return -1;
    const int first = plainLetter(pair[0]);
    const int second = plainLetter(pair[1]);
    return first < 0 || second < 0 ? -1 : first * kPlainLetters + second;
}

int TBigramDictionary::slotOf(QByteArrayView pair) const
{
    const int plain = plainIndex(pair);
    if (plain >= 0)
        return plain_[plain] - 1;
    const auto it = others_.constFind(pair.toByteArray());
    return it == others_.constEnd() ? -1 : it.value();
}

int TBigramDictionary::append(QByteArrayView pair, const TBigramRecord& record)
{
    if (records_.size() >= kCapacity)
        return -1;
    const int slot = int(records_.size());
    records_.append(record);
    records_.last().bigram = pair.toByteArray();
    const int plain = plainIndex(pair);
    if (plain >= 0)
        plain_[plain] = qint16(slot + 1);
    else
        others_.insert(records_.last().bigram, slot);
    return slot;
}

int TBigramDictionary::Find(const QByteArray& pair, TBigramRecord* record) const
{
    const int slot = slotOf(pair);
    if (slot < 0)
        return 0;
    if (record)
        *record = records_.at(slot);
    return 1;
}

int TBigramDictionary::Set(const QByteArray& pair, const TBigramRecord& record)
{
    const int slot = slotOf(pair);
    if (slot >= 0) {
        records_[slot] = record;
        records_[slot].bigram = pair;
        return 1;
    }
    return append(pair, record) < 0 ? -1 : 1;
}

TBigramRecord* TBigramDictionary::recordFor(QByteArrayView pair)
{
    int slot = slotOf(pair);
    if (slot < 0)
        slot = append(pair, TBigramRecord{});
    return slot < 0 ? nullptr : &records_[slot];
}

void TBigramDictionary::Clear()
{
    records_.clear();
    plain_.fill(0);
    others_.clear();
}

} // namespace monitor
