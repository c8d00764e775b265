/*
 * Fits a sample/error pair under a limit: negatives become 0, and a pair that is too large is
 * reduced by its greatest common divisor and raised to the largest multiple that fits, or else
 * scaled by one factor and rounded.
 */
#include "typing_data/count_scaling.h"

#include "typing_data/rounding.h"

#include <algorithm>
#include <numeric>

namespace typing_data {

void scaleCountsToFit(qint32& sample, qint32& error, qint32 limit)
{
    if (sample < 0)
        sample = 0;
    if (error < 0)
        error = 0;
    if (sample <= limit && error <= limit)
        return;
    const qint32 g = std::gcd(sample, error);
    const qint32 s = sample / g;
    const qint32 e = error / g;
    const qint32 largest = std::max(s, e);
    if (largest <= limit) {
        // E.g. 40000 and 10000 with limit 32767 reduce to 4 and 1, and k = 8191 gives 32764 and
        // 8191.
        const qint32 k = limit / largest;
        sample = s * k;
        error = e * k;
        return;
    }
    // No exact multiple fits: the larger count becomes the limit.
    const double factor = double(limit) / std::max(sample, error);
    const qint32 newSample = qint32(std::min<long long>(limit, roundHalfEven(sample * factor)));
    const qint32 newError = qint32(std::min<long long>(limit, roundHalfEven(error * factor)));
    sample = std::max<qint32>(newSample, newError > 0 ? 1 : 0);
    error = newError;
}

} // namespace typing_data
