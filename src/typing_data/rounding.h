#pragma once
// Rounding used by the typing statistics: to the nearest integer, halves to
// even, so figures computed here match those the tutor stores.
#include <cmath>

namespace typing_data {

inline long long roundHalfEven(double value)
{
    const double whole = std::floor(value);
    const double diff = value - whole;
    if (diff > 0.5)
        return static_cast<long long>(whole) + 1;
    if (diff < 0.5)
        return static_cast<long long>(whole);
    const long long w = static_cast<long long>(whole);
    return (w % 2 == 0) ? w : w + 1;
}

} // namespace typing_data
