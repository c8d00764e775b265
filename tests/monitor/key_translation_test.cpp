// Key messages turned into characters and key kinds on real xkb-data keymaps:
// AltGr, Shift, Ctrl, Caps Lock, dead keys and the system code page.
#include "monitor/key_translation.h"
#include "platform/codepage.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/services.h"

#include <gtest/gtest.h>
#include <vector>

namespace capture = platform::capture;
using monitor::ClassifiedKey;
using monitor::KeyKind;
using monitor::KeyTranslator;

namespace {

// Every test shares this one service, built on first use; each call switches it to the requested
// layout and returns it. A translator therefore sees whichever layout was activated last, so each
// translator is created right after the layouts() call for its own layout. A layout that fails to
// activate is reported with its id, but the test goes on.
platform::XkbLayoutService& layouts(const char* windowsId)
{
    // The no-display probe keeps the service from looking at a running desktop, so only its own
    // keymaps decide the results.
    static platform::XkbLayoutService s(std::make_unique<platform::NoDisplayProbe>());
    EXPECT_TRUE(s.activateLayout(QString::fromLatin1(windowsId))) << windowsId;
    return s;
}

// The event carries a fixed time of 1234 so the tests can check that the translator passes the
// event's time through unchanged. Fields that are not set keep their defaults.
capture::KeyEvent press(int scanCode, int virtualKey, quint32 modifiers = 0)
{
    capture::KeyEvent e;
    e.scanCode = scanCode;
    e.virtualKey = virtualKey;
    e.modifiers = modifiers;
    e.time = 1234;
    return e;
}

// Dropped means translate() returns no value at all. The other three map onto KeyKind in the Table
// test.
enum class Expect { Dropped, Character, NonCharacter, Dead };

// One row of the table: a key press on a given layout, given by scan code, virtual key and
// modifier mask, with the outcome it must have.
struct TranslationCase {
    const char* what;
    const char* layout;   // Windows layout id
    int scan;
    int vk;
    quint32 modifiers;
    Expect expect;
    // This is compared only for Character rows; the others leave it at 0.
    char16_t ch;                // Character: the character
    // This is not checked for Dropped rows, since there is no key to check.
    bool countsAnalyzerKey;     // when not dropped
};

// Read the rows together. Ctrl+Alt+Q on the de layout gives the same '@' as AltGr+Q, yet
// Ctrl+Alt+A on us is a counted non-character. Ctrl+C is a non-character that does not count,
// while Alt+F and F10 vanish altogether. Caps Lock alone leaves 'a' lowercase, and with Shift
// gives 'A', so Caps Lock does not change the result in these rows. BackSpace and Return are
// characters with codes 8 and 13, whereas Tab and Escape are not.
const TranslationCase kCases[] = {
    {"us a", "00000409", 30, 'A', 0, Expect::Character, u'a', true},
    {"us Shift+a", "00000409", 30, 'A', capture::ShiftDown, Expect::Character, u'A', true},
    {"us Shift+1 is !", "00000409", 2, '1', capture::ShiftDown, Expect::Character, u'!', true},
    {"us 1: digits are no word characters", "00000409", 2, '1', 0, Expect::NonCharacter, 0, true},
    {"us Shift+= is +, no word character", "00000409", 13, 0xBB, capture::ShiftDown, Expect::NonCharacter, 0, true},
    {"de AltGr+Q is @", "00000407", 16, 'Q', capture::AltGrDown, Expect::Character, u'@', true},
    {"de Ctrl+Alt+Q is AltGr+Q", "00000407", 16, 'Q', capture::CtrlDown | capture::AltDown, Expect::Character, u'@', true},
    {"de z (QWERTZ)", "00000407", 21, 'Z', 0, Expect::Character, u'z', true},
    {"us Ctrl+C is a non-character key", "00000409", 46, 'C', capture::CtrlDown, Expect::NonCharacter, 0, false},
    {"us Alt+F is a system key", "00000409", 33, 'F', capture::AltDown, Expect::Dropped, 0, false},
    {"us Ctrl+Alt+A types nothing", "00000409", 30, 'A', capture::CtrlDown | capture::AltDown, Expect::NonCharacter, 0, true},
    {"Caps Lock alone does not make capitals", "00000409", 30, 'A', capture::CapsLockOn, Expect::Character, u'a', true},
    {"Shift with Caps Lock still makes capitals", "00000409", 30, 'A', capture::CapsLockOn | capture::ShiftDown, Expect::Character, u'A', true},
    {"Shift+Caps Lock on a digit key", "00000409", 3, '2', capture::CapsLockOn | capture::ShiftDown, Expect::Character, u'@', true},
    {"BackSpace is a character", "00000409", 14, 0x08, 0, Expect::Character, 8, true},
    {"Return is a character", "00000409", 28, 0x0D, 0, Expect::Character, 13, true},
    {"space", "00000409", 57, 0x20, 0, Expect::Character, u' ', true},
    {"Tab", "00000409", 15, 0x09, 0, Expect::NonCharacter, 0, true},
    {"Escape", "00000409", 1, 0x1B, 0, Expect::NonCharacter, 0, true},
    {"Left arrow", "00000409", 105, 0x25, 0, Expect::NonCharacter, 0, true},
    {"F10 is a system key", "00000409", 68, 0x79, 0, Expect::Dropped, 0, false},
    {"Shift alone", "00000409", 42, 0xA0, capture::ShiftDown, Expect::Dropped, 0, false},
    {"AltGr alone", "00000407", 100, 0xA5, capture::AltGrDown, Expect::Dropped, 0, false},
    {"fr unshifted top row types a letter", "0000040C", 3, '2', 0, Expect::Character, u'\u00e9', true},
    {"fr Shift+top row types a digit", "0000040C", 3, '2', capture::ShiftDown, Expect::NonCharacter, 0, true},
    {"fr accent key is dead", "0000040C", 26, 0xDB, 0, Expect::Dead, 0, true},
};

// Each row gets its own translator, so a dead key pending from one row cannot change the next.
TEST(KeyTranslation, Table)
{
    for (const TranslationCase& c : kCases) {
        KeyTranslator translator(&layouts(c.layout));
        const std::optional<ClassifiedKey> key = translator.translate(press(c.scan, c.vk, c.modifiers));
        if (c.expect == Expect::Dropped) {
            EXPECT_FALSE(key.has_value()) << c.what;
            continue;
        }
        // ASSERT stops the whole test at the first missing key, because the checks after it
        // dereference the optional.
        ASSERT_TRUE(key.has_value()) << c.what;
        const KeyKind kind = c.expect == Expect::Character ? KeyKind::Character
            : c.expect == Expect::Dead                     ? KeyKind::DeadKey
                                                           : KeyKind::NonCharacter;
        EXPECT_EQ(key->kind, kind) << c.what;
        EXPECT_EQ(key->virtualKey, c.vk) << c.what;
        EXPECT_EQ(key->time, 1234u) << c.what;
        EXPECT_EQ(key->countsAnalyzerKey, c.countsAnalyzerKey) << c.what;
        if (c.expect == Expect::Character) {
            EXPECT_EQ(key->ch, QChar(c.ch)) << c.what;
        }
    }
}

// These presses are dereferenced without a has_value() check, so each of them must produce a key.
// The check shows that being an arrow depends on the virtual key, not merely on being a
// cursor-moving key like Home.
TEST(KeyTranslation, ArrowsAndBackspaceAreRecognised)
{
    KeyTranslator translator(&layouts("00000409"));
    EXPECT_TRUE(translator.translate(press(103, 0x26))->isArrow());
    EXPECT_FALSE(translator.translate(press(102, 0x24))->isArrow());   // Home
    EXPECT_TRUE(translator.translate(press(14, 0x08))->isBackspace());
    EXPECT_FALSE(translator.translate(press(30, 'A'))->isBackspace());
}

// One press in a sequence typed on a single translator, with the kind it must yield.
struct Step {
    int scan;
    int vk;
    quint32 modifiers;
    KeyKind kind;
    char16_t ch;   // Character only
};

// A named sequence of presses whose steps are checked in order.
struct DeadKeyCase {
    const char* what;
    std::vector<Step> steps;
};

// The key after an accent key gets no character: it is a non-character key
// (it counts for the analyzer and cancels the word) whatever it would type,
// and the key after that one is translated as usual.
TEST(KeyTranslation, TheFollowerOfADeadKeyIsNoCharacter)
{
    // Every sequence runs on the layout the Table test uses for its fr rows. Take "a second accent
    // key": the second accent is only a follower (NonCharacter), not a new dead key, and the 'E'
    // after it types 'e' again. So the follower clears the pending mark rather than arming it
    // again.
    const quint32 shift = capture::ShiftDown;
    const DeadKeyCase cases[] = {
        {"^ then e", {{26, 0xDB, 0, KeyKind::DeadKey, 0}, {18, 'E', 0, KeyKind::NonCharacter, 0}}},
        {"^ then Shift+e", {{26, 0xDB, 0, KeyKind::DeadKey, 0}, {18, 'E', shift, KeyKind::NonCharacter, 0}}},
        {"^ then a blank", {{26, 0xDB, 0, KeyKind::DeadKey, 0}, {57, 0x20, 0, KeyKind::NonCharacter, 0}}},
        {"^ then x, then a normal letter",
         {{26, 0xDB, 0, KeyKind::DeadKey, 0},
          {45, 'X', 0, KeyKind::NonCharacter, 0},
          {16, 'A', 0, KeyKind::Character, u'a'}}},
        {"Shift+^ (dead diaeresis) then i",
         {{26, 0xDB, shift, KeyKind::DeadKey, 0}, {23, 'I', 0, KeyKind::NonCharacter, 0}}},
        {"a second accent key is the follower, not a new accent",
         {{26, 0xDB, 0, KeyKind::DeadKey, 0},
          {26, 0xDB, 0, KeyKind::NonCharacter, 0},
          {18, 'E', 0, KeyKind::Character, u'e'}}},
        {"BackSpace after an accent key",
         {{26, 0xDB, 0, KeyKind::DeadKey, 0}, {14, 0x08, 0, KeyKind::NonCharacter, 0}}},
    };
    // A fresh translator per case makes each sequence start with no dead key pending.
    for (const DeadKeyCase& c : cases) {
        KeyTranslator translator(&layouts("0000040C"));
        int n = 0;
        for (const Step& s : c.steps) {
            const std::optional<ClassifiedKey> key = translator.translate(press(s.scan, s.vk, s.modifiers));
            ASSERT_TRUE(key.has_value()) << c.what << ", step " << n;
            EXPECT_EQ(key->kind, s.kind) << c.what << ", step " << n;
            // Every step counts for the analyzer here, the dead key and its follower included,
            // unlike Ctrl+C in the table.
            EXPECT_TRUE(key->countsAnalyzerKey) << c.what << ", step " << n;
            EXPECT_EQ(key->virtualKey, s.vk) << c.what << ", step " << n;
            if (s.kind == KeyKind::Character) {
                EXPECT_EQ(key->ch, QChar(s.ch)) << c.what << ", step " << n;
            }
            ++n;
        }
        // Each sequence ends on a follower or a later key, so nothing may be left pending once it
        // is done.
        EXPECT_FALSE(translator.deadKeyPending()) << c.what;
    }
}

// Keys that are not reported (a modifier alone) and Ctrl or Alt
// combinations do not take the place of the follower.
TEST(KeyTranslation, ModifiersAndShortcutsLeaveADeadKeyPending)
{
    // The sequence is: accent, then Shift alone (dropped, accent still pending), then Ctrl+C (a
    // non-character, still pending), then Shift+E as the real follower (a non-character, pending
    // cleared), and finally Shift+E typed normally as 'E'.
    KeyTranslator translator(&layouts("0000040C"));
    ASSERT_EQ(translator.translate(press(26, 0xDB))->kind, KeyKind::DeadKey);
    EXPECT_FALSE(translator.translate(press(42, 0xA0, capture::ShiftDown)).has_value());
    EXPECT_TRUE(translator.deadKeyPending());
    EXPECT_EQ(translator.translate(press(46, 'C', capture::CtrlDown))->kind, KeyKind::NonCharacter);
    EXPECT_TRUE(translator.deadKeyPending());
    EXPECT_EQ(translator.translate(press(18, 'E', capture::ShiftDown))->kind, KeyKind::NonCharacter);
    EXPECT_FALSE(translator.deadKeyPending());
    // This is dereferenced directly; the has_value() checks above show that Shift+E is never
    // dropped.
    const std::optional<ClassifiedKey> next = translator.translate(press(18, 'E', capture::ShiftDown));
    EXPECT_EQ(next->kind, KeyKind::Character);
    EXPECT_EQ(next->ch, QChar(u'E'));
}

// The layout service remembers what each key gives; the pending mark is the
// translator's own, so the same key is no character right after a dead key
// and a plain letter otherwise, however often it is typed.
TEST(KeyTranslation, OnlyTheKeyRightAfterADeadKeyLosesItsCharacter)
{
    // Rounds 0, 2 and 4 type the key alone and must get 'e'. Rounds 1 and 3 press the accent first
    // and must get a non-character. One translator is kept across all rounds, so any state left
    // behind would show up in the next round.
    KeyTranslator translator(&layouts("0000040C"));
    for (int round = 0; round < 5; ++round) {
        const bool afterAccent = round % 2 == 1;
        if (afterAccent) {
            ASSERT_EQ(translator.translate(press(26, 0xDB))->kind, KeyKind::DeadKey) << round;
        }
        const std::optional<ClassifiedKey> key = translator.translate(press(18, 'E'));
        ASSERT_TRUE(key.has_value()) << round;
        EXPECT_EQ(key->kind, afterAccent ? KeyKind::NonCharacter : KeyKind::Character) << round;
        if (!afterAccent) {
            EXPECT_EQ(key->ch, QChar(u'e')) << round;
        }
    }
}

// The byte field is the expected codePageByte: -1 when the page cannot hold the character,
// otherwise the byte the page gives it.
struct CodePageCase {
    const char* what;
    const char* layout;
    int scan;
    int vk;
    const char* codePage;
    bool character;
    int byte;
};

// A character is taken through the system code page: one the page cannot
// hold is no character for the analysis (its low byte would be another letter).
TEST(KeyTranslation, CharactersGoThroughTheSystemCodePage)
{
    // Each character appears once with a page that lacks it and, for the hu and ru rows, once with
    // a page that holds it. The ü row on windows-1252 expects byte 0xE4.
    const CodePageCase cases[] = {
        {"hu o double acute in windows-1252", "0000040E", 26, 0xDB, "windows-1252", false, -1},
        {"hu o double acute in windows-1250", "0000040E", 26, 0xDB, "windows-1250", true, 0xF5},
        {"ru a in windows-1252", "00000419", 33, 'F', "windows-1252", false, -1},
        {"ru a in windows-1251", "00000419", 33, 'F', "windows-1251", true, 0xE0},
        {"de a umlaut in windows-1252", "00000407", 40, 0xDE, "windows-1252", true, 0xE4},
    };
    for (const CodePageCase& c : cases) {
        // byName returns null for a name it does not know; the ASSERT then ends the test instead
        // of installing a null page.
        const std::unique_ptr<platform::CodePage> page = platform::CodePage::byName(QString::fromLatin1(c.codePage));
        ASSERT_TRUE(page) << c.codePage;
        // page is declared before services, so it is destroyed after them. The installed pointer
        // therefore never outlives the page while the services are in place.
        platform::ScopedServices services;
        services->codePage = page.get();
        KeyTranslator translator(&layouts(c.layout));
        const std::optional<ClassifiedKey> key = translator.translate(press(c.scan, c.vk));
        ASSERT_TRUE(key.has_value()) << c.what;
        EXPECT_EQ(key->kind, c.character ? KeyKind::Character : KeyKind::NonCharacter) << c.what;
        EXPECT_EQ(key->codePageByte, c.byte) << c.what;
        EXPECT_TRUE(key->countsAnalyzerKey) << c.what;
    }
}

// Of the four buttons checked, only Left and Right count as clicks.
TEST(KeyTranslation, LeftAndRightClicksCount)
{
    EXPECT_TRUE(monitor::countsAsClick({capture::MouseButton::Left, 0}));
    EXPECT_TRUE(monitor::countsAsClick({capture::MouseButton::Right, 0}));
    EXPECT_FALSE(monitor::countsAsClick({capture::MouseButton::Middle, 0}));
    EXPECT_FALSE(monitor::countsAsClick({capture::MouseButton::Other, 0}));
}

} // namespace
