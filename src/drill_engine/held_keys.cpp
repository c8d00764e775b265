#include "drill_engine/held_keys.h"

namespace drill_engine {

void HeldKeys::release(const std::function<bool()>& waiting, const std::function<void(QChar&)>& handle)
{
    // A wait that ends while the keys are handed over (the handler ran out
    // the clock) must not start a second hand-over in the middle of this one:
    // the order would break.
    if (releasing_)
        return;
    releasing_ = true;
    while (!keys_.isEmpty() && !waiting()) {
        QChar key = keys_.front();
        keys_.remove(0, 1);
        handle(key);
    }
    releasing_ = false;
}

} // namespace drill_engine
