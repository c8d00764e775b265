#pragma once
// A ring of single-precision samples with a running sum, the bookkeeping the
// rhythm measures share. Positions run 1..N; once the ring is full each new
// sample overwrites the oldest and the overwritten value leaves the sum.
#include <array>

namespace analyzer {

template <int N>
struct SampleRing {
    std::array<float, N + 1> Sample{};   // element 0 unused
    int SamplePtr = 1;
    int Samples = 0;
    float SampleSum = 0;
    float SampleAverage = 0;

    void add(float value)
    {
        if (Samples == N)
            SampleSum -= Sample[SamplePtr];
        else
            ++Samples;
        Sample[SamplePtr] = value;
        SampleSum += value;
        SamplePtr = SamplePtr == N ? 1 : SamplePtr + 1;
        SampleAverage = SampleSum / Samples;
    }

    void clear() { *this = SampleRing(); }
};

} // namespace analyzer
