// The course loading's progress window: it stays away while loading is quick
// and appears, with the program title and one step per course file, when
// loading lasts.
#include "editor/progress_window.h"
#include "editor_session/editor_fixture.h"

#include "platform/clock.h"

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

using editor::ProgressWindow;

TEST(ProgressWindow, AppearsOnlyOnceLoadingHasLasted)
{
    // Milliseconds on the clock before each step, and whether the window is
    // on the screen after that step.
    const struct {
        quint32 advance;
        bool shown;
    } steps[] = {
        {0, false},
        {150, false},
        {249, false},   // 399 ms since the start
        {1, true},      // 400 ms
        {10, true},
    };
    platform::FakeClock clock;
    clock.setTickCount(4'294'967'000u);   // the tick count wraps while loading
    ProgressWindow window;
    window.begin(QStringLiteral("Korvala Course Editor"), 5, clock);
    EXPECT_FALSE(window.isVisible());
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(step);
        clock.advance(s.advance);
        window.step();
        ++step;
        EXPECT_EQ(window.isVisible(), s.shown);
    }
    const QProgressBar* bar = window.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 5);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(window.windowTitle(), "Korvala Course Editor");
    ASSERT_NE(window.findChild<QLabel*>(), nullptr);
    EXPECT_EQ(window.findChild<QLabel*>()->text(), "Korvala Course Editor");
    window.finish();
    EXPECT_FALSE(window.isVisible());

    // A new run starts its own time: a quick reload shows nothing.
    window.begin(QStringLiteral("Korvala Course Editor"), 2, clock);
    window.step();
    window.step();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 2);
}

// Attached to a session, the window counts the course files of a load on the
// session's clock; the test's clock stands still, so the load is quick.
TEST(ProgressWindow, FollowsTheSessionsLoadOnItsClock)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    editortest::Environment env;
    editor_session::EditorSession session(env.ws, install.options());
    ProgressWindow window;
    window.attach(session);
    ASSERT_TRUE(session.start());
    EXPECT_FALSE(window.isVisible());
    const QProgressBar* bar = window.findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->maximum(), 3);   // the sample's three course files
    EXPECT_EQ(bar->value(), 3);
    EXPECT_EQ(window.windowTitle(), session.applicationTitle());
    session.setProgressHooks({});
    session.close();
}

} // namespace
