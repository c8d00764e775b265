#include "monitor/gui/widget_fade.h"

namespace monitor::gui {

WidgetFade::WidgetFade(std::function<void(int)> apply, QObject* parent) : QObject(parent), apply_(std::move(apply))
{
    fadeIn_.setInterval(kTickMs);
    fadeOut_.setInterval(kTickMs);
    connect(&fadeIn_, &QTimer::timeout, this, &WidgetFade::fadeInTick);
    connect(&fadeOut_, &QTimer::timeout, this, &WidgetFade::fadeOutTick);
}

void WidgetFade::setOpacity(int value)
{
    value = qBound(0, value, 255);
    if (value == opacity_)
        return;
    opacity_ = value;
    if (apply_)
        apply_(value);
}

void WidgetFade::mouseEntered()
{
    // The user looks at it: no fade may take the opacity away meanwhile.
    fadeIn_.stop();
    fadeOut_.stop();
    setOpacity(kHover);
}

void WidgetFade::mouseLeft() { setOpacity(kLeft); }

void WidgetFade::startFadeIn()
{
    fadeOut_.stop();
    // Called at every refresh while typing is measured: when there is
    // nothing left to raise, no timer starts.
    if (opacity_ >= (highlight_ ? kHighlightTop : kFadeInTop)) {
        fadeIn_.stop();
        if (highlight_)
            startFadeOut();
        return;
    }
    if (!fadeIn_.isActive()) {
        fadeIn_.start();
        emit fadeInStarted();
    }
}

void WidgetFade::startFadeOut()
{
    fadeIn_.stop();
    if (opacity_ < (highlight_ ? kHighlightBelow : kFadeOutBelow)) {
        endFadeOut();
        return;
    }
    if (!fadeOut_.isActive())
        fadeOut_.start();
}

void WidgetFade::fadeInTick()
{
    fadeOut_.stop();
    const int top = highlight_ ? kHighlightTop : kFadeInTop;
    if (opacity_ < top)
        setOpacity(opacity_ + 1);
    if (opacity_ >= top) {
        fadeIn_.stop();
        if (highlight_)
            startFadeOut();
    }
}

void WidgetFade::fadeOutTick()
{
    fadeIn_.stop();
    const int below = highlight_ ? kHighlightBelow : kFadeOutBelow;
    if (opacity_ >= below)
        setOpacity(opacity_ - 1);
    if (opacity_ < below)
        endFadeOut();
}

void WidgetFade::endFadeOut()
{
    fadeOut_.stop();
    highlight_ = false;
    emit fadedOut();
}

} // namespace monitor::gui
