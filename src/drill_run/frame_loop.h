#pragma once
// The frame loop of the games. A frame runs when at least the interval has
// passed since the last one by the tick count (or the tick count wrapped
// below it); between frames the program sleeps until a single wake-up at
// the moment the next frame is due. The loop never spins: without a wake-up
// pending nothing runs, so a stopped (paused) game costs nothing.
//
// The wake-ups come from a FrameWaker: a precise one-shot timer in the
// program, the key script's clock in the harness, so that a script with
// "wait MS" plays a game frame by frame on a fake clock.
#include <QtGlobal>
#include <functional>
#include <memory>

namespace drill_run {

class FrameWaker {
public:
    virtual ~FrameWaker() = default;
    // Calls `wake` once, `ms` milliseconds from now; replaces a pending wake-up.
    virtual void wakeIn(quint32 ms, std::function<void()> wake) = 0;
    virtual void cancel() = 0;
};

// The program's waker: a precise single-shot Qt timer.
std::unique_ptr<FrameWaker> makeTimerFrameWaker();

class GameFrameLoop {
public:
    // `tickNow` reads the tick count of the drill's clock.
    GameFrameLoop(FrameWaker& waker, std::function<quint32()> tickNow);
    ~GameFrameLoop();
    GameFrameLoop(const GameFrameLoop&) = delete;
    GameFrameLoop& operator=(const GameFrameLoop&) = delete;

    // Whether a frame may run now (the game is running and not closing).
    std::function<bool()> canStep;
    // One frame.
    std::function<void()> frame;
    // Right after each frame, outside it (what waited for the frame runs here).
    std::function<void()> afterFrame;

    // Starts the frames: the interval counts from tick 0, so the first
    // frame is due at once.
    void start();
    // No more frames until start.
    void stop();
    bool running() const { return running_; }
    bool inFrame() const { return inFrame_; }

    quint32 interval() const { return interval_; }
    // A new interval, counted from now.
    void setInterval(quint32 ms);
    quint32 prevTickCount() const { return prevTick_; }
    // Milliseconds until the next frame is due (0: due now).
    quint32 msUntilDue() const;
    // Frames run since the loop was made.
    quint64 framesRun() const { return frames_; }

private:
    void wake();
    void schedule();

    FrameWaker& waker_;
    std::function<quint32()> tickNow_;
    quint32 interval_ = 100;
    quint32 prevTick_ = 0;
    quint64 frames_ = 0;
    bool running_ = false;
    bool inFrame_ = false;
};

} // namespace drill_run
