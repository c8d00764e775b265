/*
 * Checks that MonitorWindows, built around one MonitorViewSignals object, exposes its widget,
 * graph, tray and notify windows through views() and forwards user actions to that object as
 * signals. Each test drives a window through its abstract view interface. It then confirms the
 * effect on the concrete window that MonitorWindows returns. Button clicks, closing and restoring
 * are checked as signals on the shared requests object, and the recommendation window is answered
 * while its modal run is open.
 */
#include "monitor/gui/monitor_windows.h"

#include "monitor/gui/graph_window.h"
#include "monitor/gui/info_on_top.h"
#include "monitor/gui/notify_form.h"
#include "monitor/gui/tray_icon.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace monitor;
using monitor::gui::MonitorWindows;
using monitor::gui::TInfoOnTop;

TEST(MonitorWindows, TheWidgetAsAView)
{
    MonitorViewSignals requests;
    MonitorWindows windows(requests);
    const MonitorViews views = windows.views();
    // All four view pointers must be set before any is dereferenced below; the tray is only
    // checked for presence.
    ASSERT_TRUE(views.widget && views.graph && views.tray && views.notify);
    EXPECT_EQ(views.requests, &requests);
    WidgetView& widget = *views.widget;
    widget.setGeometry(QRect(40, 50, 295, 213));
    widget.show();
    EXPECT_TRUE(widget.isVisible());
    EXPECT_EQ(widget.geometry(), QRect(40, 50, 295, 213));
    const QList<QRect> areas = widget.workAreas();
    ASSERT_FALSE(areas.isEmpty());
    // The first work area reported is the primary screen's available geometry, not its full
    // geometry.
    EXPECT_EQ(areas.first(), QGuiApplication::primaryScreen()->availableGeometry());
    WidgetPaintState state;
    state.active = true;
    state.dial = 12;
    widget.paint(state);
    // The state passed through the view is kept by the concrete widget and compared field by
    // field.
    EXPECT_EQ(windows.widget().paintState(), state);
    widget.setLaunchHighlight(true);
    widget.startFadeIn();
    EXPECT_TRUE(windows.widget().fade().fadingIn());
    widget.hide();
    EXPECT_FALSE(widget.isVisible());
}

TEST(MonitorWindows, ClicksBecomeRequests)
{
    MonitorViewSignals requests;
    MonitorWindows windows(requests);
    QSignalSpy pause(&requests, &MonitorViewSignals::pauseActivate);
    QSignalSpy training(&requests, &MonitorViewSignals::launchTraining);
    QSignalSpy menu(&requests, &MonitorViewSignals::settingsMenuRequested);
    QSignalSpy minimise(&requests, &MonitorViewSignals::minimiseRequested);
    QSignalSpy closed(&requests, &MonitorViewSignals::widgetClosed);
    QSignalSpy restored(&requests, &MonitorViewSignals::restoreRequested);
    TInfoOnTop& widget = windows.widget();
    widget.show();
    // Each of the four buttons is clicked once, so each of its signals must be counted exactly
    // once.
    for (auto b : {TInfoOnTop::PauseButton, TInfoOnTop::TrainingButton, TInfoOnTop::SettingsButton,
                   TInfoOnTop::MinimiseButton})
        widget.button(b)->click();
    EXPECT_EQ(pause.count(), 1);
    EXPECT_EQ(training.count(), 1);
    ASSERT_EQ(menu.count(), 1);
    // The menu opens below the settings button.
    const QToolButton* settings = widget.button(TInfoOnTop::SettingsButton);
    // The menu signal's first argument is a global point: the settings button's left edge at its
    // bottom, mapped from (0, height) in its own coordinates.
    EXPECT_EQ(menu.at(0).at(0).toPoint(), settings->mapToGlobal(QPoint(0, settings->height())));
    EXPECT_EQ(minimise.count(), 1);
    widget.close();
    EXPECT_EQ(closed.count(), 1);
    // Restoring the window state after minimising must emit restoreRequested; qWaitFor keeps
    // processing events for up to 2000 ms while it polls.
    windows.views().graph->minimiseToTaskbar();
    windows.graphWindow().setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return restored.count() == 1; }, 2000));
}

TEST(MonitorWindows, TheGraphAsAView)
{
    MonitorViewSignals requests;
    MonitorWindows windows(requests);
    GraphView& graph = *windows.views().graph;
    EXPECT_FALSE(graph.isVisible());
    graph.show();
    EXPECT_TRUE(graph.isVisible());
    EXPECT_TRUE(windows.graphWindow().isVisible());
    graph.setSpeedScale(SpeedScale{QStringLiteral("wpm"), 5});
    EXPECT_EQ(windows.graphWindow().graph().speedScale(), (SpeedScale{QStringLiteral("wpm"), 5}));
    graph.advance(200);
    // Advancing by 200 moves the graph's cursor to x 1.
    EXPECT_EQ(windows.graphWindow().graph().cursorX(), 1);
    graph.hide();
    EXPECT_FALSE(windows.graphWindow().isVisible());
}

TEST(MonitorWindows, TheRecommendationWindowAnswers)
{
    MonitorViewSignals requests;
    MonitorWindows windows(requests);
    NotifyView& notify = *windows.views().notify;
    EXPECT_FALSE(notify.isVisible());
    // The notify form does not exist until the first exec creates it.
    EXPECT_EQ(windows.notifyForm(), nullptr);   // made only when needed
    bool seenOpen = false;
    // exec blocks in a modal loop, so the checks and clicks run from a zero-delay timer that fires
    // inside that loop, after the form has been created and shown.
    QTimer::singleShot(0, [&] {
        seenOpen = notify.isVisible();
        windows.notifyForm()->doNotShowBox()->setChecked(true);
        windows.notifyForm()->beginButton()->click();
    });
    NotifyContent content;
    content.description = QStringLiteral("This window appears when training is needed.");
    // The answer carries both the chosen way out and the state of the tick box at that moment.
    const NotifyAnswer answer = notify.exec(content);
    EXPECT_TRUE(seenOpen);
    EXPECT_EQ(answer.result, NotifyAnswer::BeginTraining);
    EXPECT_TRUE(answer.doNotShowAgain);
    EXPECT_FALSE(notify.isVisible());
}
