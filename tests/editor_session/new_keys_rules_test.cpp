// The rules of the "new keys" lines, as a table worked out from the lines'
// format: key "new keys" or "new keys_<base>", "=", keys.
#include "editor_session/new_keys_rules.h"

#include <gtest/gtest.h>

namespace {

using editor_session::NewKeysRules;

TEST(NewKeysRules, ScopeComparesTheWholeKeyForAnyLengthOfBase)
{
    struct Case {
        const char* line;
        const char* base;
        bool inScope;
    } const cases[] = {
        {"new keys=fj", "qwerty", true},
        {"NEW KEYS=fj", "qwerty", true},
        {"new keys_qwerty=fj", "qwerty", true},
        {"New Keys_QWERTY=fj", "qwerty", true},
        {"new keys_qwertz=fj", "qwerty", false},
        // a longer key that only begins with the base is another layout's
        {"new keys_qwertyx=fj", "qwerty", false},
        // bases of other lengths than six letters
        {"new keys_de=fj", "de", true},
        {"new keys_de=fj", "def", false},
        {"new keys_finnish=fj", "finnish", true},
        {"new keys_finnish=fj", "finnis", false},
        {"new keysfj", "qwerty", false},
        {"new keys_=fj", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewKeysRules::inScope(QString::fromUtf8(c.line), QString::fromUtf8(c.base)), c.inScope)
            << c.line << " / " << c.base;
}

TEST(NewKeysRules, LayoutIndexPrefixAndBuiltLine)
{
    const QStringList prefixes{"new keys", "new keys_qwerty", "new keys_qwertz", "new keys_azerty", "new keys_dvorak"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(NewKeysRules::prefixFor(i), prefixes[i]);
        EXPECT_EQ(NewKeysRules::layoutIndexOf(prefixes[i] + "=ab"), i);
    }
    EXPECT_EQ(NewKeysRules::prefixFor(7), "new keys");
    EXPECT_EQ(NewKeysRules::layoutIndexOf("new keys_german=ab"), -1);
    EXPECT_EQ(NewKeysRules::layoutItems().value(1), "QWERTY Keyboard");

    EXPECT_EQ(NewKeysRules::buildLine("new keys", QString::fromUtf8(" \tfj\r\n")), "new keys=fj");
    EXPECT_EQ(NewKeysRules::buildLine("new keys_qwerty", "a s"), "new keys_qwerty=a s");
    EXPECT_EQ(NewKeysRules::buildLine("new keys", " \t "), "");
    EXPECT_EQ(NewKeysRules::keysOf("new keys=a=b"), "a=b");
    EXPECT_EQ(NewKeysRules::keysOf("new keys=" + QString(120, u'x')).size(), 100);
}

TEST(NewKeysRules, ItemsFindTheirOwnLineAndAddFindsThePrefixLine)
{
    const QStringList lines{"new keys_qwertz=fj", "new keys=f", "new keys=fj", "new keys_qwerty=asdf"};
    struct Case {
        const char* item;
        int line;
    } const cases[] = {
        {"fj", 2},                           // not "f", whose keys only begin the item
        {"f", 1},
        {"fj [Inherited]", 2},
        {"asdf [qwerty layout only]", 3},
        {"asdf", -1},                        // the plain line of that name does not exist
        {"fj [qwerty layout only]", -1},     // the qwertz line is another layout's
        {"", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NewKeysRules::lineOfItem(lines, QString::fromUtf8(c.item), "qwerty"), c.line) << c.item;

    // Add: the first in-scope line whose keys begin the new keys
    EXPECT_EQ(NewKeysRules::firstPrefixLine(lines, "fjdk", "qwerty"), 1);
    EXPECT_EQ(NewKeysRules::firstPrefixLine(lines, "asdfg", "qwerty"), 3);
    EXPECT_EQ(NewKeysRules::firstPrefixLine(lines, "dk", "qwerty"), -1);
    EXPECT_TRUE(NewKeysRules::holds(lines, "NEW KEYS=FJ"));
    EXPECT_FALSE(NewKeysRules::holds(lines, "new keys=jf"));
}

} // namespace
