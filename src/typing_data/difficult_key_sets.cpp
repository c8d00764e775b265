#include "typing_data/difficult_key_sets.h"

namespace typing_data {

DifficultKeySets::DifficultKeySets() : sets_{TDifficultKeys(8), TDifficultKeys(20)} {}

namespace {

DifficultKeySets*& current()
{
    static DifficultKeySets programWide;
    static DifficultKeySets* installed = &programWide;
    return installed;
}

} // namespace

DifficultKeySets& difficultKeySets()
{
    return *current();
}

ScopedDifficultKeySets::ScopedDifficultKeySets() : previous_(current())
{
    current() = &own_;
}

ScopedDifficultKeySets::~ScopedDifficultKeySets()
{
    current() = previous_;
}

} // namespace typing_data
