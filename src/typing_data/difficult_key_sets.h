#pragma once
// The two program-wide difficult-key sets: set 0 (combination limit 8) and
// set 1 (limit 20), one of which is active. Callers reach them through
// difficultKeySets(); a test installs its own holder with
// ScopedDifficultKeySets and gets fresh, empty sets.
#include "typing_data/difficult_keys.h"

#include "platform/program_wide.h"

#include <array>

namespace typing_data {

class DifficultKeySets {
public:
    DifficultKeySets();

    TDifficultKeys& set(int index) { return sets_[index == 1 ? 1 : 0]; }
    TDifficultKeys& active() { return set(activeIndex_); }
    int activeIndex() const { return activeIndex_; }
    // 0 or 1; any other value selects set 0.
    void setActiveIndex(int index) { activeIndex_ = index == 1 ? 1 : 0; }

private:
    std::array<TDifficultKeys, 2> sets_;
    int activeIndex_ = 0;
};

// The holder in use.
DifficultKeySets& difficultKeySets();
platform::ProgramWide<DifficultKeySets>& difficultKeySetsHolder();

// Installs a fresh holder for the lifetime of the object and restores the
// previous one afterwards.
using ScopedDifficultKeySets = platform::ScopedInstance<DifficultKeySets, difficultKeySetsHolder>;

} // namespace typing_data
