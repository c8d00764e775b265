// Which keys count when the user honours the application list, and the
// list as the settings window edits it.
#include "monitor/application_filter.h"
#include "monitor/monitored_applications.h"
#include "platform/desktop_markers.h"
#include "settings/spyed_apps.h"
#include "support/platform/desktop/fake_desktop_windows.h"

#include <gtest/gtest.h>

using namespace monitor;

namespace {

// Counts how often the filter asks which program owns a window.
class CountingDesktop : public platform::FakeDesktopWindows {
public:
    QString applicationName(platform::WindowId window) override
    {
        ++lookups;
        return FakeDesktopWindows::applicationName(window);
    }
    int lookups = 0;
};

class ApplicationFilterTest : public ::testing::Test {
protected:
    ApplicationFilterTest()
    {
        desktop.programs = {{10, QStringLiteral("keepass")}, {20, QStringLiteral("gedit")},
                            {30, QStringLiteral("firefox-esr")}, {40, QString()}};
        list.add(0, QStringLiteral("KeePass"), QString(), QString(), false);
        list.add(1, QStringLiteral("gedit"), QString(), QString(), false);
        list.add(0, QStringLiteral("TALLYHAWK.EXE"), QStringLiteral("Korvala Orbiton"), QString(), true);
        desktop.open(1, QStringLiteral("Passwords"), 10);
        desktop.open(2, QStringLiteral("Notes"), 20);
        desktop.open(3, QStringLiteral("Web"), 30);
        desktop.open(4, QStringLiteral("Unknown"), 40);
    }

    platform::DesktopMarkers markers;
    settings::TSpyedApps list{&markers};
    CountingDesktop desktop;
    ApplicationFilter filter;
};

} // namespace

TEST_F(ApplicationFilterTest, OnlyAProgramListedAsNotObservedIsLeftOut)
{
    struct Case {
        platform::WindowId front;
        bool counts;
    };
    // keepass listed, not observed; gedit listed, observed; firefox not
    // listed; window 4's program unknown; 0 no window in front.
    const Case cases[] = {{1, false}, {2, true}, {3, true}, {4, true}, {0, true}};
    filter.setEnabled(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        desktop.active = c.front;
        EXPECT_EQ(filter.counts(&desktop, &list), c.counts);
    }
}

TEST_F(ApplicationFilterTest, OffWithoutAListOrADesktopEveryKeyCounts)
{
    desktop.active = 1;
    EXPECT_TRUE(filter.counts(&desktop, &list));   // off: the stored behaviour
    filter.setEnabled(true);
    EXPECT_TRUE(filter.counts(&desktop, nullptr));
    EXPECT_TRUE(filter.counts(nullptr, &list));
    EXPECT_FALSE(filter.counts(&desktop, &list));
}

TEST_F(ApplicationFilterTest, TheVerdictIsKeptForTheFrontWindowUntilItOrTheListChanges)
{
    filter.setEnabled(true);
    desktop.active = 1;
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(filter.counts(&desktop, &list));
    EXPECT_EQ(desktop.lookups, 1);

    desktop.active = 2;
    EXPECT_TRUE(filter.counts(&desktop, &list));
    EXPECT_EQ(desktop.lookups, 2);

    // The user observes gedit no more: once told, the filter asks again.
    list.updateSpyedState(QStringLiteral("GEDIT"), 0);
    filter.forget();
    EXPECT_FALSE(filter.counts(&desktop, &list));
    EXPECT_EQ(desktop.lookups, 3);

    // Another user's list is another verdict.
    settings::TSpyedApps other{&markers};
    EXPECT_TRUE(filter.counts(&desktop, &other));
}

TEST_F(ApplicationFilterTest, TheWindowShowsTheVisibleEntriesAndItsChangesComeBack)
{
    const QList<MonitoredApplication> shown = visibleApplications(list);
    const QList<MonitoredApplication> expected{{QStringLiteral("KEEPASS"), QStringLiteral("KEEPASS"), false},
                                               {QStringLiteral("GEDIT"), QStringLiteral("GEDIT"), true}};
    EXPECT_EQ(shown, expected);

    QList<MonitoredApplication> edited = shown;
    edited[0].observed = true;
    edited[1].observed = false;
    edited << MonitoredApplication{QStringLiteral("FIREFOX-ESR"), QStringLiteral("FIREFOX-ESR"), false};
    applyApplications(list, edited);
    EXPECT_EQ(list.find(QStringLiteral("keepass")), 1);
    EXPECT_EQ(list.find(QStringLiteral("gedit")), 0);
    EXPECT_EQ(list.find(QStringLiteral("firefox-esr")), 0);
    // The hidden entry is neither shown nor touched; new ones go at the end.
    ASSERT_EQ(list.GetList().size(), 4u);
    EXPECT_EQ(list.GetList()[2]->modname, QStringLiteral("TALLYHAWK.EXE"));
    EXPECT_TRUE(list.GetList()[2]->Hidden);
    EXPECT_EQ(list.GetList()[3]->modname, QStringLiteral("FIREFOX-ESR"));
    EXPECT_FALSE(list.GetList()[3]->Hidden);
    EXPECT_EQ(visibleApplications(list).size(), 3);
}
