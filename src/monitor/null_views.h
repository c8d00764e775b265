/*
 * Empty implementations of the four monitor view interfaces. Every action does nothing, and every
 * query reports an invisible, unavailable or empty state.
 */
#pragma once
// Views that show nothing: the controller uses them for every view its
// environment leaves out, so that it never asks whether a view is there.
#include "monitor/monitor_view.h"

#include <QList>
#include <QPoint>
#include <QRect>

namespace monitor {

// Reports no work areas, an empty geometry and an opacity of 0, and keeps nothing passed to
// setGeometry.
class NullWidgetView : public WidgetView {
public:
    void show() override {}
    void hide() override {}
    bool isVisible() const override { return false; }
    QRect geometry() const override { return {}; }
    void setGeometry(const QRect&) override {}
    QList<QRect> workAreas() const override { return {}; }
    void paint(const WidgetPaintState&) override {}
    void startFadeIn() override {}
    void startFadeOut() override {}
    void setLaunchHighlight(bool) override {}
    int opacity() const override { return 0; }
};

class NullGraphView : public GraphView {
public:
    void show() override {}
    void hide() override {}
    bool isVisible() const override { return false; }
    void setSpeedScale(const SpeedScale&) override {}
    void advance(double) override {}
    void minimiseToTaskbar() override {}
    void setProgress(int) override {}
};

class NullTrayView : public TrayView {
public:
    // isAvailable() returns false, and balloons, tooltips and menu states passed in are dropped.
    bool isAvailable() const override { return false; }
    void setIconState(int) override {}
    void setToolTip(const QString&) override {}
    void setMenuState(const TrayMenuState&) override {}
    void openMenu(const QPoint&) override {}
    void showBalloon(const Balloon&) override {}
};

class NullNotifyView : public NotifyView {
public:
    bool isVisible() const override { return false; }
    // Returns a default-constructed answer at once, without showing the content.
    NotifyAnswer exec(const NotifyContent&) override { return {}; }
};

} // namespace monitor
