// The test double that other parts use in place of the real keymaps.
#include "support/platform/keyboard/fake_layout_service.h"

#include <gtest/gtest.h>

using platform::FakeLayoutService;
using platform::KeyState;
using platform::KeyTranslation;

TEST(FakeLayoutService, AnswersFromItsTableWithCapsAndCtrlRules)
{
    FakeLayoutService fake;
    // Caps Lock selects the second text ("Z"), and Caps with Shift returns to the first.
    fake.setKey(QStringLiteral("de"), 0x15, 'Z', QStringLiteral("z"), QStringLiteral("Z"));
    // The brace fields are virtual key, text, dead, control. The entry with false, true is the one
    // charOfScanCode reads for level 2.
    fake.setKey(QStringLiteral("de"), 0x10, false, true, KeyTranslation{'Q', QStringLiteral("@"), false, false});
    fake.setKey(QStringLiteral("de"), 0x29, false, false, KeyTranslation{0xDC, QStringLiteral("^"), true, false});
    fake.setActiveLayoutName(QStringLiteral("de"));

    EXPECT_EQ(fake.translate(0x15, {}).text, QStringLiteral("z"));
    EXPECT_EQ(fake.translate(0x15, {}).virtualKey, 'Z');
    KeyState caps;
    caps.capsLock = true;
    EXPECT_EQ(fake.translate(0x15, caps).text, QStringLiteral("Z"));
    caps.shift = true;
    EXPECT_EQ(fake.translate(0x15, caps).text, QStringLiteral("z"));
    KeyState ctrl;
    ctrl.ctrl = true;
    // With Ctrl the fake gives no text and sets control instead.
    EXPECT_TRUE(fake.translate(0x15, ctrl).text.isEmpty());
    EXPECT_TRUE(fake.translate(0x15, ctrl).control);
    EXPECT_EQ(fake.charOfScanCode(0x10, 2), QStringLiteral("@"));
    EXPECT_TRUE(fake.translate(0x29, {}).dead);
    // The identifier is derived from the active name "de" through the layout table.
    EXPECT_EQ(fake.activeLayoutId(), QStringLiteral("00000407"));
    EXPECT_EQ(fake.scanCodeForVirtualKey('Z'), 0x15);
    // Keys it was not told about type nothing.
    EXPECT_EQ(fake.translate(0x16, {}).virtualKey, 0);
    // Entries belong to one layout, so the same scan code in "us" types nothing.
    EXPECT_TRUE(fake.translateIn(QStringLiteral("us"), 0x15, {}).text.isEmpty());
}

TEST(FakeLayoutService, ActivationAndInstalledLayouts)
{
    FakeLayoutService fake;
    // Before setInstalledLayouts is called, "fi" can be activated.
    EXPECT_TRUE(fake.activateLayout(QStringLiteral("0000040b")));
    EXPECT_EQ(fake.activeLayoutName(), QStringLiteral("fi"));
    fake.setInstalledLayouts({{QStringLiteral("us"), QStringLiteral("00000409")}});
    // After the list is narrowed to "us", "de" is refused and the active layout stays.
    EXPECT_FALSE(fake.activateLayout(QStringLiteral("00000407")));
    EXPECT_EQ(fake.activeLayoutName(), QStringLiteral("fi"));
    EXPECT_FALSE(fake.layoutInstalled(0x0407));
    EXPECT_TRUE(fake.layoutInstalled(0x0409));
    fake.setCapsLock(true);
    EXPECT_TRUE(fake.capsLockOn());
}

TEST(KeyboardLayouts, ScopedReplacementIsRestored)
{
    FakeLayoutService outer;
    FakeLayoutService inner;
    // Replacements nest. Leaving b's scope restores the service a installed, not the default.
    platform::ScopedKeyboardLayouts a(&outer);
    {
        platform::ScopedKeyboardLayouts b(&inner);
        EXPECT_EQ(&platform::keyboardLayouts(), &inner);
    }
    EXPECT_EQ(&platform::keyboardLayouts(), &outer);
}
