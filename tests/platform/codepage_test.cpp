#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <vector>

using platform::CodePage;

TEST(CodePage, EveryByteRoundTripsInEachPage)
{
    for (const char* name : {"windows-1252", "windows-1250", "windows-1251"}) {
        auto page = CodePage::byName(QString::fromLatin1(name));
        ASSERT_TRUE(page) << name;
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(static_cast<char>(i));
        EXPECT_EQ(page->encode(page->decode(all)), all) << name;
    }
}

TEST(CodePage, Windows1252KnowsEuroAndAccents)
{
    auto page = CodePage::byName(QStringLiteral("cp1252"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->encode(QString::fromUtf8("é€")), QByteArray("\xE9\x80"));
    EXPECT_EQ(page->decode("\x80\x9F"), QString::fromUtf8("€Ÿ"));
}

TEST(CodePage, CharactersOutsideThePageBecomeOneQuestionMarkEach)
{
    auto page = CodePage::byName(QStringLiteral("windows-1252"));
    ASSERT_TRUE(page);
    // "ő" is not in 1252; a surrogate pair (U+1F600) is one character.
    EXPECT_EQ(page->encode(QString::fromUtf8("aő😀b")), QByteArray("a??b"));
    EXPECT_FALSE(page->canEncode(QChar(0x0151)));
}

TEST(CodePage, UnknownOrMultiBytePagesAreRefused)
{
    EXPECT_FALSE(CodePage::byName(QStringLiteral("no-such-page")));
    EXPECT_FALSE(CodePage::byName(QStringLiteral("utf-8")));
}

TEST(CodePage, ByteForEveryCodeUnitIsTheFirstByteThatDecodesToIt)
{
    // Worked out from the decoding table alone: the first byte that decodes
    // to a code unit, or -1. The pages differ in which Latin-1 characters
    // they hold, and the fast path covers exactly U+0000..U+00FF.
    for (const char* name : {"windows-1252", "windows-1250", "windows-1251"}) {
        auto page = CodePage::byName(QString::fromLatin1(name));
        ASSERT_TRUE(page) << name;
        std::vector<int> expected(0x10000, -1);
        for (int b = 255; b >= 0; --b)
            expected[page->decodeByte(static_cast<unsigned char>(b)).unicode()] = b;
        int mismatches = 0;
        for (int u = 0; u < 0x10000; ++u)
            if (page->byteFor(QChar(char16_t(u))) != expected[u]
                || page->canEncode(QChar(char16_t(u))) != (expected[u] >= 0))
                ++mismatches;
        EXPECT_EQ(mismatches, 0) << name;
    }
}

TEST(CodePage, EncodeKeepsItsShapeAtTheEdges)
{
    auto page = CodePage::byName(QStringLiteral("windows-1251"));
    ASSERT_TRUE(page);
    struct Case {
        QString text;
        QByteArray bytes;
    };
    const Case cases[] = {
        {QString(), QByteArray()},
        {QString::fromUtf8("Жé"), QByteArray("\xC6?")},      // é is not in 1251
        {QString(QChar(0xD83D)), QByteArray("?")},           // a high surrogate alone at the end
        {QString(QChar(0xDE00)) + u'a', QByteArray("?a")},   // a low surrogate alone
        {QString::fromUtf8("😀😀x"), QByteArray("??x")},
    };
    for (const Case& c : cases) {
        const QByteArray out = page->encode(c.text);
        EXPECT_EQ(out, c.bytes) << c.text.toStdString();
        EXPECT_EQ(out.size(), c.bytes.size()) << c.text.toStdString();
    }
}
