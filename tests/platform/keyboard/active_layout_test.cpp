// Which layout is active: an activated one, KORVALA_XKB_LAYOUT, the display,
// then "us". The display is always a scripted probe here, never DISPLAY.
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

using platform::XkbLayoutService;

namespace {

// Stands in for the display. Each answer is whatever the test put in the public fields, and
// nullopt means the display reports nothing. So a test can set up any display state before or
// after the service is built.
class ScriptedProbe : public platform::DisplayLayoutProbe {
public:
    std::optional<QString> layout;
    std::optional<bool> caps;
    bool acceptsCaps = false;
    std::optional<QString> activeLayout() override { return layout; }
    std::optional<bool> capsLock() override { return caps; }
    // The change is recorded, and success reported, only when acceptsCaps is set. By default the
    // display refuses, which lets a test tell the display's lock state apart from the state the
    // service keeps.
    bool setCapsLock(bool on) override
    {
        if (acceptsCaps)
            caps = on;
        return acceptsCaps;
    }
};

// Sets or clears KORVALA_XKB_LAYOUT for one test and restores it afterwards.
class ScopedLayoutVariable : public testsupport::ScopedEnv {
public:
    explicit ScopedLayoutVariable(const char* value) : ScopedEnv("KORVALA_XKB_LAYOUT", QByteArray(value)) {}
};

// The service takes ownership of the probe. The raw pointer returned through the out-parameter is
// borrowed, so the test should use it only while the service exists.
std::unique_ptr<XkbLayoutService> makeService(ScriptedProbe** probe)
{
    auto scripted = std::make_unique<ScriptedProbe>();
    *probe = scripted.get();
    return std::make_unique<XkbLayoutService>(std::move(scripted));
}

struct PrecedenceCase {
    const char* environment;           // null: unset
    const char* display;               // null: no display
    const char* expected;
};

class ActiveLayoutPrecedence : public ::testing::TestWithParam<PrecedenceCase> {};

TEST_P(ActiveLayoutPrecedence, PicksTheFirstUsableSource)
{
    const PrecedenceCase& c = GetParam();
    ScopedLayoutVariable env(c.environment);
    ScriptedProbe* probe = nullptr;
    auto service = makeService(&probe);
    // The display is scripted after the service is built. The expected name therefore comes from
    // asking the probe when activeLayoutName runs.
    if (c.display)
        probe->layout = QString::fromLatin1(c.display);
    EXPECT_EQ(service->activeLayoutName(), QString::fromLatin1(c.expected));
}

// The sources are tried from first to last. For example, {nullptr, "nosuch", "us"} finds no
// variable and a display name with no keymap, so it ends at "us". The last case shows that names
// are trimmed and lower-cased, and that a variant in parentheses is kept.
INSTANTIATE_TEST_SUITE_P(
    Sources, ActiveLayoutPrecedence,
    ::testing::Values(PrecedenceCase{"fi", "de", "fi"},           // environment before display
                      PrecedenceCase{nullptr, "de", "de"},        // display when no environment
                      PrecedenceCase{"", "fr", "fr"},             // empty variable counts as unset
                      PrecedenceCase{"nosuch", "fr", "fr"},       // unusable names are skipped
                      PrecedenceCase{nullptr, "nosuch", "us"},
                      PrecedenceCase{nullptr, nullptr, "us"},
                      PrecedenceCase{" DE(nodeadkeys) ", nullptr, "de(nodeadkeys)"}));

TEST(ActiveLayout, TranslationsFollowTheActiveLayout)
{
    ScopedLayoutVariable env("de");
    ScriptedProbe* probe = nullptr;
    auto service = makeService(&probe);
    // "00000407" is the Windows identifier the table gives "de".
    EXPECT_EQ(service->activeLayoutId(), QStringLiteral("00000407"));
    EXPECT_EQ(service->translate(0x15, {}).text, QStringLiteral("z"));
    // Level 2 of scan 0x10 gives the "@" that the command line prints for --altgr on "de".
    EXPECT_EQ(service->charOfScanCode(0x10, 2), QStringLiteral("@"));
    EXPECT_EQ(service->charOfScanCode(0x29, 0), QStringLiteral("^"));   // a dead key gives its accent
    EXPECT_EQ(service->scanCodeForVirtualKey('Z'), 0x15);
    // 0x3FF matches no key of the layout, so the lookup gives 0.
    EXPECT_EQ(service->scanCodeForVirtualKey(0x3FF), 0);
}

TEST(ActiveLayout, ActivatingAWindowsLayoutOverridesEverySource)
{
    ScopedLayoutVariable env("de");
    ScriptedProbe* probe = nullptr;
    auto service = makeService(&probe);
    // The identifier is matched without regard to case: lower-case "0000040c" activates "fr".
    ASSERT_TRUE(service->activateLayout(QStringLiteral("0000040c")));
    EXPECT_EQ(service->activeLayoutName(), QStringLiteral("fr"));
    EXPECT_EQ(service->translate(0x10, {}).text, QStringLiteral("a"));
    // An unknown identifier of a known language falls back to that language's layout.
    ASSERT_TRUE(service->activateLayout(QStringLiteral("00010407")));
    EXPECT_EQ(service->activeLayoutId(), QStringLiteral("00000407"));
    // Nothing fits: refused, and the active layout stays.
    EXPECT_FALSE(service->activateLayout(QStringLiteral("00000999")));
    EXPECT_FALSE(service->activateLayout(QStringLiteral("garbage")));
    // "de" here is the layout activated through 00010407. The environment's "de" was already
    // overridden by the earlier "fr".
    EXPECT_EQ(service->activeLayoutName(), QStringLiteral("de"));
}

TEST(ActiveLayout, UnknownLayoutHasNoIdentifier)
{
    ScopedLayoutVariable env("lv");
    ScriptedProbe* probe = nullptr;
    auto service = makeService(&probe);
    // A name with no table entry stays active rather than falling back to "us". Only its
    // identifier is empty.
    EXPECT_EQ(service->activeLayoutName(), QStringLiteral("lv"));
    EXPECT_TRUE(service->activeLayoutId().isEmpty());
}

TEST(ActiveLayout, InstalledLanguages)
{
    XkbLayoutService service(std::make_unique<platform::NoDisplayProbe>());
    // 0x040B and 0x0409 are language numbers, the low 16 bits of the "fi" and "us" identifiers.
    EXPECT_TRUE(service.layoutInstalled(0x040B));
    EXPECT_TRUE(service.layoutInstalled(0x0409));
    EXPECT_FALSE(service.layoutInstalled(0x0999));
}

TEST(CapsLock, RecordedWithoutADisplay)
{
    XkbLayoutService service(std::make_unique<platform::NoDisplayProbe>());
    EXPECT_FALSE(service.capsLockOn());
    // NoDisplayProbe cannot take the lock, so the service keeps the state itself.
    service.setCapsLock(true);
    EXPECT_TRUE(service.capsLockOn());
    EXPECT_EQ(service.charOfScanCode(0x1E, 0), QStringLiteral("A"));   // the lock state takes part
    // With Caps on, level 1 reverses the case again and gives "a".
    EXPECT_EQ(service.charOfScanCode(0x1E, 1), QStringLiteral("a"));
}

TEST(CapsLock, TheDisplaysStateWins)
{
    ScriptedProbe* probe = nullptr;
    auto service = makeService(&probe);
    probe->caps = true;
    // The display's true wins even though the service never had its lock set.
    EXPECT_TRUE(service->capsLockOn());
    probe->acceptsCaps = true;
    // The display accepts the change here, so the later read reflects what the probe recorded.
    service->setCapsLock(false);
    EXPECT_FALSE(service->capsLockOn());
}

} // namespace
