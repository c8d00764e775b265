#include "settings/safe_rewrite.h"

#include "platform/paths.h"
#include "platform/shared_file.h"

#include <QCryptographicHash>
#include <QFile>
#include <sys/stat.h>
#include <QFileInfo>

#include <optional>

#include <fcntl.h>
#include <unistd.h>

namespace settings {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;
using platform::SharedFile;

namespace {

// The trailer closes the recovery copy; it lives only in the copy, never in
// the settings file. It carries the length and a hash of the content, so a
// copy cut short or torn by a crash is recognised as incomplete.
const QByteArray kTrailerTag = QByteArrayLiteral("\n#korvala-recovery-copy ");

QByteArray withTrailer(const QByteArray& content)
{
    return content + kTrailerTag + QByteArray::number(content.size()) + ' '
           + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\n';
}

// The content of a recovery copy, or nothing when the trailer does not prove it whole.
std::optional<QByteArray> contentOf(const QByteArray& copy)
{
    if (!copy.endsWith('\n'))
        return std::nullopt;
    const qsizetype tag = copy.lastIndexOf(kTrailerTag);
    if (tag < 0)
        return std::nullopt;
    const QList<QByteArray> fields = copy.mid(tag + kTrailerTag.size()).trimmed().split(' ');
    bool ok = false;
    if (fields.size() != 2 || fields[0].toLongLong(&ok) != tag || !ok)
        return std::nullopt;
    const QByteArray content = copy.left(tag);
    if (QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() != fields[1])
        return std::nullopt;
    return content;
}

QByteArray readAll(SharedFile& f)
{
    const qint64 size = f.size();
    if (size < 0 || !f.seek(0))
        return {};
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 n = f.read(bytes.data(), size);
    bytes.truncate(n < 0 ? 0 : n);
    return bytes;
}

// Makes a created or removed directory entry durable.
void syncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

bool injected(const RewriteFault& fault, RewriteStep step) { return fault && fault(step); }

// Overwrites from offset 0, syncs, and only then cuts off a longer old tail.
bool overwrite(SharedFile& file, const QByteArray& content, QString* error, const RewriteFault& fault)
{
    if (!file.seek(0))
        return fail(error, QStringLiteral("cannot seek in %1").arg(file.path()));
    if (injected(fault, RewriteStep::InPlaceWrite)) {
        file.write(content.constData(), content.size() / 2);
        return fail(error, QStringLiteral("write error in %1").arg(file.path()));
    }
    if (file.write(content.constData(), content.size()) != content.size() || !file.sync())
        return fail(error, QStringLiteral("write error in %1").arg(file.path()));
    if (injected(fault, RewriteStep::Truncate) || !file.truncate(content.size()) || !file.sync())
        return fail(error, QStringLiteral("cannot truncate %1").arg(file.path()));
    return true;
}

} // namespace

// Beside the file itself, not beside a symbolic link to it: whichever name
// the file is opened by next finds the copy.
QString recoveryCopyPath(const QString& path) { return platform::paths::followLinks(path) + QStringLiteral(".tmp~"); }

bool rewriteInPlace(SharedFile& file, const QByteArray& content, QString* error, const RewriteFault& fault)
{
    const QString copyPath = recoveryCopyPath(file.path());
    // Held exclusively for the whole rewrite: a second saver of the same file
    // is refused instead of mixing its copy with ours.
    // The copy holds the same content as the file, so it gets no wider
    // permissions than the file (users' files are private).
    struct stat st {};
    const int mode = fstat(file.handle(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : 0600;
    SharedFile copy;
    const OpenOutcome outcome =
        copy.open(copyPath, FileAccess::Write, FileShare::Exclusive, FileDisposition::CreateAlways, mode);
    if (outcome == OpenOutcome::Ok)
        fchmod(copy.handle(), static_cast<mode_t>(mode));  // an older copy may have been created wider
    if (outcome == OpenOutcome::Locked)
        return fail(error, QStringLiteral("%1 is being saved by another program").arg(file.path()));
    if (outcome != OpenOutcome::Ok) {
        // A folder where the file may be written but nothing created: still
        // write every byte before cutting the old tail, rather than not save at all.
        return overwrite(file, content, error, fault);
    }
    const QByteArray bytes = withTrailer(content);
    if (injected(fault, RewriteStep::RecoveryCopy) || copy.write(bytes.constData(), bytes.size()) != bytes.size()
        || !copy.sync()) {
        // The file itself is untouched; an incomplete copy must not be left to look like a pending rewrite.
        QFile::remove(copyPath);
        return fail(error, QStringLiteral("cannot write %1").arg(copyPath));
    }
    syncFolderOf(copyPath);

    if (!overwrite(file, content, error, fault))
        return false;  // the complete copy stays for the next opening to finish the job

    QFile::remove(copyPath);
    return true;
}

Recovery readRecoveryCopy(const QString& path)
{
    SharedFile copy;
    switch (copy.open(recoveryCopyPath(path), FileAccess::Read, FileShare::ShareAll)) {
    case OpenOutcome::Ok:
        break;
    case OpenOutcome::Locked:
        return {RecoveryState::Busy, {}};
    case OpenOutcome::NotFound:
    case OpenOutcome::Refused:
        return {};
    }
    if (auto content = contentOf(readAll(copy)))
        return {RecoveryState::Complete, *content};
    return {RecoveryState::Stale, {}};
}

bool finishInterruptedRewrite(SharedFile& file, QString* error)
{
    const QString copyPath = recoveryCopyPath(file.path());
    SharedFile copy;
    if (copy.open(copyPath, FileAccess::Read, FileShare::Exclusive) != OpenOutcome::Ok)
        return true;  // none, or another object is in the middle of saving
    const auto content = contentOf(readAll(copy));
    if (content && !overwrite(file, *content, error, {}))
        return false;
    QFile::remove(copyPath);
    syncFolderOf(copyPath);
    return true;
}

} // namespace settings
