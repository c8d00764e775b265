#include "platform/codepage.h"

#include <gtest/gtest.h>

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
