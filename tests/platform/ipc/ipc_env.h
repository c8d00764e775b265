#pragma once
// A private XDG_RUNTIME_DIR for one test, restored afterwards.
#include "support/scoped_env.h"
#include "support/temp_dir.h"

class ScopedRuntimeDir {
public:
    QString path() const { return dir_.path(); }

private:
    testsupport::TempDir dir_;
    testsupport::ScopedEnv variable_{"XDG_RUNTIME_DIR", dir_.path().toLocal8Bit()};
};
