#include "monitor/fakes/recording_views.h"

namespace monitor {

void RecordingWidgetView::startFadeIn()
{
    ++fadeIns;
    // With the highlight the fade-in reaches full opacity and the fade-out
    // that follows ends at 149, ending the highlight.
    if (highlight) {
        alpha = 149;
        highlight = false;
    } else {
        alpha = 150;
    }
}

void RecordingWidgetView::startFadeOut()
{
    ++fadeOuts;
    alpha = highlight ? 149 : 69;
    highlight = false;
}

NotifyAnswer RecordingNotifyView::exec(const NotifyContent& content)
{
    shown.append(content);
    showing = true;
    if (whileOpen)
        whileOpen();
    showing = false;
    return answer;
}

} // namespace monitor
