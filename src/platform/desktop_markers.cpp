/*
 * Keeps a two-way table of case-folded names and handles with reference counts, and holds the
 * program-wide instance through ProgramWide.
 */
#include "platform/desktop_markers.h"

namespace platform {

quint16 DesktopMarkers::find(const QString& name) const
{
    return byName_.value(key(name), 0);
}

quint16 DesktopMarkers::add(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength)
        return 0;
    // A name that already exists, in any letter case, gets one more reference and keeps its first
    // spelling.
    if (const quint16 existing = find(name)) {
        ++byHandle_[existing].references;
        return existing;
    }
    // Handles run from 0xC000 to 0xFFFF, as string atoms do; freed ones are reused.
    constexpr int kHandles = 0x10000 - kFirstHandle;
    if (byHandle_.size() >= kHandles)
        return 0;
    // Skips handles in use, wrapping from 0xFFFF to 0xC000; the full-table check above guarantees
    // a free one, so this ends. A freed handle comes back only after the counter wraps.
    while (byHandle_.contains(next_))
        next_ = next_ == 0xFFFF ? kFirstHandle : quint16(next_ + 1);
    const quint16 handle = next_;
    next_ = next_ == 0xFFFF ? kFirstHandle : quint16(next_ + 1);
    byHandle_.insert(handle, Marker{name, 1});
    byName_.insert(key(name), handle);
    return handle;
}

bool DesktopMarkers::remove(quint16 handle)
{
    auto it = byHandle_.find(handle);
    if (it == byHandle_.end())
        return false;
    if (--it->references <= 0) {
        byName_.remove(key(it->name));
        byHandle_.erase(it);
    }
    return true;
}

ProgramWide<DesktopMarkers>& desktopMarkersHolder()
{
    static ProgramWide<DesktopMarkers> holder;
    return holder;
}

DesktopMarkers& desktopMarkers() { return desktopMarkersHolder().get(); }

DesktopMarkers* setDesktopMarkers(DesktopMarkers* markers) { return desktopMarkersHolder().replace(markers); }

} // namespace platform
