// Test texts: the normalisation table, and text files written with a
// byte-order mark and read by mark, UTF-8 check or code page.
#include "typing_test/test_text.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace typing_test;

namespace {

// One table row: a code point, and the ASCII text that normaliseTestText must put in its place; an
// empty replacement means the character is dropped.
struct Row {
    char32_t from;
    const char* to;
};

// Every row of the table, each character between two letters.
const Row kTable[] = {
    {0x201C, "\""}, {0x201D, "\""}, {0x2018, "'"}, {0x2019, "'"}, {0x201E, "\""}, {0x201A, "'"},
    {0x2013, "-"},  {0x2014, "--"}, {0x2015, "-"}, {0x00A0, " "}, {0x2002, " "},  {0x2003, " "},
    {0x2009, " "},  {0x2026, "..."}, {0x2022, "*"}, {0x00B7, "."}, {0x2212, "-"}, {0x00D7, "x"},
    {0x00F7, "/"},  {0xFB01, "fi"}, {0xFB02, "fl"}, {0x02BC, "'"}, {0x200E, ""},   {0x200F, ""},
    {0x200B, ""},   {0xFEFF, ""},
};

// Puts a letter on each side, so that a replacement that vanishes or runs into its neighbours
// still shows up; for a row with an empty replacement the expected string is just "ab".
QString around(const QString& middle) { return QStringLiteral("a") + middle + QStringLiteral("b"); }

} // namespace

TEST(Normalisation, EveryRowOfTheTableBecomesItsReplacement)
{
    for (const Row& row : kTable) {
        // fromUcs4 builds the string from the 32-bit code point, so one character becomes one or
        // two UTF-16 units as needed.
        const QString from = around(QString::fromUcs4(&row.from, 1));
        // When a row fails, its code point is printed in hex to show which row it was.
        EXPECT_EQ(normaliseTestText(from), around(QString::fromLatin1(row.to)))
            << "U+" << std::hex << unsigned(row.from);
    }
}

TEST(Normalisation, ASentenceAndTheCharactersNotInTheTable)
{
    const QString typed = QStringLiteral("\u201CIt\u2019s 5\u00D73\u00A0\u2212 2\u2026\u201D \u2014 \u201Eja\u201C, "
                                         "\uFB01ne\u200B \u2022 caf\u00E9 \u20AC \u00FC");
    // The accented letters and the currency sign come out unchanged, which shows that characters
    // outside the table pass through; the zero-width character after "fine" vanishes and leaves
    // only the space.
    EXPECT_EQ(normaliseTestText(typed), QStringLiteral("\"It's 5x3 - 2...\" -- \"ja\", fine * caf\u00E9 \u20AC \u00FC"));
    // A null string must give an empty string and not fail.
    EXPECT_EQ(normaliseTestText(QString()), QString());
}

TEST(TestTextFiles, AreWrittenAsUtf8WithAByteOrderMark)
{
    testsupport::TempDir dir;
    const QString path = dir.file(QStringLiteral("t.exm"));
    QString error;
    ASSERT_TRUE(writeTestText(path, QStringLiteral("Ab\u00E9"), WriteMode::NewOnly, &error)) << error.toStdString();
    // The three leading bytes are the UTF-8 byte-order mark, and the last character takes two
    // bytes in UTF-8.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xEF\xBB\xBF" "Ab\xC3\xA9"));

    // NewOnly never replaces; Replace does.
    bool exists = false;
    // The optional last argument reports that the file was already there, so a caller can tell
    // this refusal from other write failures.
    EXPECT_FALSE(writeTestText(path, QStringLiteral("other"), WriteMode::NewOnly, &error, &exists));
    EXPECT_TRUE(exists);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xEF\xBB\xBF" "Ab\xC3\xA9"));
    // Replace rewrites the whole file, mark included; it does not append.
    ASSERT_TRUE(writeTestText(path, QStringLiteral("x"), WriteMode::Replace, &error));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xEF\xBB\xBFx"));
}

TEST(TestTextFiles, AreDecodedByTheirMarkElseUtf8ElseTheCodePage)
{
    struct Case {
        const char* what;
        QByteArray bytes;
        QString text;
    };
    // The byte counts are given because these strings hold zero bytes that would otherwise end the
    // literal; the last case is not valid UTF-8, so only the code-page fallback can decode it.
    const QList<Case> cases = {
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9"), QStringLiteral("caf\u00E9")},
        {"UTF-16LE mark", QByteArray("\xFF\xFE" "c\0a\0f\0\xE9\0", 10), QStringLiteral("caf\u00E9")},
        {"UTF-16BE mark", QByteArray("\xFE\xFF\0c\0a\0f\0\xE9", 10), QStringLiteral("caf\u00E9")},
        {"UTF-32LE mark", QByteArray("\xFF\xFE\0\0" "c\0\0\0\xE9\0\0\0", 12), QStringLiteral("c\u00E9")},
        {"UTF-32BE mark", QByteArray("\0\0\xFE\xFF\0\0\0c\0\0\0\xE9", 12), QStringLiteral("c\u00E9")},
        {"UTF-8 without mark", QByteArray("caf\xC3\xA9 \xE2\x80\x94"), QStringLiteral("caf\u00E9 \u2014")},
        {"Windows-1252", QByteArray("caf\xE9 \x93q\x94"), QStringLiteral("caf\u00E9 \u201Cq\u201D")},
    };
    testsupport::TempDir dir;
    for (const Case& c : cases) {
        EXPECT_EQ(decodeTestText(c.bytes), c.text) << c.what;
        QString text;
        QString error;
        // Each round writes the same file name, so every case overwrites the last, and the result
        // must come from the bytes alone.
        ASSERT_TRUE(readTestText(dir.write(QStringLiteral("f.txt"), c.bytes), &text, &error)) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
    QString text;
    QString error;
    // A missing file must give false and a non-empty error message.
    EXPECT_FALSE(readTestText(dir.file(QStringLiteral("missing.txt")), &text, &error));
    EXPECT_FALSE(error.isEmpty());
}
