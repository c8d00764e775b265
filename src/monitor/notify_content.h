#pragma once
// What the training recommendation window says about the analysed typing:
// each gauge's colour against the difficult-key limits, the line under each
// gauge, the comment on the whole, and the window's captions in the user's
// language. The controller gathers the figures; the window only shows the
// content.
#include "monitor/monitor_view.h"

#include <functional>

namespace monitor {

// The analysis' figures for the window.
struct NotifyFigures {
    int keyIndex = 0;             // problem indexes, 0-100
    int capitalIndex = 0;
    int wordIndex = 0;
    int combinedIndex = 0;
    int difficultKeys = 0;        // among the ten worst
    int difficultCapitals = 0;
    int difficultWords = 0;       // of the five worst, those at or above the medium limit
    int mediumLimit = 33;
    int highLimit = 66;
};

// Red at or above the high limit, light blue below the medium one, yellow between.
NotifyGauge::Colour gaugeColour(int index, int mediumLimit, int highLimit);

// `text` looks a language text up by number; `english`: the language is
// English and the window keeps its own captions.
NotifyContent makeNotifyContent(const NotifyFigures& figures, const QString& description, bool english,
                                const std::function<QString(int)>& text);

} // namespace monitor
