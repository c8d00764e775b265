#pragma once
// What a user object works with besides its own files, handed in by whoever
// opens the user: the folders, the texts its messages and captions come
// from, the policy and workstation settings over its own values, the OS
// services (clock, message boxes), and the learner objects its statistics
// file is read into and written from (the difficult-key sets, the word
// follower) and where the layout it loads goes.
#include "typing_data/user_folders.h"

#include <memory>

namespace platform {
struct Services;
}
namespace settings {
class TLocalize;
struct KVSettings;
}

namespace typing_data {

class DifficultKeySets;
class TKeyDataExt;
class TWord;

struct UserContext {
    UserFolders folders;
    const settings::TLocalize& texts;
    const settings::KVSettings& settings;
    const platform::Services& services;
    DifficultKeySets& difficultKeys;
    TWord& words;
    // The learner's current layout: LoadDefaultKeyboard puts its layout here.
    std::unique_ptr<TKeyDataExt>& layout;

    // The same objects with other folders.
    UserContext withFolders(const UserFolders& other) const
    {
        return {other, texts, settings, services, difficultKeys, words, layout};
    }
};

} // namespace typing_data
