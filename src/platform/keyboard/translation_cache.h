#pragma once
// The translations of one layout, remembered per key and modifier state.
// Working a key out from the keymap takes several xkbcommon state objects and
// string conversions; the typing monitor asks for the same few dozen keys all
// day long, so each (key, state) pair is worked out once.
//
// Only what a key gives in a state is kept: it depends on nothing else (a
// pending dead key is composed by the caller). The cache holds one layout at
// a time and empties itself when asked about another, which keeps it small
// and means a layout switch can never hand out the old layout's characters.
#include "keyboard_layout_service.h"

#include <QHash>

namespace platform {

class TranslationCache {
public:
    // The remembered translation, or null when there is none yet.
    const KeyTranslation* find(const QString& layoutName, int scanCode, const KeyState& state) const
    {
        if (layoutName != layout_)
            return nullptr;
        const auto found = entries_.constFind(keyOf(scanCode, state));
        return found == entries_.constEnd() ? nullptr : &found.value();
    }

    void store(const QString& layoutName, int scanCode, const KeyState& state, const KeyTranslation& translation)
    {
        if (layoutName != layout_) {
            entries_.clear();
            layout_ = layoutName;
        }
        entries_.insert(keyOf(scanCode, state), translation);
    }

    void clear()
    {
        entries_.clear();
        layout_.clear();
    }

    const QString& layout() const { return layout_; }
    qsizetype size() const { return entries_.size(); }

private:
    // Every part of KeyState that changes a translation takes part.
    static_assert(sizeof(KeyState) == 5, "a new KeyState field must take part in the cache key");
    static quint64 keyOf(int scanCode, const KeyState& state)
    {
        const quint64 bits = quint64(state.shift) | quint64(state.altGr) << 1 | quint64(state.ctrl) << 2
            | quint64(state.capsLock) << 3 | quint64(state.numLock) << 4;
        return quint64(quint32(scanCode)) << 5 | bits;
    }

    QString layout_;
    QHash<quint64, KeyTranslation> entries_;
};

} // namespace platform
