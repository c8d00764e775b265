#pragma once
// The review wizard in the drill harness: its choice page answered from the
// command line (--builder), printed and grabbed, and its result page printed.
#include <QString>

namespace drill_engine {
class TBookFormEx;
class TBuilderView;
class TWizResultView;
}

namespace coursewright {

class PageGrabber;
struct HarnessOptions;

// Prints the page's offer, makes the --builder choices, grabs the page into
// `shotPath` (when given) and starts the review; a page that refuses the
// choices prints why, is grabbed with its message and is cancelled.
void answerBuilderPage(drill_engine::TBuilderView& page, const HarnessOptions& options, drill_engine::TBookFormEx& book,
                       const PageGrabber& grabber, const QString& shotPath);

// "review result: keys=... before=... after=..."
void printReviewResultPage(const drill_engine::TWizResultView& page);

} // namespace coursewright
