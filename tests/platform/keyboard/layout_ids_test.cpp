// The table between XKB layout names and Windows layout identifiers.
#include "platform/keyboard/layout_ids.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"

#include <QSet>
#include <gtest/gtest.h>

namespace ids = platform::layout_ids;

TEST(LayoutIds, EveryEntryRoundTripsAndIsUnique)
{
    QSet<QString> names;
    QSet<QString> idsSeen;
    // Each name and each identifier must appear once, map to the other, and have an identifier of
    // eight upper-case characters. Otherwise the reverse lookup could give a different entry.
    for (const platform::LayoutEntry& e : ids::table()) {
        EXPECT_EQ(ids::windowsIdForName(e.name), e.windowsId) << e.name.toStdString();
        EXPECT_EQ(ids::nameForWindowsId(e.windowsId), e.name) << e.windowsId.toStdString();
        EXPECT_EQ(e.windowsId.size(), 8);
        EXPECT_EQ(e.windowsId, e.windowsId.toUpper());
        EXPECT_FALSE(names.contains(e.name)) << e.name.toStdString();
        EXPECT_FALSE(idsSeen.contains(e.windowsId)) << e.windowsId.toStdString();
        names.insert(e.name);
        idsSeen.insert(e.windowsId);
    }
}

TEST(LayoutIds, EveryEntryHasAKeymapInXkbData)
{
    platform::XkbLayoutService service(std::make_unique<platform::NoDisplayProbe>());
    // Each table name must compile to a keymap from the installed XKB data.
    for (const platform::LayoutEntry& e : ids::table())
        EXPECT_TRUE(service.canCompile(e.name)) << e.name.toStdString();
}

TEST(LayoutIds, KnownIdentifiers)
{
    // Expected identifiers for the common layouts, all upper case.
    const struct { const char* name; const char* id; } cases[] = {
        {"us", "00000409"}, {"de", "00000407"}, {"fr", "0000040C"}, {"fi", "0000040B"}, {"se", "0000041D"},
        {"no", "00000414"}, {"dk", "00000406"}, {"es", "0000040A"}, {"it", "00000410"}, {"pt", "00000816"},
        {"nl", "00000413"}, {"ch", "00000807"}, {"ru", "00000419"}, {"pl", "00000415"}, {"cz", "00000405"},
        {"gb", "00000809"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids::windowsIdForName(QString::fromLatin1(c.name)), QString::fromLatin1(c.id)) << c.name;
}

TEST(LayoutIds, NamesAreMatchedLooselyAndUnknownOnesGiveNothing)
{
    // Names are trimmed and matched without regard to case. A variant in parentheses uses its base
    // layout's identifier unless it has its own entry, like "us(intl)" with 00020409. The colon
    // form is not read as a variant.
    EXPECT_EQ(ids::windowsIdForName(QStringLiteral(" DE ")), QStringLiteral("00000407"));
    EXPECT_EQ(ids::windowsIdForName(QStringLiteral("de(nodeadkeys)")), QStringLiteral("00000407"));
    EXPECT_EQ(ids::windowsIdForName(QStringLiteral("us(intl)")), QStringLiteral("00020409"));
    EXPECT_EQ(ids::nameForWindowsId(QStringLiteral("0000040c")), QStringLiteral("fr"));
    EXPECT_TRUE(ids::windowsIdForName(QStringLiteral("xx")).isEmpty());
    EXPECT_TRUE(ids::windowsIdForName(QStringLiteral("de:nodeadkeys")).isEmpty());
    EXPECT_TRUE(ids::windowsIdForName(QString()).isEmpty());
    EXPECT_TRUE(ids::nameForWindowsId(QStringLiteral("12345678")).isEmpty());
}

TEST(LayoutIds, LanguageIsTheLow16Bits)
{
    // The identifier must be exactly eight hex digits, and the language is the low 16 bits:
    // "0001040B" gives 0x040B. "+000040B" (a sign), "40B" (too short) and a "G" each give -1.
    EXPECT_EQ(ids::languageOf(QStringLiteral("0001040B")), 0x040B);
    EXPECT_EQ(ids::languageOf(QStringLiteral("+000040B")), -1);
    EXPECT_EQ(ids::languageOf(QStringLiteral("40B")), -1);
    EXPECT_EQ(ids::languageOf(QStringLiteral("0000040G")), -1);
    EXPECT_EQ(ids::nameForLanguage(0x0409), QStringLiteral("us"));
    // A language number with no entry gives an empty name.
    EXPECT_TRUE(ids::nameForLanguage(0x0999).isEmpty());
}
