#pragma once
// The program-wide current user and the keyboard layout loaded for it. The
// program creates them once at start and frees them at the end; tests install
// their own holder with ScopedCurrentUser.
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/word.h"

#include "platform/program_wide.h"

#include <memory>

namespace typing_data {

struct CurrentUser {
    std::unique_ptr<TUser> user;
    std::unique_ptr<TKeyDataExt> keyData;   // the current keyboard layout
    TWord words;                            // the word follower and its ring of words
};

// The holder in use; never null.
CurrentUser& currentUser();
platform::ProgramWide<CurrentUser>& currentUserHolder();

// A fresh, empty holder in use for the lifetime of the object.
class ScopedCurrentUser : public platform::ScopedInstance<CurrentUser, currentUserHolder> {
public:
    // The user is written back and released while its holder is still the
    // one in use, and before the layout and the words it refers to go.
    ~ScopedCurrentUser() { get().user.reset(); }
};

} // namespace typing_data
