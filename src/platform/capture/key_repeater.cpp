#include "key_repeater.h"

namespace platform::capture {

namespace {

// a - b on the wrapping millisecond clock, as a signed distance.
qint32 distance(quint32 a, quint32 b) { return qint32(a - b); }

} // namespace

void KeyRepeater::setControls(const RepeatControls& controls)
{
    controls_ = controls;
    if (controls_.intervalMs == 0)
        controls_.intervalMs = 1;   // a zero interval would repeat without end
    if (!controls_.enabled)
        repeating_.clear();
}

void KeyRepeater::press(int device, int keycode, quint32 time, const Sink& out)
{
    catchUp(time, true, out);
    if (!controls_.enabled || keycode < 0 || keycode >= int(controls_.perKey.size()) || !controls_.perKey.test(size_t(keycode)))
        return;
    const auto found = repeating_.find(device);
    // The server ignores a press of the key that already repeats.
    if (found != repeating_.end() && found->second.keycode == keycode)
        return;
    repeating_[device] = Repeat{keycode, time + controls_.delayMs};
}

void KeyRepeater::release(int device, int keycode, quint32 time, const Sink& out)
{
    catchUp(time, true, out);
    const auto found = repeating_.find(device);
    if (found != repeating_.end() && found->second.keycode == keycode)
        repeating_.erase(found);
}

void KeyRepeater::repeatUntil(quint32 time, const Sink& out) { catchUp(time, false, out); }

std::optional<quint32> KeyRepeater::nextRepeat() const
{
    std::optional<quint32> next;
    for (const auto& [device, repeat] : repeating_)
        if (!next || distance(repeat.due, *next) < 0)
            next = repeat.due;
    return next;
}

void KeyRepeater::catchUp(quint32 time, bool strict, const Sink& out)
{
    // Repeats of different devices come out in time order.
    for (;;) {
        auto earliest = repeating_.end();
        for (auto it = repeating_.begin(); it != repeating_.end(); ++it)
            if (earliest == repeating_.end() || distance(it->second.due, earliest->second.due) < 0)
                earliest = it;
        if (earliest == repeating_.end())
            return;
        const qint32 ahead = distance(time, earliest->second.due);
        if (ahead < 0 || (strict && ahead == 0))
            return;
        const quint32 due = earliest->second.due;
        earliest->second.due += controls_.intervalMs;
        out(earliest->first, earliest->second.keycode, due);
    }
}

} // namespace platform::capture
