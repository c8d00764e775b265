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

std::vector<KeyRepeater::Repeat>::iterator KeyRepeater::repeatOf(int device)
{
    auto it = repeating_.begin();
    while (it != repeating_.end() && it->device < device)
        ++it;
    return it;
}

void KeyRepeater::press(int device, int keycode, quint32 time, const Sink& out)
{
    catchUp(time, true, out);
    if (!controls_.enabled || keycode < 0 || keycode >= int(controls_.perKey.size()) || !controls_.perKey.test(size_t(keycode)))
        return;
    const auto found = repeatOf(device);
    const Repeat repeat{device, keycode, time + controls_.delayMs};
    if (found == repeating_.end() || found->device != device)
        repeating_.insert(found, repeat);
    else if (found->keycode != keycode)   // the server ignores a press of the key that already repeats
        *found = repeat;
}

void KeyRepeater::release(int device, int keycode, quint32 time, const Sink& out)
{
    catchUp(time, true, out);
    const auto found = repeatOf(device);
    if (found != repeating_.end() && found->device == device && found->keycode == keycode)
        repeating_.erase(found);
}

void KeyRepeater::repeatUntil(quint32 time, const Sink& out) { catchUp(time, false, out); }

std::optional<quint32> KeyRepeater::nextRepeat() const
{
    std::optional<quint32> next;
    for (const Repeat& repeat : repeating_)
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
            if (earliest == repeating_.end() || distance(it->due, earliest->due) < 0)
                earliest = it;
        if (earliest == repeating_.end())
            return;
        const qint32 ahead = distance(time, earliest->due);
        if (ahead < 0 || (strict && ahead == 0))
            return;
        const quint32 due = earliest->due;
        earliest->due += controls_.intervalMs;
        out(earliest->device, earliest->keycode, due);
    }
}

} // namespace platform::capture
