// Placeholder: the sharing-mode implementation is being written.
#include "platform/shared_file.h"
namespace platform {
SharedFile::~SharedFile() { close(); }
OpenOutcome SharedFile::open(const QString&, FileAccess, FileShare, FileDisposition) { return OpenOutcome::Refused; }
void SharedFile::close() {}
qint64 SharedFile::read(char*, qint64) { return -1; }
qint64 SharedFile::write(const char*, qint64) { return -1; }
bool SharedFile::seek(qint64) { return false; }
qint64 SharedFile::pos() const { return -1; }
qint64 SharedFile::size() const { return -1; }
bool SharedFile::truncate(qint64) { return false; }
bool SharedFile::sync() { return false; }
}
