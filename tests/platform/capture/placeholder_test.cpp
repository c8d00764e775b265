#include <gtest/gtest.h>
TEST(Placeholder_platform_capture, Builds) { SUCCEED(); }
