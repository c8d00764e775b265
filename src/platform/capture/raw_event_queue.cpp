#include "raw_event_queue.h"

namespace platform::capture {

bool RawEventQueue::push(const RawEvent& event, bool urgent)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    events_.append(event);
    if (!urgent || wakePending_)
        return false;
    wakePending_ = true;
    return true;
}

bool RawEventQueue::isEmpty() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return events_.isEmpty();
}

QList<RawEvent> RawEventQueue::takeAll()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    QList<RawEvent> taken;
    taken.swap(events_);
    wakePending_ = false;
    return taken;
}

} // namespace platform::capture
