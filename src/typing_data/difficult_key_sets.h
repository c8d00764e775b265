#pragma once
// The learner's two difficult-key sets: set 0 (combination limit 8) and
// set 1 (limit 20), one of which is active. The workspace owns them; users
// and the analyzer are handed them.
#include "typing_data/difficult_keys.h"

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

} // namespace typing_data
