#include "typing_data/difficult_key_sets.h"

namespace typing_data {

DifficultKeySets::DifficultKeySets() : sets_{TDifficultKeys(8), TDifficultKeys(20)} {}

platform::ProgramWide<DifficultKeySets>& difficultKeySetsHolder()
{
    static platform::ProgramWide<DifficultKeySets> holder;
    return holder;
}

DifficultKeySets& difficultKeySets() { return difficultKeySetsHolder().get(); }

} // namespace typing_data
