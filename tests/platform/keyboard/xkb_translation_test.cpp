// Translations on real xkb-data keymaps: characters, dead keys, control
// combinations, Caps Lock and virtual-key codes.
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/virtual_keys.h"
#include "platform/keyboard/xkb_layout_service.h"

#include <gtest/gtest.h>

using platform::KeyState;
using platform::KeyTranslation;
using platform::XkbLayoutService;

namespace {

// Every test goes through this one service, built on the first call with a NoDisplayProbe; each
// call below passes its layout name to translateIn explicitly.
XkbLayoutService& service()
{
    // One service for all cases keeps the compiled keymaps between them.
    static XkbLayoutService s(std::make_unique<platform::NoDisplayProbe>());
    return s;
}

// Sets only the four modifier flags and leaves every other KeyState field at its default. For
// example, with(true, false, false, true) is Shift with Caps Lock on. The table's numeric-pad row
// expecting "1" needs that default to have Num Lock on, since the test at the end turns it off to
// get End.
KeyState with(bool shift, bool altGr = false, bool ctrl = false, bool caps = false)
{
    KeyState s;
    s.shift = shift;
    s.altGr = altGr;
    s.ctrl = ctrl;
    s.capsLock = caps;
    return s;
}

// One table row: the layout name, the scan code, the modifier state, the expected text as a UTF-16
// literal, whether the key is dead, and a label printed on failure. For a dead key the expected
// text is the accent itself, as in the de 0x29 row expecting "^" with dead set.
struct CharCase {
    const char* layout;
    int scan;
    KeyState state;
    const char16_t* text;   // expected text
    bool dead;
    const char* what;
};

class CharacterTable : public ::testing::TestWithParam<CharCase> {};

// Each row also requires control to be false, even for backspace, return or escape, whose text is
// a control character.
TEST_P(CharacterTable, TypesTheLayoutsCharacter)
{
    const CharCase& c = GetParam();
    const KeyTranslation t = service().translateIn(QString::fromLatin1(c.layout), c.scan, c.state);
    EXPECT_EQ(t.text, QString::fromUtf16(c.text)) << c.what;
    EXPECT_EQ(t.dead, c.dead) << c.what;
    EXPECT_FALSE(t.control) << c.what;
}

// The same scan code gives different characters per keymap: 0x10 gives "@" with AltGr on de, "a"
// on fr and "й" on ru. The Caps Lock rows show Caps and Shift cancelling on letters ("A", then "a"
// with both). Digits and the fr 0x03 key keep their unshifted text.
INSTANTIATE_TEST_SUITE_P(
    RealKeymaps, CharacterTable,
    ::testing::Values(
        CharCase{"de", 0x10, with(false, true), u"@", false, "de AltGr+Q"},
        CharCase{"de", 0x15, with(false), u"z", false, "de QWERTZ z"},
        CharCase{"de", 0x2C, with(true), u"Y", false, "de Shift+y"},
        CharCase{"de", 0x1A, with(false), u"ü", false, "de u-umlaut"},
        CharCase{"de", 0x0C, with(false), u"ß", false, "de sharp s"},
        CharCase{"de", 0x29, with(false), u"^", true, "de circumflex is dead"},
        CharCase{"de", 0x0D, with(false), u"´", true, "de acute is dead"},
        CharCase{"de(nodeadkeys)", 0x29, with(false), u"^", false, "variant without dead keys"},
        CharCase{"us", 0x02, with(true), u"!", false, "us Shift+1"},
        CharCase{"us", 0x28, with(true), u"\"", false, "us Shift+quote"},
        CharCase{"us", 0x39, with(false), u" ", false, "space"},
        CharCase{"us", 0x0E, with(false), u"\b", false, "backspace types 8"},
        CharCase{"us", 0x1C, with(false), u"\r", false, "return types 13"},
        CharCase{"us", 0x0F, with(true), u"\t", false, "shift+tab still types a tab"},
        CharCase{"us", 0x01, with(false), u"\x1b", false, "escape types 27"},
        CharCase{"us", 0x4F, with(false), u"1", false, "numeric pad with Num Lock"},
        CharCase{"de", 0x53, with(false), u",", false, "German numeric-pad decimal comma"},
        CharCase{"fr", 0x10, with(false), u"a", false, "fr AZERTY a"},
        CharCase{"fr", 0x02, with(false), u"&", false, "fr top row unshifted"},
        CharCase{"fr", 0x02, with(true), u"1", false, "fr top row shifted digit"},
        CharCase{"fr", 0x1A, with(false), u"^", true, "fr circumflex is dead"},
        CharCase{"fr", 0x1A, with(true), u"¨", true, "fr diaeresis is dead"},
        CharCase{"us(intl)", 0x28, with(false), u"´", true, "us(intl) apostrophe is a dead acute"},
        CharCase{"ru", 0x10, with(false), u"й", false, "Cyrillic"},
        CharCase{"cz", 0x0D, with(true), u"ˇ", true, "cz caron"},
        CharCase{"us", 0x1E, with(false, false, false, true), u"A", false, "Caps on, no Shift: capital"},
        CharCase{"us", 0x1E, with(true, false, false, true), u"a", false, "Caps on with Shift: small"},
        CharCase{"us", 0x1E, with(false), u"a", false, "Caps off, no Shift: small"},
        CharCase{"us", 0x02, with(false, false, false, true), u"1", false, "Caps leaves digits alone"},
        CharCase{"de", 0x27, with(false, false, false, true), u"Ö", false, "Caps on German umlaut"},
        CharCase{"fr", 0x03, with(false, false, false, true), u"é", false, "Caps leaves the fr e-acute key"}));

// Ctrl on a letter gives no text and sets control, yet the virtual key still names the letter,
// here 'C' for scan 0x2E.
TEST(XkbTranslation, CtrlLetterIsAControlCombinationWithoutCharacter)
{
    const KeyTranslation t = service().translateIn(QStringLiteral("us"), 0x2E, with(false, false, true));
    EXPECT_TRUE(t.text.isEmpty());
    EXPECT_TRUE(t.control);
    EXPECT_FALSE(t.dead);
    EXPECT_EQ(t.virtualKey, 'C');
}

// Only altGr is set here. On the us keymap scan 0x10 has no AltGr character, so the result is a
// control combination with empty text.
TEST(XkbTranslation, CtrlAltOnAKeyWithoutAltGrCharacterTypesNothing)
{
    const KeyTranslation t = service().translateIn(QStringLiteral("us"), 0x10, with(false, true));
    EXPECT_TRUE(t.text.isEmpty());
    EXPECT_TRUE(t.control);
}

// Shift, Ctrl, Caps Lock, a function key and an arrow key under a default KeyState all type
// nothing. Each must still report a nonzero virtual key, unlike the unknown keys in the next test.
TEST(XkbTranslation, ModifierAndFunctionKeysTypeNothing)
{
    for (int scan : {0x2A, 0x1D, 0x3A, 0x3B, 0xE048}) {
        const KeyTranslation t = service().translateIn(QStringLiteral("de"), scan, KeyState{});
        EXPECT_TRUE(t.text.isEmpty()) << scan;
        EXPECT_NE(t.virtualKey, 0) << scan;
    }
}

// A zero virtual key means nothing was translated. A zero, unmapped or negative scan code, an
// unknown layout and a layout name shaped like a relative path all give it. canCompile rejects a
// real layout with an unknown variant.
TEST(XkbTranslation, UnknownKeysAndLayoutsGiveNothing)
{
    EXPECT_EQ(service().translateIn(QStringLiteral("us"), 0, KeyState{}).virtualKey, 0);
    EXPECT_EQ(service().translateIn(QStringLiteral("us"), 0xE0FF, KeyState{}).virtualKey, 0);
    EXPECT_EQ(service().translateIn(QStringLiteral("us"), -5, KeyState{}).virtualKey, 0);
    EXPECT_EQ(service().translateIn(QStringLiteral("nosuchlayout"), 0x10, KeyState{}).virtualKey, 0);
    EXPECT_EQ(service().translateIn(QStringLiteral("../../etc"), 0x10, KeyState{}).virtualKey, 0);
    EXPECT_FALSE(service().canCompile(QStringLiteral("de(nosuchvariant)")));
}

struct VkCase {
    const char* layout;
    int scan;
    int vk;
};

class VirtualKeyTable : public ::testing::TestWithParam<VkCase> {};

// Each row is translated with a default KeyState; the failure message prints the scan code in hex
// to match the table.
TEST_P(VirtualKeyTable, MatchesTheWindowsCode)
{
    const VkCase& c = GetParam();
    EXPECT_EQ(service().translateIn(QString::fromLatin1(c.layout), c.scan, KeyState{}).virtualKey, c.vk)
        << c.layout << " scan 0x" << std::hex << c.scan;
}

namespace vk = platform::vk;
// Letters follow the layout: de 0x15 is 'Z' and fr 0x10 is 'A', while ru 0x10 gives 'Q'. vk::F1 +
// 11 and vk::Numpad0 + 1 expect those codes to run consecutively. 0x53 is vk::Decimal on de even
// though de types "," there, and 0x1C and 0xE01C both give vk::Return.
INSTANTIATE_TEST_SUITE_P(
    RealKeymaps, VirtualKeyTable,
    ::testing::Values(VkCase{"us", 0x10, 'Q'}, VkCase{"de", 0x15, 'Z'}, VkCase{"de", 0x2C, 'Y'},
                      VkCase{"fr", 0x10, 'A'}, VkCase{"fr", 0x27, 'M'}, VkCase{"fr", 0x02, '1'},
                      VkCase{"ru", 0x10, 'Q'}, VkCase{"us", 0x0B, '0'}, VkCase{"de", 0x1B, vk::OemPlus},
                      VkCase{"de", 0x35, vk::OemMinus}, VkCase{"fr", 0x32, vk::OemComma},
                      VkCase{"us", 0x27, vk::Oem1}, VkCase{"us", 0x56, vk::Oem102},
                      VkCase{"us", 0x1C, vk::Return}, VkCase{"us", 0x0E, vk::Back}, VkCase{"us", 0x0F, vk::Tab},
                      VkCase{"us", 0x39, vk::Space}, VkCase{"us", 0x01, vk::Escape},
                      VkCase{"us", 0x3A, vk::Capital}, VkCase{"us", 0x2A, vk::LShift},
                      VkCase{"us", 0x36, vk::RShift}, VkCase{"us", 0x1D, vk::LControl},
                      VkCase{"us", 0x38, vk::LMenu}, VkCase{"de", 0xE038, vk::RMenu},
                      VkCase{"us", 0x3B, vk::F1}, VkCase{"us", 0x58, vk::F1 + 11},
                      VkCase{"us", 0xE048, vk::Up}, VkCase{"us", 0xE04B, vk::Left},
                      VkCase{"us", 0xE04D, vk::Right}, VkCase{"us", 0xE050, vk::Down},
                      VkCase{"us", 0xE053, vk::Delete}, VkCase{"us", 0x4F, vk::Numpad0 + 1},
                      VkCase{"us", 0x53, vk::Decimal}, VkCase{"de", 0x53, vk::Decimal},
                      VkCase{"us", 0x4E, vk::Add}, VkCase{"us", 0xE01C, vk::Return}));

// With Num Lock off, the scan 0x4F that types "1" in the table becomes vk::End with no text;
// numLock is the only field changed from the default state.
TEST(XkbTranslation, NumLockOffTurnsTheNumericPadIntoNavigation)
{
    KeyState s;
    s.numLock = false;
    const KeyTranslation t = service().translateIn(QStringLiteral("us"), 0x4F, s);
    EXPECT_EQ(t.virtualKey, platform::vk::End);
    EXPECT_TRUE(t.text.isEmpty());
}

} // namespace
