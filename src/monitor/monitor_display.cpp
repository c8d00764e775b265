#include "monitor/monitor_display.h"

#include "analyzer/typing_analyzer.h"
#include "monitor/needle.h"
#include "platform/clock.h"

#include <algorithm>
#include <cmath>

namespace monitor {

MonitorDisplay::MonitorDisplay(WidgetView& widget, GraphView& graph, analyzer::TypingAnalyzer& analyzer,
                               const platform::Clock& clock, Sources sources, QObject* parent)
    : QObject(parent), widget_(widget), graph_(graph), analyzer_(analyzer), clock_(clock), sources_(std::move(sources))
{
    // A timer of the main thread: everything it touches lives there.
    timer_.setInterval(kRefreshMs);
    connect(&timer_, &QTimer::timeout, this, &MonitorDisplay::refreshTick);
}

void MonitorDisplay::setLabels(bool englishArtwork, const QString& title, const QString& words,
                               const QString& time, const QString& speed)
{
    shown_.englishArtwork = englishArtwork;
    shown_.titleLabel = title;
    shown_.wordsLabel = words;
    shown_.timeLabel = time;
    shown_.speedLabel = speed;
    wake();
}

void MonitorDisplay::setScroll(bool on)
{
    shown_.scroll = on;
    wake();
}

void MonitorDisplay::setLaunchedDuringTutor(bool on)
{
    launched_ = on;
    wake();
}

void MonitorDisplay::start()
{
    on_ = true;
    wake();
}

void MonitorDisplay::stop()
{
    on_ = false;
    setTicking(false);
}

void MonitorDisplay::wake()
{
    if (on_ && widget_.isVisible())
        setTicking(true);
}

void MonitorDisplay::setTicking(bool on)
{
    if (timer_.isActive() == on)
        return;
    if (on)
        timer_.start();
    else
        timer_.stop();
    if (sources_.ticking)
        sources_.ticking(on);
}

void MonitorDisplay::refreshTick()
{
    // Keys first: the refresh shows them, and a new title counts after them.
    if (sources_.takeWaitingKeys)
        sources_.takeWaitingKeys();
    UpdateInfo();
    // A hidden widget shows nothing; showing it starts the refresh again.
    if (!widget_.isVisible() || !changing())
        setTicking(false);
}

bool MonitorDisplay::changing() const
{
    if (drawing_)
        return true;
    // While not tracking the widget shows the figures it remembered.
    if (!sources_.tracking || !sources_.tracking())
        return false;
    // Both run from a burst's first character until its cancel, at the
    // latest the idle one 6 s after its last character.
    return analyzer_.TypingTimer.Running() || analyzer_.TypingTimer2.Running();
}

void MonitorDisplay::wordTyped(const QString& word)
{
    lastWord_ = word;
    wake();
}

void MonitorDisplay::setSpeedScale(const SpeedScale& scale)
{
    speedScale_ = scale;
    if (speedScale_.divisor < 1)
        speedScale_.divisor = 1;
}

void MonitorDisplay::speedSample(quint32 intervalMs)
{
    model_.addInterval(intervalMs, clock_.tickCount());
    drawing_ = true;
    wake();
}

void MonitorDisplay::speedGraphStop()
{
    drawing_ = false;
    // The cancel changed the figures: one more refresh shows them.
    wake();
}

void MonitorDisplay::UpdateInfo()
{
    if (!widget_.isVisible())
        return;
    dial_ = int(std::lround(model_.value())) / 5;
    const bool tracking = sources_.tracking && sources_.tracking();
    if (tracking) {
        launched_ = false;
        const bool measurable = analyzer_.EfficiencyInfo.GetshortSimpleSpeed() > 0;
        if (measurable) {
            graph_.setProgress(std::min(dial_, kMaxProgress));
            shown_.averageSpeed = QString::number(analyzer_.EfficiencyInfo.GetSimpleSpeed() / speedScale_.divisor);
            if (!speedScale_.unitName.isEmpty())
                shown_.averageSpeed += u' ' + speedScale_.unitName;
            // The fade-in starts when the speed becomes measurable, not at
            // every refresh of the burst.
            if (!measurable_)
                widget_.startFadeIn();
        }
        measurable_ = measurable;
        updateWidget(true, measurable ? lastWord_ : kShortBurst);
    } else {
        measurable_ = false;
        graph_.setProgress(0);
        updateWidget(false, launched_ ? kLaunchedText : QString());
    }

    if (drawing_)
        graph_.advance(model_.step(clock_.tickCount()));

    if (sources_.foregroundTitle) {
        const QString title = sources_.foregroundTitle();
        if (title_ && *title_ != title && tracking && sources_.cancelAnalysis)
            sources_.cancelAnalysis();
        title_ = title;
    }
}

void MonitorDisplay::updateWidget(bool active, const QString& wordLine)
{
    WidgetPaintState state = shown_;
    if (active) {
        // Shown now, and remembered for the inactive look.
        shown_.dial = dial_;
        shown_.words = QString::number(analyzer_.EfficiencyInfo.TypedWords);
        // The time shows whole seconds: formatted when they change, not at
        // every refresh.
        const int seconds = analyzer_.TypingTimer.Seconds();
        if (seconds != timeShownFor_) {
            shown_.typingTime = analyzer_.TypingTimer.TimeString();
            timeShownFor_ = seconds;
        }
        state = shown_;
    }
    state.active = active;
    state.wordLine = wordLine;
    state.needleAngle = needleAngle(state.dial);
    state.needleTip = needleTip(state.dial);
    // An update is new when the words, the dial, the time, the active flag
    // or the word line changed. The day's average speed alone makes none:
    // it moves with nearly every key, and is shown with the next change of
    // the others (while typing, at the latest when the time shows another
    // second).
    if (painted_) {
        WidgetPaintState same = state;
        same.averageSpeed = painted_->averageSpeed;
        if (same == *painted_)
            return;
    }
    painted_ = state;
    widget_.paint(state);
}

} // namespace monitor
