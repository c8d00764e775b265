/*
 * A single test that passes at once, so the monitor test target has something to build and run.
 */
#include <gtest/gtest.h>
TEST(Placeholder_monitor, Builds) { SUCCEED(); }
