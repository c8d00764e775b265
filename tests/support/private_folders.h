#pragma once
// A test's own folders: a temporary folder, which KORVALA_ROOT names, and
// private XDG config, data and runtime folders in another one. The
// variables and the current folder are put back when the object ends.
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <QString>

namespace testsupport {

class PrivateFolders {
public:
    PrivateFolders();
    ~PrivateFolders();
    PrivateFolders(const PrivateFolders&) = delete;
    PrivateFolders& operator=(const PrivateFolders&) = delete;

    QString configHome() const { return home_.file(QStringLiteral("config")); }
    QString dataHome() const { return home_.file(QStringLiteral("data")); }
    QString runtimeDir() const { return home_.file(QStringLiteral("runtime")); }

private:
    TempDir home_;   // kept apart, so that the test's folder holds only what the test puts there

public:
    TempDir root;

private:
    QString savedFolder_;
    ScopedEnv configHome_;
    ScopedEnv dataHome_;
    ScopedEnv runtimeDir_;
    ScopedEnv installation_;
};

} // namespace testsupport
