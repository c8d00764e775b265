#include "analyzer/deviation_calc.h"

namespace analyzer {

bool TDeviationCalc::AddSample(float ASeconds)
{
    ring.add(ASeconds);
    if (ring.Samples < 5)
        return false;   // too few intervals to judge
    // A straight line through (0.2, base) and (0.6, top): the allowed interval
    // grows with the learner's usual pace. The slopes 1.875 and 1.375 are exact
    // in single precision.
    const float base = Sensitive ? 0.35f : 0.45f;
    const float slope = Sensitive ? float((0.9 - 0.35) / 0.4) : float((1.2 - 0.45) / (0.6 - 0.2));
    const float limit = base + ring.SampleAverage * slope;
    return ASeconds >= limit;
}

void TDeviationCalc::Reset() { ring.clear(); }

} // namespace analyzer
