#pragma once
// A private XDG_RUNTIME_DIR for one test, restored afterwards.
#include "support/temp_dir.h"

#include <QByteArray>
#include <QtGlobal>

class ScopedRuntimeDir {
public:
    ScopedRuntimeDir() : had_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), saved_(qgetenv("XDG_RUNTIME_DIR"))
    {
        qputenv("XDG_RUNTIME_DIR", dir_.path().toLocal8Bit());
    }
    ~ScopedRuntimeDir()
    {
        if (had_)
            qputenv("XDG_RUNTIME_DIR", saved_);
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    QString path() const { return dir_.path(); }

private:
    testsupport::TempDir dir_;
    bool had_;
    QByteArray saved_;
};
