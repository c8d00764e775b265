/*
 * Builds the test's private folders and points XDG_CONFIG_HOME, XDG_DATA_HOME, XDG_RUNTIME_DIR and
 * KORVALA_ROOT at them. Each variable goes through a ScopedEnv, which restores its old value when
 * the object ends.
 */
#include "support/private_folders.h"

#include <QDir>
#include <QFile>

namespace testsupport {

namespace {

// The folder made private, as a runtime folder must be.
QByteArray madeFolder(const QString& path, bool privateFolder = false)
{
    // mkpath also creates any missing parent folders.
    QDir().mkpath(path);
    if (privateFolder)
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFile::encodeName(path);
}

} // namespace

// Members are built in declaration order, so home_ and root exist before the initializers below
// call configHome() or root.path().
PrivateFolders::PrivateFolders()
    : savedFolder_(QDir::currentPath()),
      configHome_("XDG_CONFIG_HOME", madeFolder(configHome())),
      dataHome_("XDG_DATA_HOME", madeFolder(dataHome())),
      runtimeDir_("XDG_RUNTIME_DIR", madeFolder(runtimeDir(), true)),
      installation_("KORVALA_ROOT", QFile::encodeName(root.path()))
{
}

// The destructor body runs before the members are destroyed, so the current folder is put back
// before the temporary folders are removed.
PrivateFolders::~PrivateFolders() { QDir::setCurrent(savedFolder_); }

} // namespace testsupport
