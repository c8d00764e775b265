/*
 * Checks only that the settings test target compiles and runs.
 */
#include <gtest/gtest.h>
TEST(Placeholder_settings, Builds) { SUCCEED(); }
