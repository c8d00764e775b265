// Scoring a typed word against its model word: the alignment, the error
// percentage and what reaches the difficult-key statistics.
#include "analyzer/error_finder.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

#include <vector>

using analyzer::TErrorFinder;

namespace {

struct AlignCase {
    const char* model;
    const char* typed;
    int percentage;
    const char* alignedModel;   // ¤ marks a gap
    const char* alignedTyped;
};

const AlignCase kAlignCases[] = {
    {"test", "tset", 25, "test", "tset"},                // two neighbours swapped
    {"word", "Word", 12, "word", "Word"},                // half an error: 12.5 rounds to even
    {"keyboard", "kyboard", 12, "keyboard", "k¤yboard"}, // one left out: 12.5 to even
    {"word", "Wxrd", 38, "word", "Wxrd"},                // 37.5 rounds to even, upward
    {"Carpet", "carpet", 8, "Carpet", "carpet"},
    {"abc", "abc", 0, "abc", "abc"},
    {"house", "hoouse", 20, "ho¤use", "hoouse"},         // one extra typed
    {"carpet", "cxyarpet", 25, "c¤¤arpet", "cxyarpet"},  // two extra: 1.5 errors
    {"carpet", "cpet", 25, "carpet", "c¤¤pet"},          // two left out: 1.5 errors
    {"carpet", "cxrpet", 17, "carpet", "cxrpet"},        // a wrong character
    {"cat", "cats", 33, "cat¤", "cats"},                 // typed word runs on
    {"cats", "cat", 25, "cats", "cat¤"},                 // typed word stops short
    {"house", "hxuxe", 40, "house", "hxuxe"},            // at the report limit: kept
    {"abcdefg", "axcxexg", 100, "abcdefg", "axcxexg"},      // 3 of 7 (43 %) is above it
    {"abcd", "wxyz", 100, "abcd", "wxyz"},               // nothing matches
    {"ab", "ba", 100, "ab", "ba"},                       // one swap in two letters is 50 %
    {"", "abc", 100, "", "abc"},
    {"abc", "", 100, "abc", ""},
};

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.model << " typed " << c.typed; }

TEST_P(AlignTest, ScoresAndAligns)
{
    const AlignCase& c = GetParam();
    TErrorFinder finder;
    EXPECT_EQ(finder.Analyze(QString::fromUtf8(c.model), QString::fromUtf8(c.typed)), c.percentage);
    EXPECT_EQ(finder.OrigStr, QString::fromUtf8(c.alignedModel));
    EXPECT_EQ(finder.CompStr, QString::fromUtf8(c.alignedTyped));
}

INSTANTIATE_TEST_SUITE_P(Words, AlignTest, ::testing::ValuesIn(kAlignCases));

struct Verdict {
    char32_t ch;
    bool error;
    bool operator==(const Verdict& o) const { return ch == o.ch && error == o.error; }
};

void PrintTo(const Verdict& v, std::ostream* os) { *os << char(v.ch) << (v.error ? "-miss" : "-hit"); }

struct ReportCase {
    const char* model;
    const char* typed;
    std::vector<Verdict> verdicts;
};

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.model << " typed " << c.typed; }

TEST_P(ReportTest, ReportsEachAlignedPosition)
{
    const ReportCase& c = GetParam();
    std::vector<Verdict> got;
    TErrorFinder finder;
    finder.setKeyReport([&](char32_t ch, bool error) { got.push_back({ch, error}); });
    finder.Report(QString::fromUtf8(c.model), QString::fromUtf8(c.typed));
    EXPECT_EQ(got, c.verdicts);
}

INSTANTIATE_TEST_SUITE_P(
    Words, ReportTest,
    ::testing::Values(
        // swapped neighbours: both model characters missed
        ReportCase{"test", "tset", {{'t', false}, {'e', true}, {'s', true}, {'t', false}}},
        // left out: the missing model character is missed
        ReportCase{"cold", "cld", {{'c', false}, {'o', true}, {'l', false}, {'d', false}}},
        // a case slip still hits the key
        ReportCase{"word", "Word", {{'w', false}, {'o', false}, {'r', false}, {'d', false}}},
        // an extra typed character repeating the one before: the typed key bounced
        ReportCase{"house", "hoouse", {{'h', false}, {'o', false}, {'o', true}, {'u', false}, {'s', false}, {'e', false}}},
        // an extra character that repeats nothing is not held against any key
        ReportCase{"cat", "cats", {{'c', false}, {'a', false}, {'t', false}}},
        // a space in the model is never counted as missed
        ReportCase{"to be", "toxbe", {{'t', false}, {'o', false}, {'b', false}, {'e', false}}},
        // above the report limit the word is a different word: nothing is reported
        ReportCase{"abcd", "wxyz", {}}));

TEST(ErrorFinder, AlwaysFinishesAndStaysInRange)
{
    // Random short words over a tiny alphabet hit every branch of the
    // alignment, including the ones that insert gaps near the word ends.
    QRandomGenerator rng(1234);
    const QString alphabet = QStringLiteral("abAB");
    const auto word = [&] {
        QString w;
        const int n = rng.bounded(7);
        for (int i = 0; i < n; ++i)
            w += alphabet.at(rng.bounded(alphabet.size()));
        return w;
    };
    TErrorFinder finder;
    for (int k = 0; k < 20000; ++k) {
        const QString model = word();
        const QString typed = word();
        const int p = finder.Analyze(model, typed);
        ASSERT_GE(p, 0);
        ASSERT_LE(p, 100);
        ASSERT_TRUE(p <= finder.ReportLimit || p == 100) << p;
        // The aligned typed word is the typed word with gaps added.
        QString stripped = finder.CompStr;
        stripped.remove(TErrorFinder::GapMark);
        ASSERT_EQ(stripped, typed);
    }
}

} // namespace
