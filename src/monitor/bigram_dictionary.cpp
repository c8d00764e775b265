#include "monitor/bigram_dictionary.h"

namespace monitor {

int TBigramDictionary::Find(const QByteArray& pair, TBigramRecord* record) const
{
    const auto it = index_.constFind(pair);
    if (it == index_.constEnd())
        return 0;
    if (record)
        *record = records_.at(it.value());
    return 1;
}

int TBigramDictionary::Set(const QByteArray& pair, const TBigramRecord& record)
{
    const auto it = index_.constFind(pair);
    if (it != index_.constEnd()) {
        records_[it.value()] = record;
        records_[it.value()].bigram = pair;
        return 1;
    }
    if (records_.size() >= kCapacity)
        return -1;
    index_.insert(pair, int(records_.size()));
    records_.append(record);
    records_.last().bigram = pair;
    return 1;
}

void TBigramDictionary::Clear()
{
    records_.clear();
    index_.clear();
}

} // namespace monitor
