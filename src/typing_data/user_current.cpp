#include "typing_data/user_current.h"

namespace typing_data {

namespace {

CurrentUser& builtIn()
{
    static CurrentUser holder;
    return holder;
}

CurrentUser* installed = nullptr;

} // namespace

CurrentUser& currentUser() { return installed ? *installed : builtIn(); }

ScopedCurrentUser::ScopedCurrentUser() : previous_(installed) { installed = &own_; }

ScopedCurrentUser::~ScopedCurrentUser()
{
    // The user is written back and released before the holder it belongs to goes.
    own_.user.reset();
    installed = previous_;
}

} // namespace typing_data
