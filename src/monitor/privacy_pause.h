#pragma once
// The times the monitor counts nothing although a user is logged on: while
// the session is locked (somebody else may be at the desk, or nobody), and
// for a while the user asked for ("Pause for 15 minutes" in the tray menu),
// which ends when the clock passes its end or when the user resumes.
//
// Nothing of what is typed meanwhile reaches the analysis: no counter, no
// word, no letter pair, no day figure.
#include <QString>
#include <QtGlobal>

namespace platform {
class Clock;
}

namespace monitor {

class PrivacyPause {
public:
    static constexpr quint32 kUserPauseMs = 15 * 60 * 1000;

    // The user's pause runs on `clock`, which must outlive the object.
    explicit PrivacyPause(const platform::Clock& clock) : clock_(clock) {}

    void setLocked(bool locked) { locked_ = locked; }
    bool locked() const { return locked_; }

    // The user's pause, from now for `ms`; a second one starts afresh.
    void pauseFor(quint32 ms);
    void resume() { userPause_ = false; }
    // The user's pause has not run out yet.
    bool userPaused() const;
    // Milliseconds the user's pause has left; 0 when it is not on.
    quint32 remainingMs() const;
    // Its end as a day number (the clock's now() + remainingMs()); 0 when not on.
    double endsAt() const;

    // Nothing is counted now.
    bool active() const { return locked_ || (userPause_ && userPaused()); }
    // "no", "locked", "user", or "locked+user", for the status.
    QString statusName() const;

private:
    const platform::Clock& clock_;
    bool locked_ = false;
    bool userPause_ = false;
    quint32 start_ = 0;    // the clock's tick count when the user's pause began
    quint32 length_ = 0;
};

} // namespace monitor
