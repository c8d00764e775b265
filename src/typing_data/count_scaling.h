#pragma once
// Shrinking a sample count and its error count together so that both fit a
// stored field while their ratio (and so the difficulty index) is kept.
#include <QtGlobal>

namespace typing_data {

// The largest count a signed 16-bit field of the statistics file holds.
constexpr qint32 kMaxStoredCount = 32767;

// When either count exceeds `limit`, both are scaled down by one factor.
// The ratio is kept exactly whenever a multiple of the reduced ratio fits;
// otherwise the errors are rounded to the nearest count.
void scaleCountsToFit(qint32& sample, qint32& error, qint32 limit);

} // namespace typing_data
