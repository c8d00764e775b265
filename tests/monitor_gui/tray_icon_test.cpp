/*
 * These tests drive a TrayIcon built on a MonitorViewSignals object. Each test sets a
 * TrayMenuState through setMenuState, looks up menu actions by Entry, triggers them, and counts
 * the signals on the shared MonitorViewSignals with QSignalSpy. The check mark, the enabled flags
 * and the switch labels all follow the state last passed in. Other tests cover the activation
 * reasons, icon states 1 to 4, and a fallback popup placed beside an anchor widget when no tray is
 * available.
 */
#include "monitor/gui/tray_icon.h"

#include "monitor/gui/balloon_popup.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QWidget>
#include <gtest/gtest.h>

using monitor::Balloon;
using monitor::MonitorViewSignals;
using monitor::TrayMenuState;
using monitor::gui::TrayIcon;

namespace {

// Fills in every label so that entries() can compare texts. The one flag sets both
// trackingEntries, which enables the entries that need a user, and tracking, which picks Enable or
// Disable for the switch and the signal it sends.
TrayMenuState menuState(bool tracking)
{
    TrayMenuState state;
    state.trackingEntries = tracking;
    state.tracking = tracking;
    state.trainingText = QStringLiteral("Training");
    state.settingsText = QStringLiteral("Settings");
    state.historyText = QStringLiteral("History");
    state.statisticsText = QStringLiteral("Statistics");
    state.statisticsWindowText = QStringLiteral("Typing Statistics...");
    state.recommendationsText = QStringLiteral("Recommendations");
    state.enableText = QStringLiteral("Enable");
    state.disableText = QStringLiteral("Disable");
    state.pauseText = QStringLiteral("Pause");
    state.resumeText = QStringLiteral("Resume");
    state.exitText = QStringLiteral("Exit");
    return state;
}

// Separators are written as "-" so the whole order, separators included, can be compared with one
// QStringList.
QStringList entries(QMenu& menu)
{
    QStringList texts;
    for (QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

TEST(TrayIcon, TheMenuInItsOrder)
{
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    tray.setMenuState(menuState(false));
    tray.setToolTip(QStringLiteral("Strikewise"));
    EXPECT_EQ(tray.icon().toolTip(), QStringLiteral("Strikewise"));
    // With tracking false, the switch reads Enable and the pause entry reads Pause. Two separators
    // split the entries into three groups: the first three, the statistics group with the two
    // switches, and Exit.
    EXPECT_EQ(entries(*tray.menu()), (QStringList{"Training", "Settings", "History", "-", "Statistics",
                                                  "Typing Statistics...", "Recommendations", "Enable", "Pause", "-",
                                                  "Exit"}));
    EXPECT_TRUE(tray.action(TrayIcon::History)->isCheckable());
    // The menu the tray builds is the same object the icon shows as its context menu.
    EXPECT_EQ(tray.icon().contextMenu(), tray.menu());
    tray.setMenuState(menuState(true));
    // Only the tracking flag changed, and the same switch action now reads Disable.
    EXPECT_EQ(tray.action(TrayIcon::TrackingSwitch)->text(), QStringLiteral("Disable"));
}

TEST(TrayIcon, EntriesWorkOnlyWhileTracking)
{
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    // The entries that need a tracked user. TrackingSwitch and Exit are left out because they stay
    // usable without one.
    const TrayIcon::Entry needUser[] = {TrayIcon::Training, TrayIcon::Settings, TrayIcon::History,
                                        TrayIcon::Statistics, TrayIcon::StatisticsWindow, TrayIcon::Recommendations};
    TrayMenuState state = menuState(false);
    tray.setMenuState(state);
    for (TrayIcon::Entry e : needUser)
        EXPECT_FALSE(tray.action(e)->isEnabled()) << e;
    EXPECT_TRUE(tray.action(TrayIcon::TrackingSwitch)->isEnabled());
    EXPECT_TRUE(tray.action(TrayIcon::Exit)->isEnabled());
    state = menuState(true);
    state.exitEnabled = false;   // the log-on window or the exit question is open
    tray.setMenuState(state);
    for (TrayIcon::Entry e : needUser)
        EXPECT_TRUE(tray.action(e)->isEnabled()) << e;
    // With exitEnabled false, Exit is disabled even while every other entry is enabled.
    EXPECT_FALSE(tray.action(TrayIcon::Exit)->isEnabled());
}

TEST(TrayIcon, EntriesBecomeRequests)
{
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    TrayMenuState state = menuState(true);
    tray.setMenuState(state);
    QSignalSpy training(&requests, &MonitorViewSignals::launchTraining);
    QSignalSpy settings(&requests, &MonitorViewSignals::settingsRequested);
    QSignalSpy history(&requests, &MonitorViewSignals::toggleHistory);
    QSignalSpy statistics(&requests, &MonitorViewSignals::launchStatistics);
    QSignalSpy recommendations(&requests, &MonitorViewSignals::trainingRecommendations);
    QSignalSpy statisticsWindow(&requests, &MonitorViewSignals::statisticsWindowRequested);
    QSignalSpy enable(&requests, &MonitorViewSignals::enableTracking);
    QSignalSpy disable(&requests, &MonitorViewSignals::disableTracking);
    QSignalSpy exit(&requests, &MonitorViewSignals::exitRequested);
    // Each entry is triggered once. Because tracking is true, the switch sends disableTracking and
    // enableTracking stays at 0.
    for (TrayIcon::Entry e : {TrayIcon::Training, TrayIcon::Settings, TrayIcon::History, TrayIcon::Statistics,
                              TrayIcon::StatisticsWindow, TrayIcon::Recommendations, TrayIcon::TrackingSwitch,
                              TrayIcon::Exit})
        tray.action(e)->trigger();
    EXPECT_EQ(training.count(), 1);
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(history.count(), 1);
    EXPECT_EQ(statistics.count(), 1);
    EXPECT_EQ(statisticsWindow.count(), 1);
    EXPECT_EQ(recommendations.count(), 1);
    EXPECT_EQ(disable.count(), 1);
    EXPECT_EQ(enable.count(), 0);
    EXPECT_EQ(exit.count(), 1);
    // The check mark is the controller's to set.
    EXPECT_FALSE(tray.action(TrayIcon::History)->isChecked());
    // Once the state says the history is shown, the action is checked. With tracking now false,
    // the same switch sends enableTracking instead.
    state.historyShown = true;
    state.tracking = false;
    tray.setMenuState(state);
    EXPECT_TRUE(tray.action(TrayIcon::History)->isChecked());
    tray.action(TrayIcon::TrackingSwitch)->trigger();
    EXPECT_EQ(enable.count(), 1);
}

TEST(TrayIcon, ALeftClickIsTheControllersAndOpensNoMenuByItself)
{
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    tray.setMenuState(menuState(true));
    QSignalSpy clicks(&requests, &MonitorViewSignals::trayLeftClicked);
    // Trigger, a left click, reaches the controller as trayLeftClicked. Context adds no count and
    // opens no menu; the menu shows only through openMenu.
    tray.activate(QSystemTrayIcon::Trigger);
    tray.activate(QSystemTrayIcon::Context);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_FALSE(tray.menu()->isVisible());
    tray.openMenu(QPoint(300, 300));
    EXPECT_TRUE(tray.menu()->isVisible());
    // The menu is hidden again before the tray goes out of scope.
    tray.menu()->hide();
}

TEST(TrayIcon, WithoutATrayBalloonsShowBesideTheWidget)
{
    // The offscreen platform has no notification area.
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    // ASSERT ends the test on a platform that has a tray, where the fallback checks below do not
    // apply.
    ASSERT_FALSE(tray.isAvailable());
    QWidget widget;
    widget.setGeometry(600, 400, 295, 213);
    widget.show();
    tray.show();
    tray.setBalloonAnchor(&widget);
    // Balloon takes the text before the title, as the two checks below show.
    tray.showBalloon(Balloon{1464, QStringLiteral("Time to stretch"), QStringLiteral("Break"), 30000});
    monitor::gui::BalloonPopup* note = tray.fallbackBalloon();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("Time to stretch"));
    EXPECT_EQ(note->title(), QStringLiteral("Break"));
    // Left of the widget, at its top.
    EXPECT_EQ(note->frameGeometry().right(), widget.frameGeometry().left() - 5);
    EXPECT_EQ(note->frameGeometry().top(), widget.frameGeometry().top());
    // Near the left edge of the screen it goes to the right of the widget.
    widget.move(0, 400);
    tray.showBalloon(Balloon{1780, QStringLiteral("Later"), QStringLiteral("Busy"), 3000});
    // At x 0 there is no room on the left, so the popup's left edge sits 5 pixels past the
    // widget's right edge.
    EXPECT_EQ(note->frameGeometry().left(), widget.frameGeometry().right() + 5);
    // The popup fetched before the second call is the one that shows the second balloon, and both
    // calls are counted.
    EXPECT_EQ(tray.balloonCount(), 2);
}

TEST(TrayIcon, IconStates)
{
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    // A new tray starts in state 1.
    EXPECT_EQ(tray.iconState(), 1);
    const QIcon normal = tray.icon().icon();
    tray.setIconState(2);
    EXPECT_EQ(tray.iconState(), 2);
    // QIcon has no equality operator, so the cache keys are compared to tell that the icon
    // changed.
    EXPECT_NE(tray.icon().icon().cacheKey(), normal.cacheKey());
    tray.setIconState(3);
    EXPECT_EQ(tray.iconState(), 3);
    tray.setIconState(7);   // not a state: kept
    EXPECT_EQ(tray.iconState(), 3);
}

// "Pause for 15 minutes" while tracking; while paused it offers "Resume",
// which stays enabled whatever else is, so that no pause is one the user
// cannot end.
TEST(TrayIcon, ThePauseEntryBecomesResumeAndAlwaysEndsAPause)
{
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    QSignalSpy pause(&requests, &MonitorViewSignals::pauseRequested);
    TrayMenuState state = menuState(false);
    tray.setMenuState(state);
    EXPECT_EQ(tray.action(TrayIcon::PauseSwitch)->text(), QStringLiteral("Pause"));
    EXPECT_FALSE(tray.action(TrayIcon::PauseSwitch)->isEnabled());   // nobody is tracked

    state = menuState(true);
    tray.setMenuState(state);
    EXPECT_TRUE(tray.action(TrayIcon::PauseSwitch)->isEnabled());
    // Pausing and resuming both go out through the same pauseRequested signal, so the count
    // reaches 2 at the end.
    tray.action(TrayIcon::PauseSwitch)->trigger();
    EXPECT_EQ(pause.count(), 1);

    state = menuState(false);
    // Tracking is false here, yet the entry stays enabled because paused is set.
    state.paused = true;
    tray.setMenuState(state);
    EXPECT_EQ(tray.action(TrayIcon::PauseSwitch)->text(), QStringLiteral("Resume"));
    EXPECT_TRUE(tray.action(TrayIcon::PauseSwitch)->isEnabled());
    tray.action(TrayIcon::PauseSwitch)->trigger();
    EXPECT_EQ(pause.count(), 2);
}

TEST(TrayIcon, ThePausedStateHasAnIconOfItsOwn)
{
    MonitorViewSignals requests;
    TrayIcon tray(requests);
    QList<QImage> pictures;
    // Each state's icon is rendered at 32 by 32 and turned into a QImage so the pictures can be
    // compared.
    for (int state = 1; state <= 4; ++state) {
        tray.setIconState(state);
        EXPECT_EQ(tray.iconState(), state);
        pictures << tray.icon().icon().pixmap(32, 32).toImage();
    }
    // Only the paused picture, state 4, is checked against the other three.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(pictures[3], pictures[i]) << "state " << i + 1;
    tray.setIconState(5);   // no such state: the icon stays
    EXPECT_EQ(tray.iconState(), 4);
}
