/*
 * Passes whenever this analyzer test target compiles and links.
 */
#include <gtest/gtest.h>
TEST(Placeholder_drill_engine_analyzer, Builds) { SUCCEED(); }
