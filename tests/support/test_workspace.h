#pragma once
// The workspace a test builds for itself, so that no test sees the machine's
// folders or another test's state:
//  - its own temporary folder, which KORVALA_ROOT names, and private XDG
//    config, data and runtime folders in another one;
//  - a fresh workspace (ws) with scripted message boxes, an error log
//    writing into the folder, empty language texts, settings, difficult-key
//    sets, typing analyzer, sound state and no user; its message boxes,
//    clock and error report are the process's while it lives, with fresh
//    desktop markers.
// Everything is put back when the object ends, the current folder included.
// A test adds what it needs: the fake clock (withFakeClock), language texts
// (withTexts), a policy (withPolicy), a learner (withUser).
#include "support/platform/scripted_dialogs.h"
#include "support/private_folders.h"

#include "platform/clock.h"
#include "platform/desktop_markers.h"
#include "workspace/workspace.h"

#include <QString>

namespace testsupport {

class TestWorkspace {
public:
    TestWorkspace();
    ~TestWorkspace();
    TestWorkspace(const TestWorkspace&) = delete;
    TestWorkspace& operator=(const TestWorkspace&) = delete;

    // Makes the fake clock the workspace's clock.
    TestWorkspace& withFakeClock()
    {
        services->clock = &clock;
        return *this;
    }
    // Loads the language file `file` of `folder` into the texts; a test
    // fails when it cannot be read.
    TestWorkspace& withTexts(const QString& folder, const QString& file = QStringLiteral("language.eng"));
    // Policy settings with these lines (a file in the test's folder).
    TestWorkspace& withPolicy(const QByteArray& lines);
    // A new user `name` in `folder` (the test's folder when empty) as the
    // workspace's learner; a test fails when it cannot be made (and gets an
    // in-memory visitor instead).
    typing_data::TUser& withUser(const QString& name, const QString& folder = {});
    // What users in `folder` are opened with.
    typing_data::UserContext users(const QString& folder) { return ws.userContext(typing_data::UserFolders::inFolder(folder)); }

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
