/*
 * Holds one test that always passes, which keeps the fileobjects test target building.
 */
#include <gtest/gtest.h>
TEST(FileObjectsPlaceholder, Builds) { SUCCEED(); }
