/*
 * Keeps the single program-wide CurrentUser in a function-local static, created on first call.
 */
#include "typing_data/user_current.h"

namespace typing_data {

platform::ProgramWide<CurrentUser>& currentUserHolder()
{
    static platform::ProgramWide<CurrentUser> holder;
    return holder;
}

CurrentUser& currentUser() { return currentUserHolder().get(); }

} // namespace typing_data
