#pragma once
// The learner: the current user and the keyboard layout and word follower
// loaded for them. The workspace owns one; the user is handed the layout slot
// and the word follower through its UserContext.
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"
#include "typing_data/word.h"

#include <memory>

namespace typing_data {

struct CurrentUser {
    std::unique_ptr<TUser> user;
    std::unique_ptr<TKeyDataExt> keyData;   // the current keyboard layout
    TWord words;                            // the word follower and its ring of words

    CurrentUser() = default;
    CurrentUser(const CurrentUser&) = delete;
    CurrentUser& operator=(const CurrentUser&) = delete;
    // The user is written back before the layout and the words it refers to go.
    ~CurrentUser() { user.reset(); }
};

} // namespace typing_data
