#pragma once
// Views without windows that keep what they were asked to show, so that the
// headless monitor can report it ("--status") and tests can check it. They
// keep no typed word beyond the last paint state.
#include "monitor/monitor_view.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <functional>

namespace monitor {

// A widget on a desktop of the given work areas (800 x 800 unless set).
// The fades end at once at their final opacity.
class RecordingWidgetView : public WidgetView {
public:
    void show() override { visible = true; ++shows; }
    void hide() override { visible = false; ++hides; }
    bool isVisible() const override { return visible; }
    QRect geometry() const override { return rect; }
    void setGeometry(const QRect& r) override { rect = r; }
    QList<QRect> workAreas() const override { return areas; }
    void paint(const WidgetPaintState& state) override { paints.append(state); }
    void startFadeIn() override;
    void startFadeOut() override;
    void setLaunchHighlight(bool on) override { highlight = on; }
    int opacity() const override { return alpha; }

    bool visible = false;
    int shows = 0;
    int hides = 0;
    QRect rect;
    QList<QRect> areas{QRect(0, 0, 800, 800)};
    QList<WidgetPaintState> paints;
    int fadeIns = 0;
    int fadeOuts = 0;
    bool highlight = false;
    int alpha = 0;
};

class RecordingGraphView : public GraphView {
public:
    void show() override { visible = true; }
    void hide() override { visible = false; }
    bool isVisible() const override { return visible; }
    void setSpeedScale(const SpeedScale& s) override { scale = s; }
    void advance(double value) override { values.append(value); }
    void minimiseToTaskbar() override { ++minimised; }
    void setProgress(int value) override { progress = value; }

    bool visible = false;
    SpeedScale scale;
    QList<double> values;
    int minimised = 0;
    int progress = 0;
};

class RecordingTrayView : public TrayView {
public:
    bool isAvailable() const override { return available; }
    void setIconState(int state) override { iconState = state; iconStates.append(state); }
    void setToolTip(const QString& text) override { toolTip = text; }
    void setMenuState(const TrayMenuState& state) override { menu = state; }
    void openMenu(const QPoint& at) override { menuOpenings.append(at); }
    void showBalloon(const Balloon& balloon) override { balloons.append(balloon); }

    bool available = true;
    int iconState = 0;          // 0 until the controller set one
    QList<int> iconStates;
    QString toolTip;
    TrayMenuState menu;
    QList<QPoint> menuOpenings;
    QList<Balloon> balloons;
};

// Answers every window with `answer` (Skip unless set).
class RecordingNotifyView : public NotifyView {
public:
    bool isVisible() const override { return showing; }
    NotifyAnswer exec(const NotifyContent& content) override;

    QList<NotifyContent> shown;
    NotifyAnswer answer;
    bool showing = false;
    // Runs while the window "is open" (with isVisible() true).
    std::function<void()> whileOpen;
};

} // namespace monitor
