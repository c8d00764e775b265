/*
 * These tests drive WidgetFade by hand. Each fade is advanced by calling fadeInTick or fadeOutTick
 * directly, and every opacity the fade applies is recorded through the callback given at
 * construction. The levels the tests expect are 250 on hover, 128 on leave, a fade-in that stops
 * at 150, a fade-out that stops below 70, and a highlight that rises to 250 and then falls back to
 * 149.
 */
#include "monitor/gui/widget_fade.h"

#include <gtest/gtest.h>
#include <vector>

using monitor::gui::WidgetFade;

namespace {

struct Fade {
    std::vector<int> applied;
    // The lambda captures this, so a Fade must not be copied or moved; every case builds a fresh
    // one.
    WidgetFade fade{[this](int v) { applied.push_back(v); }};
};

// Steps the running fade until both timers stopped; the number of ticks.
int runFades(WidgetFade& fade)
{
    int ticks = 0;
    // The 1000-tick cap ends a fade that never stops, so the test fails on its count instead of
    // hanging.
    while ((fade.fadingIn() || fade.fadingOut()) && ticks < 1000) {
        if (fade.fadingIn())
            fade.fadeInTick();
        else
            fade.fadeOutTick();
        ++ticks;
    }
    return ticks;
}

} // namespace

TEST(WidgetFade, HoverAndLeave)
{
    Fade f;
    f.fade.startFadeOut();
    f.fade.mouseEntered();
    // Entering stops the running fade-out and jumps to 250. Because applied holds only the hover
    // and leave values, startFadeOut itself applied nothing.
    EXPECT_EQ(f.fade.opacity(), 250);
    EXPECT_FALSE(f.fade.fadingOut());
    f.fade.mouseLeft();
    EXPECT_EQ(f.fade.opacity(), 128);
    EXPECT_EQ(f.applied, (std::vector<int>{250, 128}));
}

TEST(WidgetFade, FadesStopWhereTheyShould)
{
    struct Case {
        const char* name;
        int start;
        bool highlight;
        bool fadeIn;
        int end;
        int ticks;
        bool highlightAfter;
    };
    // Ends worked out from the rule: +1 a tick up to 150 (highlight: 250,
    // then down until below 150, i.e. 149); -1 a tick until below 70 (69).
    const Case cases[] = {
        {"in from the leave level", 128, false, true, 150, 22, false},
        {"in when already there", 150, false, true, 150, 0, false},
        {"in from the hover level stays", 250, false, true, 250, 0, false},
        {"out to 69", 128, false, false, 69, 59, false},
        {"out when already below", 60, false, false, 60, 0, false},
        {"highlight up and down again", 128, true, true, 149, 122 + 101, false},
        {"highlight out ends at 149", 250, true, false, 149, 101, false},
    };
    // Worked example: a fade-in from 128 takes 22 ticks to reach 150. With the highlight on, it
    // takes 122 ticks up to 250 and 101 ticks down to 149, and the highlight is cleared at the
    // end.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fade f;
        f.fade.setOpacity(c.start);
        f.fade.setHighlight(c.highlight);
        if (c.fadeIn)
            f.fade.startFadeIn();
        else
            f.fade.startFadeOut();
        EXPECT_EQ(runFades(f.fade), c.ticks);
        EXPECT_EQ(f.fade.opacity(), c.end);
        EXPECT_EQ(f.fade.highlight(), c.highlightAfter);
    }
}

TEST(WidgetFade, ARefreshAtTheTopStartsNoTimer)
{
    // The refresh asks for the fade-in every 150 ms while typing is measured.
    Fade f;
    f.fade.setOpacity(150);
    f.fade.startFadeIn();
    // At 150 the fade-in is already at its top, so neither timer runs.
    EXPECT_FALSE(f.fade.fadingIn());
    EXPECT_FALSE(f.fade.fadingOut());
}

TEST(WidgetFade, OneFadeStopsTheOther)
{
    Fade f;
    f.fade.startFadeOut();
    ASSERT_TRUE(f.fade.fadingOut());
    // Starting a fade stops the other one, in both directions.
    f.fade.startFadeIn();
    EXPECT_TRUE(f.fade.fadingIn());
    EXPECT_FALSE(f.fade.fadingOut());
    f.fade.startFadeOut();
    EXPECT_FALSE(f.fade.fadingIn());
    EXPECT_TRUE(f.fade.fadingOut());
}

TEST(WidgetFade, TheEndOfAFadeOutIsAnnounced)
{
    Fade f;
    int rests = 0;
    // fadedOut counts only a finished fade-out, never a finished fade-in.
    QObject::connect(&f.fade, &WidgetFade::fadedOut, [&] { ++rests; });
    f.fade.startFadeIn();
    runFades(f.fade);
    EXPECT_EQ(rests, 0);
    f.fade.startFadeOut();
    runFades(f.fade);
    EXPECT_EQ(rests, 1);
}

TEST(WidgetFade, OnlyAFadeInThatRaisesTheWidgetIsAnnounced)
{
    Fade f;
    int raised = 0;
    QObject::connect(&f.fade, &WidgetFade::fadeInStarted, [&] { ++raised; });
    f.fade.startFadeIn();
    f.fade.startFadeIn();   // at every refresh of a burst: the same fade goes on
    EXPECT_EQ(raised, 1);
    runFades(f.fade);
    f.fade.startFadeIn();   // at the top already
    EXPECT_EQ(raised, 1);
    f.fade.startFadeOut();
    runFades(f.fade);
    // After the fade-out the widget is low again, so this fade-in raises it and is announced.
    f.fade.startFadeIn();
    EXPECT_EQ(raised, 2);
}
