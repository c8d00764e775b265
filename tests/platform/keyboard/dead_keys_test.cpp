// Composing a dead key's accent with the following character.
#include "platform/keyboard/dead_keys.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"

#include <gtest/gtest.h>

namespace dk = platform::dead_keys;

// Each field points to a NUL-terminated UTF-16 literal, turned into QString with fromUtf16.
struct ComposeCase {
    const char16_t* accent;
    const char16_t* next;
    const char16_t* expected;
};

class ComposeTable : public ::testing::TestWithParam<ComposeCase> {};

TEST_P(ComposeTable, CombinesOrKeepsBoth)
{
    const ComposeCase& c = GetParam();
    EXPECT_EQ(dk::compose(QString::fromUtf16(c.accent), QString::fromUtf16(c.next)), QString::fromUtf16(c.expected));
}

// Accents combine with upper- and lower-case letters, and the ring gives both "å" and "ů". A space
// gives the accent alone, and so does an empty next character. A pair with no combined letter, or
// a first character that is not an accent, gives both characters unchanged.
INSTANTIATE_TEST_SUITE_P(
    Accents, ComposeTable,
    ::testing::Values(ComposeCase{u"^", u"e", u"ê"}, ComposeCase{u"^", u"A", u"Â"}, ComposeCase{u"´", u"e", u"é"},
                      ComposeCase{u"`", u"a", u"à"}, ComposeCase{u"¨", u"u", u"ü"}, ComposeCase{u"~", u"n", u"ñ"},
                      ComposeCase{u"¸", u"c", u"ç"}, ComposeCase{u"ˇ", u"s", u"š"}, ComposeCase{u"°", u"a", u"å"},
                      ComposeCase{u"°", u"u", u"ů"},
                      ComposeCase{u"^", u" ", u"^"},        // space gives the accent itself
                      ComposeCase{u"^", u"x", u"^x"},       // no such letter: both characters
                      ComposeCase{u"^", u"^", u"^^"},
                      ComposeCase{u"^", u"1", u"^1"},
                      ComposeCase{u"´", u"", u"´"},
                      ComposeCase{u"?", u"e", u"?e"}));     // not an accent

// This checks the table against the real "fr" keymap. Scan 0x1A is the dead circumflex and 0x12
// the plain letter e.
TEST(DeadKeys, FrenchCircumflexThenEOnTheRealKeymap)
{
    platform::XkbLayoutService service(std::make_unique<platform::NoDisplayProbe>());
    // translateIn works in the named layout without activating it.
    const platform::KeyTranslation accent = service.translateIn(QStringLiteral("fr"), 0x1A, {});
    ASSERT_TRUE(accent.dead);
    const platform::KeyTranslation letter = service.translateIn(QStringLiteral("fr"), 0x12, {});
    ASSERT_FALSE(letter.dead);
    EXPECT_EQ(dk::compose(accent.text, letter.text), QStringLiteral("ê"));
}
