#pragma once
// The program's random generator. One seeded implementation serves both the
// programs (seeded from the clock) and the tests (seeded with a fixed value).
#include <QtGlobal>
#include <random>

namespace platform {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Reseeds from the clock.
    virtual void randomize() = 0;
    virtual void setSeed(quint32 seed) = 0;
    // A whole number 0 <= n < range; 0 when range <= 0.
    virtual int random(int range) = 0;
    // A real number 0 <= x < 1.
    virtual double randomReal() = 0;
};

class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(quint32 seed = 1) : engine_(seed) {}
    void randomize() override;
    void setSeed(quint32 seed) override { engine_.seed(seed); }
    int random(int range) override;
    double randomReal() override;

private:
    std::mt19937 engine_;
};

// Randomize() does nothing: the sequence of a seed stays reproducible even
// where the code reseeds from the clock. Tests use it, and so do the editor
// harness's --seed and the command line's "inspect pattern --seed".
class FixedSeedRandom : public SeededRandom {
public:
    explicit FixedSeedRandom(quint32 seed = 1) : SeededRandom(seed) {}
    void randomize() override {}
};

} // namespace platform
