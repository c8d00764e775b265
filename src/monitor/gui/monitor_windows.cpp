/*
 * Builds the monitor's concrete windows and wraps them in adapters that implement the controller's
 * view interfaces, so the controller reaches the speed widget, the graph window and the
 * recommendation form only through WidgetView, GraphView and NotifyView. The constructor also
 * forwards the windows' signals to the shared MonitorViewSignals object. views() hands out the
 * adapters and the tray icon as raw pointers that stay valid only while this object lives.
 */
#include "monitor/gui/monitor_windows.h"

#include "monitor/gui/graph_window.h"
#include "monitor/gui/info_on_top.h"
#include "monitor/gui/notify_form.h"
#include "monitor/gui/tray_icon.h"

#include <QGuiApplication>
#include <QScreen>

namespace monitor::gui {

class MonitorWindows::WidgetAdapter : public WidgetView {
public:
    explicit WidgetAdapter(TInfoOnTop& widget) : widget_(widget) {}

    void show() override { widget_.show(); }
    void hide() override { widget_.hide(); }
    bool isVisible() const override { return widget_.isVisible(); }
    QRect geometry() const override { return widget_.frameGeometry(); }
    void setGeometry(const QRect& rect) override
    {
        widget_.resize(rect.size());
        widget_.move(rect.topLeft());
    }
    // Primary screen first, then each other screen, each as its available geometry; the list is
    // empty when Qt reports no screens.
    QList<QRect> workAreas() const override
    {
        QList<QRect> areas;
        if (QScreen* primary = QGuiApplication::primaryScreen())
            areas.append(primary->availableGeometry());
        for (QScreen* screen : QGuiApplication::screens())
            if (screen != QGuiApplication::primaryScreen())
                areas.append(screen->availableGeometry());
        return areas;
    }
    void paint(const WidgetPaintState& state) override { widget_.paint(state); }
    void startFadeIn() override { widget_.fade().startFadeIn(); }
    void startFadeOut() override { widget_.fade().startFadeOut(); }
    void setLaunchHighlight(bool on) override { widget_.fade().setHighlight(on); }
    int opacity() const override { return widget_.fade().opacity(); }

private:
    TInfoOnTop& widget_;
};

class MonitorWindows::GraphAdapter : public GraphView {
public:
    explicit GraphAdapter(GraphWindow& window) : window_(window) {}

    // Showing or hiding only switches the host window's history display; the window itself is not
    // shown or hidden here.
    void show() override { window_.setHistoryShown(true); }
    void hide() override { window_.setHistoryShown(false); }
    bool isVisible() const override { return window_.historyShown(); }
    void setSpeedScale(const SpeedScale& scale) override { window_.graph().setSpeedScale(scale); }
    void advance(double value) override { window_.graph().advance(value); }
    void minimiseToTaskbar() override { window_.minimiseToTaskbar(); }
    void setProgress(int value) override { window_.setProgress(value); }

private:
    GraphWindow& window_;
};

class MonitorWindows::NotifyAdapter : public NotifyView {
public:
    // Holds a reference to MonitorWindows' own pointer, so a form made here is the one
    // notifyForm() returns and is destroyed along with the windows.
    explicit NotifyAdapter(std::unique_ptr<TNotifyForm>& form) : form_(form) {}

    bool isVisible() const override { return form_ && form_->isVisible(); }
    NotifyAnswer exec(const NotifyContent& content) override
    {
        // The form is made on the first exec and reused for later ones.
        if (!form_)
            form_ = std::make_unique<TNotifyForm>();
        form_->prepare(content);
        NotifyAnswer answer;
        // The result is the form's exec() code as Qt returns it.
        answer.result = form_->exec();
        answer.doNotShowAgain = form_->doNotShowAgain();
        return answer;
    }

private:
    std::unique_ptr<TNotifyForm>& form_;
};

// Members are made in declaration order, so widget_ and graph_ exist before the adapters take
// references to them, and the adapters are destroyed before the windows.
MonitorWindows::MonitorWindows(MonitorViewSignals& requests)
    : requests_(requests), widget_(std::make_unique<TInfoOnTop>()), graph_(std::make_unique<GraphWindow>()),
      tray_(std::make_unique<TrayIcon>(requests)), widgetView_(std::make_unique<WidgetAdapter>(*widget_)),
      graphView_(std::make_unique<GraphAdapter>(*graph_)), notifyView_(std::make_unique<NotifyAdapter>(notify_))
{
    TInfoOnTop* widget = widget_.get();
    // Signal-to-signal connections: each widget click re-emits as the matching request signal.
    QObject::connect(widget, &TInfoOnTop::pauseActivateClicked, &requests_, &MonitorViewSignals::pauseActivate);
    QObject::connect(widget, &TInfoOnTop::trainingClicked, &requests_, &MonitorViewSignals::launchTraining);
    QObject::connect(widget, &TInfoOnTop::settingsClicked, &requests_, &MonitorViewSignals::settingsMenuRequested);
    QObject::connect(widget, &TInfoOnTop::minimiseClicked, &requests_, &MonitorViewSignals::minimiseRequested);
    QObject::connect(widget, &TInfoOnTop::closed, &requests_, &MonitorViewSignals::widgetClosed);
    QObject::connect(widget, &TInfoOnTop::escapeReleased, &requests_, &MonitorViewSignals::escapeReleased);
    QObject::connect(graph_.get(), &GraphWindow::restored, &requests_, &MonitorViewSignals::restoreRequested);
    tray_->setBalloonAnchor(widget);
    // With no primary screen the graph window keeps its default place.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        graph_->placeAtCentreOf(screen->availableGeometry());
    tray_->show();
}

// Defined here, where the windows' classes are complete, as unique_ptr's deleter needs.
MonitorWindows::~MonitorWindows() = default;

MonitorViews MonitorWindows::views()
{
    // The views are borrowed: the adapters and tray belong to this object, and the requests object
    // belongs to whoever passed it in.
    return {widgetView_.get(), graphView_.get(), tray_.get(), notifyView_.get(), &requests_};
}

} // namespace monitor::gui
