/*
 * Defines one test in this suite that succeeds unconditionally.
 */
#include <gtest/gtest.h>
TEST(Placeholder_course_model, Builds) { SUCCEED(); }
