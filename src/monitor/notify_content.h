#pragma once
// What the training recommendation window shows: the three problem indices
// as coloured gauges, a line each on the difficult keys, capital letters and
// words, and a comment that grows more urgent with the combined index. The
// texts come from the language files; with English the window keeps its own
// captions.
#include "monitor/monitor_view.h"

namespace analyzer {
class TypingAnalyzer;
}
namespace settings {
class TLocalize;
}

namespace monitor {

// Below the medium limit light blue, from the high limit on red, else yellow.
NotifyGauge::Colour gaugeColour(int index);

// The figures of `analyzer`, worded in `texts`.
NotifyContent prepareNotifyContent(analyzer::TypingAnalyzer& analyzer, const settings::TLocalize& texts,
                                   const QString& description);

} // namespace monitor
