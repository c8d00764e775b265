#include "monitor/count_text.h"

#include <gtest/gtest.h>

TEST(CountText, EachGroupTakesTheFormForTheCount)
{
    const struct {
        const char* text;
        qint64 count;
        const char* expected;
    } cases[] = {
        {" {day|days}, first started on", 1, " day, first started on"},
        {" {day|days}, first started on", 0, " days, first started on"},
        {" {day|days}, first started on", 2, " days, first started on"},
        {" {day|days}, first started on", 21, " days, first started on"},
        {"{key|keys} in {word|words}", 1, "key in word"},
        {"{key|keys} in {word|words}", 3, "keys in words"},
        {" days, first started on", 1, " days, first started on"},   // a language without groups
        {"{|s}", 1, ""},
        {"a {b} c", 1, "a {b} c"},            // no bar: no group
        {"x {y|z", 2, "x {y|z"},              // not closed
        {"{ {one|many}", 2, "{ many"},        // an opening brace before a group
        {"", 5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(monitor::countText(QString::fromUtf8(c.text), c.count), QString::fromUtf8(c.expected))
            << c.text << " / " << c.count;
}
