#pragma once
// What the speed widget and the history graph show, refreshed every 150 ms
// while the widget is visible (UpdateInfo).
//
// The dial follows the speed graph's value (characters per minute, shown as
// words per minute). While tracking, a burst long enough to measure fades
// the widget in and shows the last typed word; a shorter one shows
// " (...) ". While not tracking the widget shows its inactive look with the
// figures it showed last. The widget is only asked to paint when the words,
// the dial, the typing time, the active flag, the word line or the looks
// changed, so a refresh with nothing new costs no painting; the day's
// average speed is painted with the next such change.
//
// The refresh also notices a change of the foreground window's title: the
// user went elsewhere, so the word in progress is cancelled.
//
// A background program that runs all day must not wake while nothing can
// change, so the refresh only ticks while something it shows changes on its
// own: the graph is drawing (it advances at every refresh), or a burst is
// being timed (its typing time and speeds grow with the clock). A tick that
// finds neither is the last one. Anything else that changes what is shown
// comes from an event, and wakes the refresh (wake()): a key or a click, a
// cancel, a new word, a change of the tracking state, of the looks, or of
// the foreground window, which the desktop reports itself.
//
// While the refresh ticks, it also takes the keys captured since the last
// tick (Sources::takeWaitingKeys): typing then wakes the program once per
// tick instead of once per batch of keys, and every refresh shows every key
// captured before it.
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
namespace platform {
class Clock;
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
        // Keys captured since the last refresh, taken first at every tick,
        // so that the refresh shows them and sees the title change after them.
        std::function<void()> takeWaitingKeys;
        // The refresh starts (true) or stops (false) ticking: while it ticks,
        // the keys need not wake the program themselves.
        std::function<void(bool)> ticking;
    };

    // The speed graph runs on `clock`. Everything given must outlive the display.
    MonitorDisplay(WidgetView& widget, GraphView& graph, analyzer::TypingAnalyzer& analyzer,
                   const platform::Clock& clock, Sources sources, QObject* parent = nullptr);

    // Labels and looks that come from the language and the user's settings.
    void setLabels(bool englishArtwork, const QString& title, const QString& words, const QString& time,
                   const QString& speed);
    void setScroll(bool on);
    // The day's average speed is shown in the user's unit, with its name;
    // until a user sets one, in words per minute without a name.
    void setSpeedScale(const SpeedScale& scale);
    // The monitor started while the tutor ran: "Strikewise Launched!" until
    // tracking starts.
    void setLaunchedDuringTutor(bool on);

    // The refresh is on while the widget is visible; start() also refreshes
    // at the next tick.
    void start();
    void stop();
    bool refreshing() const { return on_; }
    // A tick is due: something shown is still changing, or was woken.
    bool tickScheduled() const { return timer_.isActive(); }
    // Something shown may have changed: refresh at the next tick (unless
    // one is due anyway). Cheap enough to call for every key.
    void wake();
    // What the timer runs: UpdateInfo, and no further tick when nothing
    // shown changes any more. Public for tests that step without waiting.
    void refreshTick();

    void UpdateInfo();

    // From the analysis.
    void wordTyped(const QString& word);
    void speedSample(quint32 intervalMs);
    void speedGraphStop();

    int dial() const { return dial_; }
    const SpeedGraphModel& graphModel() const { return model_; }
    bool graphDrawing() const { return drawing_; }

private:
    // What is shown changes by itself, without an event.
    bool changing() const;
    void setTicking(bool on);
    void updateWidget(bool active, const QString& wordLine);

    WidgetView& widget_;
    GraphView& graph_;
    analyzer::TypingAnalyzer& analyzer_;
    const platform::Clock& clock_;
    Sources sources_;
    QTimer timer_;
    bool on_ = false;
    SpeedGraphModel model_;
    SpeedScale speedScale_{QString(), 5};
    bool drawing_ = false;
    bool measurable_ = false;
    bool launched_ = false;
    int dial_ = 0;
    QString lastWord_;
    WidgetPaintState shown_;           // the figures shown while active, kept for the inactive look
    int timeShownFor_ = -1;            // the typing time in shown_, in seconds
    std::optional<WidgetPaintState> painted_;
    std::optional<QString> title_;
};

} // namespace monitor
