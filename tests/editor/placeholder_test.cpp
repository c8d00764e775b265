/*
 * Keeps the editor test target building with a single test that always passes.
 */
#include <gtest/gtest.h>
TEST(Placeholder_editor, Builds) { SUCCEED(); }
