/*
 * Wraps a Mersenne Twister, and each call builds a fresh distribution over the shared engine.
 */
#include "platform/random.h"

#include "platform/clock.h"
#include "platform/services.h"

namespace platform {

// The clock's tick count is mixed with random_device, so two reseeds within one tick still differ.
void SeededRandom::randomize() { engine_.seed(static_cast<quint32>(clock().tickCount()) ^ std::random_device{}()); }

int SeededRandom::random(int range)
{
    if (range <= 0)
        return 0;
    // A range of 6 gives 0 to 5, both ends included.
    return std::uniform_int_distribution<int>(0, range - 1)(engine_);
}

double SeededRandom::randomReal() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

} // namespace platform
