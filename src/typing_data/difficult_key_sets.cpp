/*
 * Builds the two difficult-key sets with combination limits 8 and 20.
 */
#include "typing_data/difficult_key_sets.h"

namespace typing_data {

DifficultKeySets::DifficultKeySets() : sets_{TDifficultKeys(8), TDifficultKeys(20)} {}

} // namespace typing_data
