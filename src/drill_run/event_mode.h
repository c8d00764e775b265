#pragma once
// The drill states and the close results a drill hands back to its runner.
#include <QtGlobal>

namespace drill_run {

enum TEventMode : quint8 {
    emBegin = 0,     // loaded, waiting for the first keystroke
    emRunning = 1,
    emPaused = 2,
    emEnd = 3,
};

// Close results of a drill (what Execute returns).
enum CloseCode : int {
    kCloseNone = 0,          // ended from outside; the result's Checked follows Completed
    kCloseFinished = 1,      // Enter after the end
    kCloseCancelled = 2,     // Cancel or Esc before the end
    kCloseNext = 3,          // Next, or "Skip to results" on the goal card
    kCloseStop = 4,          // Cancel after the end: stop the exercise
    kCloseSkipWelcome = 5,   // the result page asked to skip the welcome page
    kCloseReviewKeys = 7,    // the result page asked for a review of keys
};

} // namespace drill_run
