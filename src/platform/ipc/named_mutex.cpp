/*
 * Implements named mutexes as flock() locks on lock files. create opens or makes the file and
 * takes an exclusive lock, kept through the open descriptor stored in held_; release closes that
 * descriptor, and exists probes with a shared lock that it gives back at once. The destructor
 * closes every held descriptor, which lets go of all of this object's mutexes.
 */
#include "platform/ipc/named_mutex.h"

#include "platform/ipc/runtime_folder.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace platform::ipc {

namespace {

int openLockFile(const QString& path, bool create)
{
    const QByteArray native = QFile::encodeName(path);
    // O_NOFOLLOW fails when the lock file's path is a symbolic link; the probe opens read-only and
    // never creates, so exists leaves no file behind.
    const int flags = O_CLOEXEC | O_NOFOLLOW | (create ? (O_RDWR | O_CREAT) : O_RDONLY);
    int fd;
    do {
        fd = ::open(native.constData(), flags, 0600);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

int tryLock(int fd, int operation)
{
    int rc;
    do {
        // LOCK_NB makes flock fail with EWOULDBLOCK instead of waiting; an interrupted call is
        // retried.
        rc = ::flock(fd, operation | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

} // namespace

LockFileMutexes::LockFileMutexes(const QString& folder) : folder_(folder) {}

LockFileMutexes::~LockFileMutexes()
{
    for (int fd : std::as_const(held_))
        ::close(fd);
}

QString LockFileMutexes::folder(QString* error) const
{
    return folder_.isEmpty() ? privateRuntimeFolder(error) : folder_;
}

QString LockFileMutexes::lockFilePath(const QString& name) const
{
    if (!isValidObjectName(name))
        return {};
    const QString base = folder(nullptr);
    return base.isEmpty() ? QString() : base + u'/' + name + QStringLiteral(".lock");
}

NamedMutexes::Outcome LockFileMutexes::create(const QString& name, QString* error)
{
    QString ignored;
    QString& why = error ? *error : ignored;
    // A second create for a name this object holds reports AlreadyExists without touching the
    // file.
    if (held_.contains(name))
        return Outcome::AlreadyExists;
    if (!isValidObjectName(name)) {
        why = QStringLiteral("Not a valid mutex name: ") + name;
        return Outcome::Failed;
    }
    const QString base = folder(&why);
    if (base.isEmpty())
        return Outcome::Failed;
    const QString path = base + u'/' + name + QStringLiteral(".lock");
    const int fd = openLockFile(path, true);
    if (fd < 0) {
        why = QStringLiteral("Cannot open ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
        return Outcome::Failed;
    }
    ::fchmod(fd, 0600);
    // A process that only probes the mutex holds a shared lock for a moment;
    // a few quick retries keep such a probe from passing for an owner.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Five tries with 10 ms after each failure give a probing exists() about 40 ms between the
        // first and last try to give its shared lock back before the mutex counts as held.
        if (tryLock(fd, LOCK_EX) == 0) {
            held_.insert(name, fd);
            return Outcome::Created;
        }
        if (errno != EWOULDBLOCK) {
            why = QStringLiteral("Cannot lock ") + path + QStringLiteral(": ")
                  + QString::fromLocal8Bit(std::strerror(errno));
            ::close(fd);
            return Outcome::Failed;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(fd);
    return Outcome::AlreadyExists;
}

void LockFileMutexes::release(const QString& name)
{
    const auto it = held_.find(name);
    if (it == held_.end())
        return;
    ::close(it.value());   // closing the descriptor drops its lock
    held_.erase(it);
}

bool LockFileMutexes::exists(const QString& name)
{
    if (held_.contains(name))
        return true;
    const QString path = lockFilePath(name);
    if (path.isEmpty())
        return false;
    const int fd = openLockFile(path, false);
    if (fd < 0)
        return false;   // never created: nobody holds it
    // The shared lock fails with EWOULDBLOCK only while an exclusive lock is held; when it
    // succeeds, closing the descriptor gives it back. Any other failure counts as not held.
    const bool held = tryLock(fd, LOCK_SH) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace platform::ipc
