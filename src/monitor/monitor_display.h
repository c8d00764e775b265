#pragma once
// What the speed widget and the history graph show, refreshed every 150 ms
// while the widget is visible (UpdateInfo).
//
// The dial follows the speed graph's value (characters per minute, shown as
// words per minute). While tracking, a burst long enough to measure fades
// the widget in and shows the last typed word; a shorter one shows
// " (...) ". While not tracking the widget shows its inactive look with the
// figures it showed last. The widget is only asked to paint when anything it
// paints changed, the active flag and the word line included, so a refresh
// with nothing new costs no painting.
//
// The refresh also notices a change of the foreground window's title: the
// user went elsewhere, so the word in progress is cancelled.
//
// The last typed word lives only here and in the widget; it is never logged.
#include "monitor/monitor_view.h"
#include "monitor/speed_graph_model.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

namespace analyzer {
class TypingAnalyzer;
}

namespace monitor {

class MonitorDisplay : public QObject {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 150;
    static constexpr int kMaxProgress = 120;
    static inline const QString kShortBurst = QStringLiteral(" (...) ");
    static inline const QString kLaunchedText = QStringLiteral("Strikewise Launched!");

    struct Sources {
        std::function<bool()> tracking;            // a user is logged on and observed
        std::function<QString()> foregroundTitle;  // empty: titles are not watched
        std::function<void()> cancelAnalysis;      // the foreground title changed (reason 1)
    };

    MonitorDisplay(WidgetView& widget, GraphView& graph, analyzer::TypingAnalyzer& analyzer, Sources sources,
                   QObject* parent = nullptr);

    // Labels and looks that come from the language and the user's settings.
    void setLabels(bool englishArtwork, const QString& title, const QString& words, const QString& time,
                   const QString& speed);
    void setScroll(bool on);
    // The monitor started while the tutor ran: "Strikewise Launched!" until
    // tracking starts.
    void setLaunchedDuringTutor(bool on) { launched_ = on; }

    // The refresh runs while the widget is visible.
    void start();
    void stop();
    bool refreshing() const { return timer_.isActive(); }

    void UpdateInfo();

    // From the analysis.
    void wordTyped(const QString& word) { lastWord_ = word; }
    void speedSample(quint32 intervalMs);
    void speedGraphStop() { drawing_ = false; }

    int dial() const { return dial_; }
    const SpeedGraphModel& graphModel() const { return model_; }
    bool graphDrawing() const { return drawing_; }

private:
    void updateWidget(bool active, const QString& wordLine);

    WidgetView& widget_;
    GraphView& graph_;
    analyzer::TypingAnalyzer& analyzer_;
    Sources sources_;
    QTimer timer_;
    SpeedGraphModel model_;
    bool drawing_ = false;
    bool measurable_ = false;
    bool launched_ = false;
    int dial_ = 0;
    QString lastWord_;
    WidgetPaintState shown_;           // the figures shown while active, kept for the inactive look
    std::optional<WidgetPaintState> painted_;
    std::optional<QString> title_;
};

} // namespace monitor
