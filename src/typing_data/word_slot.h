#pragma once
// One slot of the word ring: a remembered word with its source flags, usage
// count and the ring of its last ten difficulty scores. Stored as 282 bytes:
// flags (2), word (length byte + 255 bytes in the system code page), ring
// position (2), usage count (2), ten samples (2 each), little-endian.
#include <QByteArray>
#include <QtGlobal>
#include <array>

namespace typing_data {

struct WordSlot {
    static constexpr int kStoredSize = 282;
    static constexpr int kSamples = 10;
    static constexpr int kMaxSample = 10;
    // Usage counts stay within the stored signed 16-bit field.
    static constexpr int kMaxUsage = 32767;

    // Source flag bits.
    static constexpr int kSourceDefaultList = 1;
    static constexpr int kSourceHidden = 8;

    quint16 source = 0;
    QByteArray word;            // system code page; empty = free slot
    int ringPos = 0;            // 1..10 once used
    int usage = 0;
    std::array<int, kSamples + 1> samples{};   // positions 1..10; 0 unused

    bool isFree() const { return word.isEmpty(); }
    bool isGivenUp() const { return word == "-"; }
    bool isHidden() const { return (source & kSourceHidden) != 0; }

    // Keeps values read from a file within the ranges the code relies on.
    void clampStoredValues();
};

inline void WordSlot::clampStoredValues()
{
    ringPos = qBound(1, ringPos, kSamples);
    usage = qBound(0, usage, kMaxUsage);
    for (int i = 1; i <= kSamples; ++i)
        samples[i] = qBound(0, samples[i], kMaxSample);
}

} // namespace typing_data
