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

TEST(SpeedGraphModel, MovesGatherSpeedBySixAtMostAndSettleOnTheTarget)
{
    // 200 ms = 200/864 of 1/100000 day; 60 / (200/864) = 259.2. From rest
    // the wanted move 0.2 x (259.2 - value) is held to the last move + 6
    // (6, 12, 18, 24, 30) until it falls below that: 0.2 x 169.2 = 33.84.
    SpeedGraphModel model;
    quint32 tick = 5000;
    const double expected[] = {6, 18, 36, 60, 90, 123.84};
    for (double value : expected) {
        typeSteadily(model, 200, 1, &tick);
        EXPECT_NEAR(model.value(), value, 1e-9);
    }
    // From there on each move is 0.8 of the one before, less than 6 apart:
    // the value comes to rest on the target without passing it.
    double previousMove = model.lastMove();
    for (int i = 0; i < 100; ++i) {
        typeSteadily(model, 200, 1, &tick);
        EXPECT_LE(std::abs(model.lastMove() - previousMove), 6.0 + 1e-9);
        EXPECT_LE(model.value(), 259.2 + 1e-9);
        previousMove = model.lastMove();
    }
    EXPECT_NEAR(model.value(), 259.2, 1e-6);
}

TEST(SpeedGraphModel, AStopSlowsDownGatheringSpeedTheOtherWay)
{
    SpeedGraphModel model;
    quint32 tick = 0;
    typeSteadily(model, 200, 200, &tick);
    ASSERT_NEAR(model.value(), 259.2, 1e-6);
    // Long after the last key the target is 0: the moves are -6, -12, -18.
    const double expected[] = {253.2, 241.2, 223.2};
    for (double value : expected) {
        model.step(tick + 5000);
        EXPECT_NEAR(model.value(), value, 1e-6);
    }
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
