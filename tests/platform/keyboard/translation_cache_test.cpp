// Remembered translations: the same as working each key out from the keymap,
// for every layout, key and modifier state, and never the previous layout's
// after a switch. The layout found on the display is asked again only after
// the refresh time of the platform clock.
#include "platform/clock.h"
#include "platform/keyboard/display_layout_probe.h"
#include "platform/keyboard/xkb_layout_service.h"
#include "platform/services.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>
#include <vector>

using platform::KeyState;
using platform::KeyTranslation;
using platform::XkbLayoutService;

namespace {

std::vector<KeyState> allStates()
{
    std::vector<KeyState> states;
    for (int bits = 0; bits < 32; ++bits) {
        KeyState s;
        s.shift = bits & 1;
        s.altGr = bits & 2;
        s.ctrl = bits & 4;
        s.capsLock = bits & 8;
        s.numLock = bits & 16;
        states.push_back(s);
    }
    return states;
}

std::vector<int> allScanCodes()
{
    std::vector<int> codes{0, -5, 0xE01C, 0xE038, 0xE048, 0xE053, 0xE0FF};
    for (int code = 1; code <= 0x58; ++code)
        codes.push_back(code);
    return codes;
}

void expectSame(const KeyTranslation& cached, const KeyTranslation& worked, const char* layout, int scan, int state)
{
    EXPECT_EQ(cached.virtualKey, worked.virtualKey) << layout << " scan " << scan << " state " << state;
    EXPECT_EQ(cached.text, worked.text) << layout << " scan " << scan << " state " << state;
    EXPECT_EQ(cached.dead, worked.dead) << layout << " scan " << scan << " state " << state;
    EXPECT_EQ(cached.control, worked.control) << layout << " scan " << scan << " state " << state;
}

TEST(TranslationCache, GivesWhatTheKeymapGivesForEveryKeyAndState)
{
    XkbLayoutService service(std::make_unique<platform::NoDisplayProbe>());
    const std::vector<KeyState> states = allStates();
    const std::vector<int> codes = allScanCodes();
    // Dead keys, AltGr levels, Caps rules, the numeric pad; "us" comes back
    // last, after the cache has held other layouts.
    const char* const layouts[] = {"us", "de", "fr", "us(intl)", "cz", "nosuchlayout", "us"};
    for (const char* layoutName : layouts) {
        const QString layout = QString::fromLatin1(layoutName);
        for (int pass = 0; pass < 2; ++pass)   // the first fills the cache, the second reads it
            for (int code : codes)
                for (int s = 0; s < int(states.size()); ++s)
                    expectSame(service.translateIn(layout, code, states[size_t(s)]),
                               service.translateUncached(layout, code, states[size_t(s)]), layoutName, code, s);
    }
}

class ScriptedProbe : public platform::DisplayLayoutProbe {
public:
    QString layout = QStringLiteral("us");
    int asked = 0;
    std::optional<QString> activeLayout() override
    {
        ++asked;
        return layout;
    }
    std::optional<bool> capsLock() override { return std::nullopt; }
    bool setCapsLock(bool) override { return false; }
};

TEST(TranslationCache, ActivatingAnotherLayoutChangesTheTranslations)
{
    XkbLayoutService service(std::make_unique<platform::NoDisplayProbe>());
    const int y = 0x15;   // "y" on QWERTY, "z" on QWERTZ
    ASSERT_TRUE(service.activateLayout(QStringLiteral("00000409")));
    EXPECT_EQ(service.translate(y, {}).text, QStringLiteral("y"));
    ASSERT_TRUE(service.activateLayout(QStringLiteral("00000407")));
    EXPECT_EQ(service.translate(y, {}).text, QStringLiteral("z"));
    EXPECT_EQ(service.translate(0x29, {}).dead, true);
    ASSERT_TRUE(service.activateLayout(QStringLiteral("00000409")));
    EXPECT_EQ(service.translate(y, {}).text, QStringLiteral("y"));
    EXPECT_EQ(service.translate(0x29, {}).dead, false);
}

TEST(TranslationCache, TheDisplayIsAskedOncePerRefreshTime)
{
    testsupport::ScopedEnv noLayoutVariable("KORVALA_XKB_LAYOUT", QByteArray());
    platform::FakeClock clock;
    clock.setTickCount(5000);
    platform::ScopedServices services;
    services->clock = &clock;
    auto scripted = std::make_unique<ScriptedProbe>();
    ScriptedProbe* probe = scripted.get();
    XkbLayoutService service(std::move(scripted));

    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(service.translate(0x15, {}).text, QStringLiteral("y"));
    EXPECT_EQ(probe->asked, 1);

    // The user switches layouts on the display: it shows once the refresh
    // time has passed, and no translation of the old layout is handed out.
    probe->layout = QStringLiteral("de");
    clock.advance(XkbLayoutService::kLayoutRefreshMs - 1);
    EXPECT_EQ(service.activeLayoutName(), QStringLiteral("us"));
    clock.advance(1);
    EXPECT_EQ(service.translate(0x15, {}).text, QStringLiteral("z"));
    EXPECT_EQ(service.activeLayoutId(), QStringLiteral("00000407"));
    EXPECT_EQ(probe->asked, 2);

    // A clock that wraps or is set back does not keep the old layout forever.
    probe->layout = QStringLiteral("fr");
    clock.setTickCount(10);
    EXPECT_EQ(service.translate(0x10, {}).text, QStringLiteral("a"));
}

} // namespace
