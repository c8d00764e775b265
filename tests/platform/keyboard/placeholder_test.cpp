/*
 * A test that always passes, keeping this directory's test target building.
 */
#include <gtest/gtest.h>
TEST(Placeholder_platform_keyboard, Builds) { SUCCEED(); }
