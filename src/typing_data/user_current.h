#pragma once
// The program-wide current user and the keyboard layout loaded for it. The
// program creates them once at start and frees them at the end; tests install
// their own holder with ScopedCurrentUser.
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/word.h"

#include <memory>

namespace typing_data {

struct CurrentUser {
    std::unique_ptr<TUser> user;
    std::unique_ptr<TKeyDataExt> keyData;   // the current keyboard layout
    TWord words;                            // the word follower and its ring of words
};

// The holder in use; never null.
CurrentUser& currentUser();

class ScopedCurrentUser {
public:
    ScopedCurrentUser();
    ~ScopedCurrentUser();
    ScopedCurrentUser(const ScopedCurrentUser&) = delete;
    ScopedCurrentUser& operator=(const ScopedCurrentUser&) = delete;
    CurrentUser* operator->() { return &own_; }
    CurrentUser& get() { return own_; }

private:
    CurrentUser own_;
    CurrentUser* previous_;
};

} // namespace typing_data
