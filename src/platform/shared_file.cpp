#include "platform/shared_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Each open marks what it does and what it denies by a shared lock on one
// byte far beyond any real data. Open-file-description locks belong to the
// open, not to the process, so two opens inside one process see each other.
constexpr off_t kLockBase = 0x7FFFFFFF00000000LL;
enum LockByte : off_t { kHasRead = 0, kHasWrite = 1, kDeniesRead = 2, kDeniesWrite = 3 };

bool heldByOther(int fd, LockByte which)
{
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockBase + which;
    fl.l_len = 1;
    if (fcntl(fd, F_OFD_GETLK, &fl) != 0)
        return true;  // cannot tell: be safe and treat it as taken
    return fl.l_type != F_UNLCK;
}

bool mark(int fd, LockByte which)
{
    struct flock fl {};
    fl.l_type = F_RDLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = kLockBase + which;
    fl.l_len = 1;
    return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool reads(FileAccess a) { return a == FileAccess::Read || a == FileAccess::ReadWrite; }
bool writes(FileAccess a) { return a == FileAccess::Write || a == FileAccess::ReadWrite; }
bool deniesRead(FileShare s) { return s == FileShare::Exclusive || s == FileShare::DenyRead; }
bool deniesWrite(FileShare s) { return s == FileShare::Exclusive || s == FileShare::DenyWrite; }

} // namespace

SharedFile::~SharedFile() { close(); }

OpenOutcome SharedFile::open(const QString& path, FileAccess access, FileShare share, FileDisposition disposition,
                             int permissions)
{
    close();
    const QByteArray native = QFile::encodeName(path);
    int flags = O_CLOEXEC;
    // Read-only opens still need a readable descriptor for the shared marks;
    // every other open is read-write so that truncation works too.
    const bool needsWrite = writes(access) || disposition == FileDisposition::CreateAlways;
    flags |= needsWrite ? O_RDWR : O_RDONLY;
    if (disposition != FileDisposition::OpenExisting)
        flags |= O_CREAT;
    const int fd = ::open(native.constData(), flags, permissions);
    if (fd < 0)
        return errno == ENOENT ? OpenOutcome::NotFound : OpenOutcome::Refused;

    struct stat st {};
    if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return OpenOutcome::Refused;
    }

    // Check and mark under a whole-file flock, so that two opens racing in
    // different processes cannot both pass the check.
    if (flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        return OpenOutcome::Refused;
    }
    const bool conflict = (reads(access) && heldByOther(fd, kDeniesRead))
                          || (writes(access) && heldByOther(fd, kDeniesWrite))
                          || (deniesRead(share) && heldByOther(fd, kHasRead))
                          || (deniesWrite(share) && heldByOther(fd, kHasWrite));
    bool marked = !conflict;
    if (marked && reads(access))
        marked = mark(fd, kHasRead);
    if (marked && writes(access))
        marked = mark(fd, kHasWrite);
    if (marked && deniesRead(share))
        marked = mark(fd, kDeniesRead);
    if (marked && deniesWrite(share))
        marked = mark(fd, kDeniesWrite);
    flock(fd, LOCK_UN);
    if (!marked) {
        ::close(fd);  // releases any marks already taken
        return conflict ? OpenOutcome::Locked : OpenOutcome::Refused;
    }

    // Truncate only once the sharing check has passed: a locked file keeps its bytes.
    if (disposition == FileDisposition::CreateAlways && ftruncate(fd, 0) != 0) {
        ::close(fd);
        return OpenOutcome::Refused;
    }
    fd_ = fd;
    path_ = path;
    return OpenOutcome::Ok;
}

void SharedFile::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

qint64 SharedFile::read(char* data, qint64 maxSize)
{
    if (fd_ < 0)
        return -1;
    qint64 total = 0;
    while (total < maxSize) {
        const ssize_t n = ::read(fd_, data + total, static_cast<size_t>(maxSize - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return total > 0 ? total : -1;
        }
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

qint64 SharedFile::write(const char* data, qint64 size)
{
    if (fd_ < 0)
        return -1;
    qint64 total = 0;
    while (total < size) {
        const ssize_t n = ::write(fd_, data + total, static_cast<size_t>(size - total));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        total += n;
    }
    return total;
}

bool SharedFile::seek(qint64 pos) { return fd_ >= 0 && pos >= 0 && lseek(fd_, pos, SEEK_SET) == pos; }

qint64 SharedFile::pos() const { return fd_ < 0 ? -1 : lseek(fd_, 0, SEEK_CUR); }

qint64 SharedFile::size() const
{
    struct stat st {};
    if (fd_ < 0 || fstat(fd_, &st) != 0)
        return -1;
    return st.st_size;
}

bool SharedFile::truncate(qint64 size) { return fd_ >= 0 && ftruncate(fd_, size) == 0; }

bool SharedFile::stillAtPath() const
{
    struct stat open {};
    struct stat named {};
    if (fd_ < 0 || fstat(fd_, &open) != 0 || ::stat(QFile::encodeName(path_).constData(), &named) != 0)
        return false;
    return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool SharedFile::sync() { return fd_ >= 0 && fsync(fd_) == 0; }

} // namespace platform
