#pragma once
// A file opened with a Windows sharing mode. Every open takes advisory
// open-file-description locks that all of our processes honour, so two of our
// processes -- and two objects inside one process -- conflict exactly as two
// Windows handles with the same access and share flags would:
//   an open asking for read access fails if another open denies reading,
//   an open asking for write access fails if another open denies writing,
//   an open denying reading fails if another open reads,
//   an open denying writing fails if another open writes.
// A refused open reports Locked, distinct from NotFound.
#include <QString>
#include <QtGlobal>

namespace platform {

enum class FileAccess { Read, Write, ReadWrite };

// Which other opens this one tolerates (Windows FILE_SHARE_READ / _WRITE).
enum class FileShare {
    Exclusive,      // share nothing
    DenyWrite,      // others may read
    DenyRead,       // others may write
    ShareAll,       // others may read and write
};

enum class FileDisposition {
    OpenExisting,   // fail with NotFound when missing
    OpenAlways,     // create when missing
    CreateAlways,   // create, or truncate an existing file (after the sharing check)
};

enum class OpenOutcome { Ok, NotFound, Locked, Refused };

class SharedFile {
public:
    SharedFile() = default;
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;

    // `permissions` apply when the file is created (the umask still applies);
    // users' private files pass 0600.
    OpenOutcome open(const QString& path, FileAccess access, FileShare share,
                     FileDisposition disposition = FileDisposition::OpenExisting, int permissions = 0666);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    QString path() const { return path_; }

    // Plain byte I/O at the current position; -1 on error.
    qint64 read(char* data, qint64 maxSize);
    qint64 write(const char* data, qint64 size);  // writes all or reports -1
    bool seek(qint64 pos);
    qint64 pos() const;
    qint64 size() const;
    bool truncate(qint64 size);
    bool sync();
    int handle() const { return fd_; }
    // Whether the open file is still the one its path names. A writer that
    // replaces the file by renaming a new one over it leaves earlier opens on
    // the old file; such an open must be made again to see the new contents.
    bool stillAtPath() const;

private:
    int fd_ = -1;
    QString path_;
};

} // namespace platform
