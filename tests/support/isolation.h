#pragma once
// What every test that touches files or a program's shared objects runs in,
// so that no test sees the machine's folders or another test's state:
//  - its own temporary folder, which KORVALA_ROOT names, and private XDG
//    config, data and runtime folders in another one;
//  - a fresh workspace (ws) with scripted message boxes, an error log
//    writing into the folder, empty language texts, settings, difficult-key
//    sets, typing analyzer, sound state and user; it is in force for code
//    that still reaches the program-wide objects, with fresh desktop markers.
// Everything is put back when the object ends, the current folder included.
// The fake clock is there to be used; a test puts it in force with
// useFakeClock().
#include "support/platform/scripted_dialogs.h"
#include "support/private_folders.h"

#include "platform/clock.h"
#include "platform/desktop_markers.h"
#include "workspace/workspace.h"

#include <QString>

namespace testsupport {

class Isolation {
public:
    Isolation();
    ~Isolation();
    Isolation(const Isolation&) = delete;
    Isolation& operator=(const Isolation&) = delete;

    // Makes the fake clock the workspace's clock.
    void useFakeClock() { services->clock = &clock; }

    QString configHome() const { return folders_.configHome(); }
    QString dataHome() const { return folders_.dataHome(); }
    QString runtimeDir() const { return folders_.runtimeDir(); }

private:
    PrivateFolders folders_;

public:
    TempDir& root = folders_.root;
    platform::ScriptedDialogs dialogs;
    platform::FakeClock clock;

    workspace::Workspace ws;
    // The workspace's parts, under the names tests use.
    platform::Services* const services = &ws.services;
    settings::ErrorLog& log = ws.log;
    settings::TLocalize& texts = ws.texts;
    settings::KVSettings* const kv = &ws.settings;
    typing_data::DifficultKeySets& difficultKeys = ws.difficultKeys;
    analyzer::TypingAnalyzer& analyzer = ws.analyzer;
    toolbox::SoundState* const sounds = &ws.sounds;
    typing_data::CurrentUser& currentUser = ws.learner;

private:
    platform::DesktopMarkers markers_;
    platform::ScopedDesktopMarkers useMarkers_{&markers_};
    // Last, so that a user still open is written back and released while
    // everything it may touch is still in force.
    workspace::InstalledWorkspace installed_{ws};
};

} // namespace testsupport
