// The field splitter and the escaping functions that every line-oriented file
// of the system goes through.
#include "fileio/line_fields.h"

#include <gtest/gtest.h>

using namespace fileio;

namespace {

struct SplitCase {
    const char* text;
    const char* separators;
    QStringList fields;
};

class SplitTextTest : public ::testing::TestWithParam<SplitCase> {};

// Each row is checked against both overloads. The expected byte fields are the expected strings
// encoded as UTF-8, so the 8-bit splitter must cut at the same places and drop the same "%" signs
// as the QString one.
TEST_P(SplitTextTest, CutsAtSeparatorRunsAndKeepsPercentEscapedSeparators)
{
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitText(QString::fromUtf8(c.text), QString::fromUtf8(c.separators)), c.fields) << c.text;
    // The 8-bit form behaves alike.
    QList<QByteArray> expected;
    for (const QString& f : c.fields)
        expected << f.toUtf8();
    EXPECT_EQ(SplitText(QByteArray(c.text), QByteArray(c.separators)), expected) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextTest,
    ::testing::Values(SplitCase{"a,,b", "", {"a", "b"}},                    // runs count as one
                      SplitCase{",a,", "", {"a"}},                          // no empty fields at the ends
                      SplitCase{"x%;y;z", ";", {"x;y", "z"}},               // escaped separator
                      SplitCase{"x%y;z", ";", {"x%y", "z"}},                // "%" before a non-separator stays
                      SplitCase{"a%", ";", {"a%"}},                         // trailing "%" stays
                      SplitCase{"%;a", ";", {";a"}},
                      SplitCase{"a%%;b", ";", {"a%;b"}},                    // only the "%" right before goes
                      SplitCase{"p%;q%;r;s", ";", {"p;q;r", "s"}},
                      SplitCase{"", "", {}},
                      SplitCase{";;;", ";", {}},
                      SplitCase{" a b\r\nc\n", "", {"a", "b", "c"}},        // default set: space , CR LF
                      SplitCase{"a;b c", ";", {"a", "b c"}},                // space is not a separator here
                      SplitCase{"$description=Basic;course", "=;", {"$description", "Basic", "course"}},
                      SplitCase{"k=a%=b%;c", "=;", {"k", "a=b;c"}}));

// The escaping functions share one signature, so a function pointer lets a single table drive all
// three. The name only labels failure output.
struct EscapeCase {
    QString (*escape)(const QString&);
    const char* name;
    const char* text;
    const char* escaped;
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapeTest, WritesPercentBeforeTheProtectedSeparators)
{
    const EscapeCase& c = GetParam();
    EXPECT_EQ(c.escape(QString::fromUtf8(c.text)), QString::fromUtf8(c.escaped)) << c.name << ": " << c.text;
}

// On "k=a=b;c" the three functions differ. AfterKey keeps the first "=" and escapes later "=" and
// every ";". ValueEquals escapes only the later "=". Fields escapes every "=" and ";". The ";k=v"
// row shows AfterKey also escapes a ";" that comes before the key's "=".
INSTANTIATE_TEST_SUITE_P(Cases, EscapeTest,
                         ::testing::Values(EscapeCase{EscapeAfterKey, "AfterKey", "k=a=b;c", "k=a%=b%;c"},
                                           EscapeCase{EscapeValueEquals, "ValueEquals", "k=a=b;c", "k=a%=b;c"},
                                           EscapeCase{EscapeFields, "Fields", "k=a=b;c", "k%=a%=b%;c"},
                                           EscapeCase{EscapeAfterKey, "AfterKey", ";k=v", "%;k=v"},
                                           EscapeCase{EscapeAfterKey, "AfterKey", "plain", "plain"},
                                           EscapeCase{EscapeValueEquals, "ValueEquals", "no equals;here", "no equals;here"},
                                           EscapeCase{EscapeFields, "Fields", "", ""}));

// "key=" plus "a=b;c=d" becomes "key=a%=b%;c%=d" after EscapeAfterKey. Splitting at "=;" then cuts
// only at the unescaped first "=" and strips the escapes, so exactly two fields come back and the
// second equals the original value.
TEST(EscapeAndSplit, AnEscapedValueSurvivesTheSplitterWhole)
{
    const QString value = QStringLiteral("a=b;c=d");
    const QStringList fields = SplitText(EscapeAfterKey(QStringLiteral("key=") + value), QStringLiteral("=;"));
    EXPECT_EQ(fields, (QStringList{QStringLiteral("key"), value}));
}

} // namespace
