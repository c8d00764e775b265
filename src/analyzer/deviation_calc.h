#pragma once
// TDeviationCalc: notices a single keystroke interval that is far longer than
// the recent ones (the learner hesitated over a key). Intervals are in the
// interval measure (days x 100000, one step 0.864 s), single precision.
#include "analyzer/sample_ring.h"

namespace analyzer {

class TDeviationCalc {
public:
    // True when ASeconds is too long against the average of the last ten.
    bool AddSample(float ASeconds);
    void Reset();

    SampleRing<10> ring;
    bool Sensitive = false;
};

} // namespace analyzer
