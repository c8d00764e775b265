#pragma once
// Keys typed while a keyboard drill waits: the pause after a key group, the
// feedback second of a key introduction. The wait paces the lesson, but a
// learner who types on is not to lose keys: they are kept in the order typed
// and handed to the drill once the wait is over.
#include <QString>
#include <functional>

namespace drill_engine {

class HeldKeys {
public:
    void hold(QChar key) { keys_.append(key); }
    bool isEmpty() const { return keys_.isEmpty(); }
    const QString& keys() const { return keys_; }
    void clear() { keys_.clear(); }

    // Hands the held keys to `handle`, oldest first, while `waiting` says no
    // new wait has begun; the keys after one that started a wait stay held
    // for its end.
    void release(const std::function<bool()>& waiting, const std::function<void(QChar&)>& handle);

private:
    QString keys_;
    bool releasing_ = false;
};

} // namespace drill_engine
