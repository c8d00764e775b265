#pragma once
// What every test that touches files or program-wide objects runs in, so
// that no test sees the machine's folders or another test's state:
//  - its own temporary folder, which KORVALA_ROOT names, and private XDG
//    config, data and runtime folders in another one;
//  - fresh program-wide objects: a copy of the services with scripted
//    message boxes, an error log writing into the folder, empty language
//    texts, KV settings, difficult-key sets, typing analyzer, sound state,
//    desktop markers and current-user holder.
// Everything is put back when the object ends, the current folder included.
// The fake clock is there to be used; a test puts it in force with
// useFakeClock().
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include "analyzer/typing_analyzer.h"
#include "platform/clock.h"
#include "platform/desktop_markers.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "toolbox/sounds.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/user_current.h"

#include <QString>

namespace testsupport {

class Isolation {
public:
    Isolation();
    ~Isolation();
    Isolation(const Isolation&) = delete;
    Isolation& operator=(const Isolation&) = delete;

    // Makes the fake clock the program's clock.
    void useFakeClock() { services->clock = &clock; }

    QString configHome() const { return home_.file(QStringLiteral("config")); }
    QString dataHome() const { return home_.file(QStringLiteral("data")); }
    QString runtimeDir() const { return home_.file(QStringLiteral("runtime")); }

private:
    TempDir home_;   // kept apart, so that the test's folder holds only what the test puts there

public:
    TempDir root;
    platform::ScriptedDialogs dialogs;
    platform::FakeClock clock;
    settings::ErrorLog log;
    settings::TLocalize texts;

private:
    QString savedFolder_;
    ScopedEnv configHome_;
    ScopedEnv dataHome_;
    ScopedEnv runtimeDir_;
    ScopedEnv installation_;

public:
    platform::ScopedServices services;
    settings::ScopedKVSettings kv;
    typing_data::ScopedDifficultKeySets difficultKeys;
    analyzer::ScopedTypingAnalyzer analyzer;
    toolbox::ScopedSounds sounds;

private:
    settings::ScopedErrorLog useLog_{&log};
    settings::ScopedLocalize useTexts_{&texts};
    platform::DesktopMarkers markers_;
    platform::ScopedDesktopMarkers useMarkers_{&markers_};

public:
    // Last, so that a user still open is written back and released while
    // everything it may touch is still in force.
    typing_data::ScopedCurrentUser currentUser;
};

} // namespace testsupport
