// Reals, integers and comma text as settings files store them.
#include "comma_locale.h"

#include "settings/comma_text.h"
#include "settings/fixed_number_format.h"

#include <gtest/gtest.h>

#include <cstdio>

using namespace settings;

namespace {

struct RealCase {
    float value;
    const char* text;
};

class FormatReal : public ::testing::TestWithParam<RealCase> {};

// Each expected text is the float widened to double and printed with at most 15 significant
// digits. For example, 0.1f widens to 0.10000000149011612 and rounds to 0.100000001490116, while
// 0.5f prints as 0.5 with no trailing zeros.
TEST_P(FormatReal, WidensTheFloatAndWritesFifteenDigitsWithAPoint)
{
    EXPECT_EQ(formatReal(GetParam().value), QString::fromLatin1(GetParam().text));
}

// Negative zero prints with no sign. 1e20f and 1e-6f switch to an upper-case E exponent, while
// 0.0001f still prints in plain form with leading zeros.
INSTANTIATE_TEST_SUITE_P(Table, FormatReal,
                         ::testing::Values(RealCase{0.1f, "0.100000001490116"}, RealCase{0.5f, "0.5"},
                                           RealCase{0.0f, "0"}, RealCase{-0.0f, "0"}, RealCase{100.0f, "100"},
                                           RealCase{-2.25f, "-2.25"}, RealCase{123456.7f, "123456.703125"},
                                           RealCase{123456789.0f, "123456792"},
                                           RealCase{1e15f, "999999986991104"},
                                           RealCase{1e20f, "1.00000002004088E20"},
                                           RealCase{0.0001f, "0.0000999999974737875"},
                                           RealCase{1e-6f, "9.99999997475243E-7"}));

// A missing value means the text must be rejected; acceptComma says whether a comma may stand for
// the decimal point.
struct ParseCase {
    const char* text;
    bool acceptComma;
    std::optional<float> value;
};

class ParseReal : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseReal, ReadsPointDecimalsAndCommaOnlyWhenAllowed)
{
    EXPECT_EQ(parseReal(QString::fromUtf8(GetParam().text), GetParam().acceptComma), GetParam().value)
        << GetParam().text;
}

// Surrounding spaces, a plus sign, an exponent and a leading point are accepted. A comma is
// accepted only when allowed and only as the single separator, so "1,234.5" and "1,2,3" fail.
// Infinity, NaN, trailing letters and 1e39, which lies beyond the float range, give no value.
INSTANTIATE_TEST_SUITE_P(Table, ParseReal,
                         ::testing::Values(ParseCase{"0.5", false, 0.5f}, ParseCase{" -2.25 ", false, -2.25f},
                                           ParseCase{"1E3", false, 1000.0f}, ParseCase{"+7", false, 7.0f},
                                           ParseCase{".5", false, 0.5f}, ParseCase{"0,5", false, std::nullopt},
                                           ParseCase{"0,5", true, 0.5f}, ParseCase{"1,234.5", true, std::nullopt},
                                           ParseCase{"1,2,3", true, std::nullopt}, ParseCase{"", false, std::nullopt},
                                           ParseCase{"abc", false, std::nullopt}, ParseCase{"inf", false, std::nullopt},
                                           ParseCase{"nan", false, std::nullopt}, ParseCase{"1e39", false, std::nullopt},
                                           ParseCase{"12abc", false, std::nullopt}));

// 2147483648 is one past the largest 32-bit value and 9223372036854775808 one past the largest
// 64-bit value, so both are rejected. The 64-bit minimum itself is still read.
TEST(ParseInteger, AcceptsOnlyWholeDecimalNumbersThatFit)
{
    EXPECT_EQ(parseInt32(u"12"), 12);
    EXPECT_EQ(parseInt32(u"-7"), -7);
    EXPECT_EQ(parseInt32(u"+7"), 7);
    EXPECT_EQ(parseInt32(u"12abc"), std::nullopt);
    EXPECT_EQ(parseInt32(u"2147483648"), std::nullopt);
    EXPECT_EQ(parseInt32(u"+-1"), std::nullopt);
    EXPECT_EQ(parseInt32(u"-"), std::nullopt);
    EXPECT_EQ(parseInt64(u"8589934592"), 8589934592LL);
    EXPECT_EQ(parseInt64(u"-9223372036854775808"), std::numeric_limits<qint64>::min());
    EXPECT_EQ(parseInt64(u"9223372036854775808"), std::nullopt);
}

TEST(RealFormat, DoesNotDependOnTheCLibraryLocale)
{
    const auto locale = settingstest::commaLocale();
    if (!locale)
        GTEST_SKIP() << "no locale with a decimal comma is available";
    settingstest::ScopedCLocale scoped(*locale);
    ASSERT_TRUE(scoped.active());
    // The probe confirms that the C library really formats with a comma, so a locale switch that
    // silently failed cannot make the checks below pass.
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    ASSERT_STREQ(probe, "0,5") << "the C library did not switch to a comma locale";

    EXPECT_EQ(formatReal(0.5f), QStringLiteral("0.5"));
    EXPECT_EQ(formatReal(0.1f), QStringLiteral("0.100000001490116"));
    // parseReal called with the text alone rejects "0,5", so that argument defaults to not
    // accepting a comma.
    EXPECT_EQ(parseReal(u"0.5"), 0.5f);
    EXPECT_EQ(parseReal(u"0,5"), std::nullopt);
}

struct CommaWriteCase {
    QStringList items;
    const char* text;
};

class CommaTextWrite : public ::testing::TestWithParam<CommaWriteCase> {};

TEST_P(CommaTextWrite, QuotesItemsWithSpacesCommasQuotesAndControls)
{
    EXPECT_EQ(toCommaText(GetParam().items), QString::fromUtf8(GetParam().text));
    // Reading the written text back catches any quoting that the reader cannot undo.
    EXPECT_EQ(fromCommaText(toCommaText(GetParam().items)), GetParam().items) << "round trip";
}

// A lone empty item is written as two quotes because an empty text reads back as an empty list. An
// empty item between others can stay bare, as in "a,,b".
INSTANTIATE_TEST_SUITE_P(
    Table, CommaTextWrite,
    ::testing::Values(CommaWriteCase{{"a", "b"}, "a,b"},
                      CommaWriteCase{{"a", "b c", "d,e", "say \"hi\""}, "a,\"b c\",\"d,e\",\"say \"\"hi\"\"\""},
                      CommaWriteCase{{"tab\there"}, "\"tab\there\""}, CommaWriteCase{{""}, "\"\""},
                      CommaWriteCase{{"a", "", "b"}, "a,,b"}, CommaWriteCase{{}, ""}));

struct CommaReadCase {
    const char* text;
    QStringList items;
};

class CommaTextRead : public ::testing::TestWithParam<CommaReadCase> {};

TEST_P(CommaTextRead, SplitsAtCommasAndUnquotedSpaces)
{
    EXPECT_EQ(fromCommaText(QString::fromUtf8(GetParam().text)), GetParam().items) << GetParam().text;
}

// Spaces around items are dropped and a trailing comma adds an empty item. A doubled quote inside
// quotes becomes one quote, an unclosed quote runs to the end, and text right after a closing
// quote starts a new item.
INSTANTIATE_TEST_SUITE_P(Table, CommaTextRead,
                         ::testing::Values(CommaReadCase{"a b,\"c d\"", {"a", "b", "c d"}},
                                           CommaReadCase{"  a , b  ", {"a", "b"}},
                                           CommaReadCase{"a,", {"a", ""}}, CommaReadCase{"\"x\"\"y\"", {"x\"y"}},
                                           CommaReadCase{"\"open", {"open"}}, CommaReadCase{"", {}},
                                           CommaReadCase{"\"ab\"cd", {"ab", "cd"}}));

TEST(CommaTextRead, StopsAtANulInsteadOfStandingStill)
{
    // Reading ends at the NUL: the item after the comma comes out empty, and the "b" behind the
    // NUL never appears.
    const QString text = QStringLiteral("a,") + QChar(0) + QStringLiteral("b");
    EXPECT_EQ(fromCommaText(text), QStringList({"a", ""}));
}

} // namespace
