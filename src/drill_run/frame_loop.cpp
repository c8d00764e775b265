#include "drill_run/frame_loop.h"

#include <QTimer>

namespace drill_run {

namespace {

class TimerFrameWaker : public FrameWaker {
public:
    TimerFrameWaker()
    {
        timer_.setSingleShot(true);
        // Frames are timed to the millisecond: a coarse timer would slip by
        // up to 5 % of the interval.
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (wake_)
                wake_();
        });
    }
    void wakeIn(quint32 ms, std::function<void()> wake) override
    {
        wake_ = std::move(wake);
        timer_.start(int(qMin<quint32>(ms, 0x7FFFFFFF)));
    }
    void cancel() override { timer_.stop(); }

private:
    QTimer timer_;
    std::function<void()> wake_;
};

} // namespace

std::unique_ptr<FrameWaker> makeTimerFrameWaker() { return std::make_unique<TimerFrameWaker>(); }

GameFrameLoop::GameFrameLoop(FrameWaker& waker, std::function<quint32()> tickNow)
    : waker_(waker), tickNow_(std::move(tickNow))
{
}

GameFrameLoop::~GameFrameLoop() { waker_.cancel(); }

void GameFrameLoop::start()
{
    running_ = true;
    prevTick_ = 0;
    schedule();
}

void GameFrameLoop::stop()
{
    running_ = false;
    waker_.cancel();
}

void GameFrameLoop::setInterval(quint32 ms)
{
    interval_ = ms;
    prevTick_ = tickNow_();
    // A frame reschedules itself when it is done.
    if (running_ && !inFrame_)
        schedule();
}

quint32 GameFrameLoop::msUntilDue() const
{
    const quint32 now = tickNow_();
    if (now < prevTick_)
        return 0;   // the tick count wrapped
    const quint32 passed = now - prevTick_;
    return passed >= interval_ ? 0 : interval_ - passed;
}

void GameFrameLoop::schedule()
{
    if (!running_)
        return;
    waker_.wakeIn(msUntilDue(), [this] { wake(); });
}

void GameFrameLoop::wake()
{
    if (!running_ || inFrame_)
        return;
    if (msUntilDue() == 0) {
        if (canStep && !canStep()) {
            // Paused or closing: the game starts the loop again when it resumes.
            running_ = false;
            return;
        }
        prevTick_ = tickNow_();
        inFrame_ = true;
        ++frames_;
        if (frame)
            frame();
        inFrame_ = false;
        if (afterFrame)
            afterFrame();
    }
    schedule();
}

} // namespace drill_run
