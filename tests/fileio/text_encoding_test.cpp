// Encoding sniffing: byte-order marks, strict UTF-8 and the 4096-byte window.
#include "fileio/text_encoding.h"

#include "file_test_fixture.h"

#include <gtest/gtest.h>

using namespace fileio;

namespace {

struct Utf8Case {
    QByteArray bytes;
    bool valid;
    bool validWhenCut;
};

class StrictUtf8Test : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(StrictUtf8Test, AcceptsOnlyWellFormedUtf8)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(isStrictUtf8(c.bytes, false), c.valid) << c.bytes.toHex().constData();
    EXPECT_EQ(isStrictUtf8(c.bytes, true), c.validWhenCut) << c.bytes.toHex().constData();
}

INSTANTIATE_TEST_SUITE_P(Cases, StrictUtf8Test,
                         ::testing::Values(Utf8Case{"plain ascii", true, true},
                                           Utf8Case{"caf\xC3\xA9", true, true},
                                           Utf8Case{"\xE2\x82\xAC", true, true},                 // euro sign
                                           Utf8Case{"\xF0\x9F\x98\x80", true, true},             // outside the BMP
                                           Utf8Case{"caf\xE9", false, true},                     // Latin-1 e-acute at the end looks cut
                                           Utf8Case{"caf\xE9!", false, false},                   // ... but not in the middle
                                           Utf8Case{"ab\xC3", false, true},                      // cut two-byte sequence
                                           Utf8Case{"ab\xF0\x9F\x98", false, true},              // cut four-byte sequence
                                           Utf8Case{"\xC0\xAF", false, false},                   // overlong
                                           Utf8Case{"\xED\xA0\x80", false, false},               // surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", false, false},           // above U+10FFFF
                                           Utf8Case{"\x80", false, false},                       // lone continuation
                                           Utf8Case{"\xFF", false, false}));

struct SniffCase {
    const char* name;
    QByteArray window;
    bool wholeFile;
    TextEncoding expected;
};

class SniffTest : public ::testing::TestWithParam<SniffCase> {};

TEST_P(SniffTest, ChoosesTheEncodingOfTheFirstBytes)
{
    const SniffCase& c = GetParam();
    EXPECT_EQ(sniffEncoding(c.window, c.wholeFile), c.expected) << c.name;
}

QByteArray cutAfter4095Ascii() { return QByteArray(4095, 'a') + '\xC3'; }

INSTANTIATE_TEST_SUITE_P(
    Cases, SniffTest,
    ::testing::Values(SniffCase{"ascii only is UTF-8", "$version=1\r\nabc", true, TextEncoding::Utf8},
                      SniffCase{"invalid UTF-8 is the code page", "caf\xE9 au lait", true, TextEncoding::SystemCodePage},
                      SniffCase{"UTF-8 mark", "\xEF\xBB\xBF" "abc\xE9!", true, TextEncoding::Utf8},
                      SniffCase{"UTF-16 LE mark", QByteArray("\xFF\xFE" "a\0", 4), true, TextEncoding::Utf16LE},
                      SniffCase{"UTF-16 BE mark", QByteArray("\xFE\xFF\0a", 4), true, TextEncoding::Utf16BE},
                      SniffCase{"sequence cut by the window stays UTF-8", cutAfter4095Ascii(), false, TextEncoding::Utf8},
                      SniffCase{"incomplete sequence at the end of the file", cutAfter4095Ascii(), true,
                                TextEncoding::SystemCodePage}));

using TextEncodingTest = FileObjectsTest;

TEST_F(TextEncodingTest, RoundTripsEveryEncoding)
{
    const QString text = QStringLiteral("Käse € \U0001F600");
    for (TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16LE, TextEncoding::Utf16BE})
        EXPECT_EQ(decodeText(e, encodeText(e, text)), text) << encodingName(e).toStdString();
    EXPECT_EQ(encodeText(TextEncoding::SystemCodePage, QStringLiteral("é€")), QByteArray("\xE9\x80"));
    EXPECT_EQ(encodingName(TextEncoding::SystemCodePage), QStringLiteral("windows-1252"));
}

TEST_F(TextEncodingTest, Utf8LinesDecodeAlikeWithAndWithoutNonAsciiBytes)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"EVENT=KEY2;2;FILE:a.txt", QStringLiteral("EVENT=KEY2;2;FILE:a.txt")},
        {QByteArray("tab\tand\x7F", 8), QStringLiteral("tab\tand\u007F")},
        {"caf\xC3\xA9", QStringLiteral("caf\u00E9")},
        {"bad \xFF byte", QStringLiteral("bad \uFFFD byte")},
        {"", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(decodeText(TextEncoding::Utf8, c.bytes), c.text) << c.bytes.toStdString();
}

} // namespace
