/*
 * A single test that always succeeds, so the typing_data test target builds and runs.
 */
#include <gtest/gtest.h>
TEST(Placeholder_typing_data, Builds) { SUCCEED(); }
