#include "monitor/gui/tray_icon.h"

#include "monitor/gui/balloon_popup.h"
#include "gui_texts.h"

#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using monitor::gui::TrayIcon;

namespace {

struct TrayFixture : ::testing::Test {
    testsupport::Isolation isolation;
    TrayFixture()
    {
        monitor_gui_test::loadNumberedTexts(isolation, {1265, 1266, 1267, 1268, 1287, 1780, 1781});
    }
};

QStringList entries(QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

TEST_F(TrayFixture, TheMenuInItsOrder)
{
    TrayIcon tray;
    EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("T1287"));
    EXPECT_EQ(entries(*tray.menu()), (QStringList{"T1265", "T1267", "T1266", "-", "Statistics",
                                                  "Training Recommendations", "Enable Tracking", "-", "T1268"}));
    EXPECT_TRUE(tray.action(TrayIcon::History)->isCheckable());
    EXPECT_EQ(tray.icon().contextMenu(), tray.menu());
}

TEST_F(TrayFixture, EntriesWorkOnlyWhileTracking)
{
    TrayIcon tray;
    const TrayIcon::Entry needUser[] = {TrayIcon::Training, TrayIcon::Settings, TrayIcon::History,
                                        TrayIcon::Statistics, TrayIcon::Recommendations};
    for (TrayIcon::Entry e : needUser)
        EXPECT_FALSE(tray.action(e)->isEnabled()) << e;
    EXPECT_TRUE(tray.action(TrayIcon::TrackingSwitch)->isEnabled());
    EXPECT_TRUE(tray.action(TrayIcon::Exit)->isEnabled());
    tray.setTracking(true);
    for (TrayIcon::Entry e : needUser)
        EXPECT_TRUE(tray.action(e)->isEnabled()) << e;
    EXPECT_EQ(tray.action(TrayIcon::TrackingSwitch)->text(), QStringLiteral("Disable Tracking"));
    // The log-on window or the exit question is open.
    tray.setExitBlocked(true);
    EXPECT_FALSE(tray.action(TrayIcon::Exit)->isEnabled());
    EXPECT_TRUE(tray.action(TrayIcon::Training)->isEnabled());
    tray.setExitBlocked(false);
    EXPECT_TRUE(tray.action(TrayIcon::Exit)->isEnabled());
}

TEST_F(TrayFixture, EntriesAskForTheirCommands)
{
    TrayIcon tray;
    tray.setTracking(true);
    QSignalSpy training(&tray, &TrayIcon::trainingRequested);
    QSignalSpy history(&tray, &TrayIcon::historyToggled);
    QSignalSpy exit(&tray, &TrayIcon::exitRequested);
    QSignalSpy statistics(&tray, &TrayIcon::statisticsRequested);
    tray.action(TrayIcon::Training)->trigger();
    tray.action(TrayIcon::History)->trigger();
    tray.action(TrayIcon::Statistics)->trigger();
    tray.action(TrayIcon::Exit)->trigger();
    EXPECT_EQ(training.count(), 1);
    ASSERT_EQ(history.count(), 1);
    EXPECT_TRUE(history.at(0).at(0).toBool());
    EXPECT_EQ(statistics.count(), 1);
    EXPECT_EQ(exit.count(), 1);
    // The controller sets the check mark without asking again.
    tray.setHistoryChecked(false);
    EXPECT_EQ(history.count(), 1);
}

TEST_F(TrayFixture, ALeftClickWhileTheTutorRunsShowsABalloonAndNoMenu)
{
    TrayIcon tray;
    tray.setTracking(true);
    bool tutor = true;
    tray.setTutorRunning([&] { return tutor; });
    QSignalSpy balloons(&tray, &TrayIcon::balloonShown);
    tray.activate(QSystemTrayIcon::Trigger);
    ASSERT_EQ(balloons.count(), 1);
    EXPECT_EQ(balloons.at(0).at(0).toString(), QStringLiteral("T1780"));
    EXPECT_EQ(balloons.at(0).at(1).toString(), QStringLiteral("T1781"));
    EXPECT_EQ(balloons.at(0).at(2).toInt(), 3000);
    EXPECT_FALSE(tray.menu()->isVisible());
    tutor = false;
    tray.activate(QSystemTrayIcon::Trigger);
    EXPECT_EQ(balloons.count(), 1);
    EXPECT_TRUE(tray.menu()->isVisible());
    tray.menu()->hide();
}

TEST_F(TrayFixture, WithoutATrayBalloonsShowBesideTheWidget)
{
    // The offscreen platform has no tray.
    ASSERT_FALSE(TrayIcon::trayAvailable());
    QWidget widget;
    widget.setGeometry(600, 400, 295, 213);
    widget.show();
    TrayIcon tray;
    tray.show();
    tray.setBalloonAnchor(&widget);
    tray.showBalloon(QStringLiteral("Time to stretch"), QStringLiteral("Break"), 30000);
    monitor::gui::BalloonPopup* note = tray.fallbackBalloon();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Time to stretch"));
    EXPECT_EQ(note->title(), QStringLiteral("Break"));
    // Left of the widget, at its top.
    EXPECT_EQ(note->frameGeometry().right(), widget.frameGeometry().left() - 5);
    EXPECT_EQ(note->frameGeometry().top(), widget.frameGeometry().top());
}

TEST_F(TrayFixture, IconStates)
{
    TrayIcon tray;
    EXPECT_EQ(tray.iconState(), 1);
    tray.setIconState(2);
    EXPECT_EQ(tray.iconState(), 2);
    tray.setIconState(3);
    EXPECT_EQ(tray.iconState(), 3);
    tray.setIconState(7);   // not a state: kept
    EXPECT_EQ(tray.iconState(), 3);
}
