#include "raw_event_queue.h"

namespace platform::capture {

void RawEventQueue::add(const RawEvent& event, bool urgent)
{
    batch_.push_back(event);
    batchUrgent_ = batchUrgent_ || urgent;
}

bool RawEventQueue::handOver(bool* handed)
{
    if (handed)
        *handed = !batch_.empty();
    if (batch_.empty())
        return false;
    const std::lock_guard<std::mutex> lock(mutex_);
    if (handedOver_.empty())
        handedOver_.swap(batch_);
    else
        handedOver_.insert(handedOver_.end(), batch_.begin(), batch_.end());
    batch_.clear();
    urgent_ = urgent_ || batchUrgent_;
    batchUrgent_ = false;
    if (!urgent_ || wakePending_ || polled_)
        return false;
    wakePending_ = true;
    return true;
}

bool RawEventQueue::setPolled(bool on)
{
    const std::lock_guard<std::mutex> lock(mutex_);
    polled_ = on;
    // Under the same lock as handOver(): a batch handed over while polling
    // was on is either seen here or wakes the main thread itself.
    if (on || !urgent_ || wakePending_)
        return false;
    wakePending_ = true;
    return true;
}

bool RawEventQueue::isEmpty() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return handedOver_.empty();
}

void RawEventQueue::takeAll(std::vector<RawEvent>& into)
{
    into.clear();
    const std::lock_guard<std::mutex> lock(mutex_);
    into.swap(handedOver_);
    urgent_ = false;
    wakePending_ = false;
}

} // namespace platform::capture
