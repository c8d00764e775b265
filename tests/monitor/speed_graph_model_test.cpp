// The speed graph's value: how it follows the keystroke intervals.
#include "monitor/speed_graph_model.h"

#include <gtest/gtest.h>
#include <cmath>

using monitor::SpeedGraphModel;

namespace {

// Keys every `intervalMs`, with a refresh after each key; returns the
// largest change of one refresh.
double typeSteadily(SpeedGraphModel& model, quint32 intervalMs, int keys, quint32* tick)
{
    double largest = 0;
    for (int i = 0; i < keys; ++i) {
        *tick += intervalMs;
        model.addInterval(intervalMs, *tick);
        const double before = model.value();
        model.step(*tick);
        largest = std::max(largest, std::abs(model.value() - before));
    }
    return largest;
}

TEST(SpeedGraphModel, SteadyTypingSettlesInStepsOfAtMostSix)
{
    // 200 ms = 200/864 of 1/100000 day; 60 / (200/864) = 259.2.
    SpeedGraphModel model;
    quint32 tick = 5000;
    const double largest = typeSteadily(model, 200, 400, &tick);
    EXPECT_NEAR(model.value(), 259.2, 0.01);
    EXPECT_LE(largest, 6.0);
    EXPECT_DOUBLE_EQ(largest, 6.0);   // the climb from 0 is cut to 6 per step
}

TEST(SpeedGraphModel, EmptyRingAndZeroIntervalsGiveZeroNotInfinity)
{
    SpeedGraphModel model;
    EXPECT_EQ(model.target(100), 0.0);   // no interval yet
    model.step(100);
    EXPECT_EQ(model.value(), 0.0);

    // Keys in the same millisecond.
    quint32 tick = 100;
    typeSteadily(model, 0, 10, &tick);
    EXPECT_TRUE(std::isfinite(model.value()));
    EXPECT_EQ(model.target(tick), 0.0);
    EXPECT_EQ(model.value(), 0.0);
}

TEST(SpeedGraphModel, AveragesOnlyTheIntervalsStored)
{
    // One interval of 432 ms (0.5 unit) with five empty slots: the target is
    // 60 / 0.5 = 120, not 60 / (0.5 / 6).
    SpeedGraphModel model;
    model.addInterval(432, 1000);
    EXPECT_DOUBLE_EQ(model.target(1000), 120.0);
    // A zero among positive intervals lowers the average but stays finite:
    // (0.5 + 0) / 2 = 0.25 -> 240.
    model.addInterval(0, 1000);
    EXPECT_DOUBLE_EQ(model.target(1000), 240.0);
}

TEST(SpeedGraphModel, StoppedTypingFallsToZeroAndValueStaysInRange)
{
    SpeedGraphModel model;
    quint32 tick = 0;
    typeSteadily(model, 200, 200, &tick);
    // Twice the average is 400 ms: at 401 ms after the last key the target is 0.
    EXPECT_GT(model.target(tick + 399), 0.0);
    EXPECT_EQ(model.target(tick + 401), 0.0);
    for (int i = 0; i < 200; ++i)
        model.step(tick + 1000);
    EXPECT_NEAR(model.value(), 0.0, 1e-9);
    EXPECT_GE(model.value(), 0.0);

    // Intervals of 1 ms would ask for 51840: the value stops at 1000.
    typeSteadily(model, 1, 2000, &tick);
    EXPECT_NEAR(model.value(), 1000.0, 1e-9);
    EXPECT_LE(model.value(), 1000.0);
}

} // namespace
