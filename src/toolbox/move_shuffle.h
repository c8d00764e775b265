#pragma once
// The stored programs' shuffle: for i = 0 to n - 2 the item at position i is
// moved to a random position 0..n - 2. Stored review drills and games were
// made with this order, so it is kept exactly; only its cost changes: moving
// items of a list one by one takes time with the square of its length (a
// review database of 600,000 words never finished), so the moves are made in
// a balanced tree, in time n log n.
#include <QStringList>
#include <functional>

namespace toolbox {

// `randomBelow(n)` gives a position 0..n - 1; it is called n - 1 times, in
// order, exactly as the one-by-one moves would call it.
void moveShuffle(QStringList& items, const std::function<int(int)>& randomBelow);

} // namespace toolbox
