#include "platform/capture/raw_event_queue.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::capture::RawEvent;
using platform::capture::RawEventQueue;

namespace {

// A script of what the two threads do, one letter per step:
//   p / r   the capture thread adds a key press (urgent) / release (not urgent)
//   h / H   it hands the batch over and expects no wake-up / one wake-up
//   t       the main thread takes everything
//   P       the main thread polls: hand-overs wake nobody
//   o / O   it stops polling and expects no wake-up / one wake-up
// The expected wake-ups and the order of the taken keys are worked out by
// hand: a batch wakes the main thread once when it holds a press and no
// wake-up is pending; releases never wake it by themselves.
struct Case {
    const char* name;
    const char* steps;
    const char* taken;   // codes taken, in order: each event's code is its step number
};

std::string run(const char* steps)
{
    RawEventQueue queue;
    std::string taken;
    std::vector<RawEvent> into;
    for (int i = 0; steps[i]; ++i) {
        const char step = steps[i];
        if (step == 'p' || step == 'r') {
            queue.add(RawEvent{RawEvent::Key, i, step == 'p', quint32(i)}, step == 'p');
        } else if (step == 'h' || step == 'H') {
            EXPECT_EQ(queue.handOver(), step == 'H') << "step " << i;
        } else if (step == 'P') {
            EXPECT_FALSE(queue.setPolled(true)) << "step " << i;
        } else if (step == 'o' || step == 'O') {
            EXPECT_EQ(queue.setPolled(false), step == 'O') << "step " << i;
        } else if (step == 't') {
            queue.takeAll(into);
            for (const RawEvent& e : into)
                taken += std::to_string(e.code) + (e.down ? "p " : "r ");
            taken += "| ";
        }
    }
    return taken;
}

} // namespace

TEST(RawEventQueue, ABatchWakesTheMainThreadAtMostOnce)
{
    const Case cases[] = {
        {"press and release in one batch", "prHht", "0p 1r | "},
        {"a release alone waits for a press", "rhpHt", "0r 2p | "},
        {"batches before the main thread woke", "pHprhht", "0p 2p 3r | "},
        {"taking re-arms the wake-up", "pHtpHt", "0p | 3p | "},
        {"nothing to take", "htpHt", "| 2p | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.steps), c.taken);
    }
}

// While the main thread polls, it takes the events at its own pace; when it
// stops, whatever urgent waits gets the wake-up it would have had, once.
TEST(RawEventQueue, APolledQueueWakesNobodyUntilPollingStops)
{
    const Case cases[] = {
        {"polled batches wait to be taken", "Pphprhpht", "1p 3p 4r 6p | "},
        {"stopping with a press waiting wakes", "PphOt", "1p | "},
        {"stopping after the take: nothing waits", "Pphto", "1p | "},
        {"a release alone never wakes", "Prhot", "1r | "},
        {"a wake-up already on its way is not doubled", "pHPphot", "0p 3p | "},
        {"after polling, a batch wakes again", "PopHt", "2p | "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(c.steps), c.taken);
    }
}

TEST(RawEventQueue, HandOverTellsWhetherTheBatchHeldEvents)
{
    RawEventQueue queue;
    bool handed = true;
    EXPECT_FALSE(queue.handOver(&handed));
    EXPECT_FALSE(handed);
    queue.add(RawEvent{RawEvent::Key, 30, false, 1}, false);
    EXPECT_FALSE(queue.handOver(&handed));   // a release: no wake-up, but handed over
    EXPECT_TRUE(handed);
    EXPECT_FALSE(queue.isEmpty());
}
