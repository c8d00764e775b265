/*
 * Checks only that the ipc test target builds and runs.
 */
#include <gtest/gtest.h>
TEST(Placeholder_platform_ipc, Builds) { SUCCEED(); }
