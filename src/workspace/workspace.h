#pragma once
// Workspace: what one running program shares, in one object. Each program
// builds one at start-up and passes it, or only the part a component uses,
// down by reference: the settings of the installation, the language texts,
// the current user with the layout and word follower loaded for them, the
// difficult-key sets, the typing analyzer, the drill sounds, the error log
// and the OS services (clock, message boxes, random source, web access).
//
// Two workspaces in one process do not see each other: each analyzer feeds
// its own difficult keys and word follower and reads its own texts and clock.
#include "analyzer/typing_analyzer.h"
#include "course_model/learner_values.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "toolbox/sounds.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/user_current.h"

#include <memory>

namespace program_settings {
class TProgramSettings;
}

namespace workspace {

class Workspace {
public:
    // The services start as the program's defaults (console message boxes,
    // the system clock, no web access) until the program installs its own.
    Workspace();
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    platform::Services services;
    settings::ErrorLog log;
    settings::TLocalize texts;
    settings::KVSettings settings;
    // The folders of the installation; set by the start-up that reads them.
    program_settings::TProgramSettings* program = nullptr;
    typing_data::DifficultKeySets difficultKeys;
    toolbox::SoundState sounds;

    // The user, their layout and word follower. Declared after what a user
    // writes back through, so that the user goes first.
    typing_data::CurrentUser learner;
    analyzer::TypingAnalyzer analyzer;

    // The user and layout as courses are read for them; problems in a
    // course file are told in this workspace's message boxes.
    course_model::LearnerView learnerView();
    std::function<void(const QString&)> courseProblems();
    // What users are opened with: these folders and this workspace's texts,
    // settings, services, difficult keys, word follower and layout slot.
    typing_data::UserContext userContext(const typing_data::UserFolders& folders);
    // The same in the folders of the installation read (`program`); the
    // current folder's when none has been read.
    typing_data::UserContext userContext();
};

// The OS services (message boxes, clock, code page, random source, web
// access) and the error report are the process's own: file classes and the
// error report show a box or log a problem far from any workspace, through
// platform::services() and settings::errorLog(). A program puts its
// workspace's ones in force with this object for as long as it runs.
class InstalledWorkspace {
public:
    explicit InstalledWorkspace(Workspace& workspace);
    // The user is written back first, while the workspace is still in force.
    ~InstalledWorkspace();
    InstalledWorkspace(const InstalledWorkspace&) = delete;
    InstalledWorkspace& operator=(const InstalledWorkspace&) = delete;

private:
    Workspace& workspace_;
    platform::ScopedReplacement<platform::Services, platform::servicesHolder> services_;
    settings::ScopedErrorLog log_;
};

} // namespace workspace
