#include "raw_event_queue.h"

namespace platform::capture {

bool RawEventQueue::push(const RawEvent& event)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool wasEmpty = events_.isEmpty();
    events_.append(event);
    return wasEmpty;
}

QList<RawEvent> RawEventQueue::takeAll()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    QList<RawEvent> taken;
    taken.swap(events_);
    return taken;
}

} // namespace platform::capture
