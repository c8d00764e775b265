#include "fileio/tfile.h"

#include "fileio/header_reader.h"

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/stale_temporaries.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fileio {

namespace {

using platform::FileAccess;
using platform::FileDisposition;
using platform::FileShare;
using platform::OpenOutcome;
using platform::SharedFile;

// Two files hold the same bytes (both readable).
bool sameContent(const QString& a, const QString& b)
{
    QFile first(a), second(b);
    if (first.size() != second.size() || !first.open(QIODevice::ReadOnly) || !second.open(QIODevice::ReadOnly))
        return false;
    return first.readAll() == second.readAll();
}

// A temporary file of its own for one write of `target`: two writers of the
// same file, in one process or two, never write into each other's bytes.
QString temporaryNameFor(const QString& target)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    QString suffix = QString::number(::getpid(), 36);
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(digits[QRandomGenerator::system()->bounded(36)]);
    return target + QStringLiteral(".korvala-new.") + suffix;
}

// The seal that closes a recovery copy: the content's length and hash, so a
// copy cut short by a crash is recognised as incomplete.
const QByteArray kSealTag = QByteArrayLiteral("\n#korvala-replacement ");

QByteArray sealFor(const QByteArray& content)
{
    return kSealTag + QByteArray::number(content.size()) + ' '
           + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\n';
}

std::optional<QByteArray> unsealed(const QByteArray& copy)
{
    if (!copy.endsWith('\n'))
        return std::nullopt;
    const qsizetype tag = copy.lastIndexOf(kSealTag);
    if (tag < 0)
        return std::nullopt;
    const QList<QByteArray> fields = copy.mid(tag + kSealTag.size()).trimmed().split(' ');
    bool ok = false;
    if (fields.size() != 2 || fields[0].toLongLong(&ok) != tag || !ok)
        return std::nullopt;
    QByteArray content = copy.left(tag);
    if (QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() != fields[1])
        return std::nullopt;
    return content;
}

QByteArray readWhole(SharedFile& file)
{
    const qint64 size = file.size();
    if (size < 0 || !file.seek(0))
        return {};
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 got = file.read(bytes.data(), size);
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
}

void syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A replacement keeps the permissions of the file it replaces, so a private
// file never becomes readable by others through a rewrite. New files get the
// usual default (the umask applies).
int permissionsFor(const QString& target)
{
    struct stat st {};
    if (::stat(QFile::encodeName(target).constData(), &st) == 0)
        return static_cast<int>(st.st_mode & 0777);
    return 0666;
}

// A temporary file left by an earlier crash keeps its old mode when reopened.
void applyPermissions(const platform::SharedFile& file, int permissions)
{
    if (file.isOpen() && permissions != 0666)
        ::fchmod(file.handle(), static_cast<mode_t>(permissions));
}

bool renameOver(const QString& from, const QString& to)
{
    // std::rename replaces an existing target atomically; QFile::rename would refuse.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A regular file that other hard links name as well.
bool hasOtherLinks(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

// Overwrites `out` from offset 0: every byte written and synced before the
// old tail is cut off.
bool overwriteInPlace(SharedFile& out, const QByteArray& content)
{
    return out.seek(0) && out.write(content.constData(), content.size()) == content.size() && out.sync()
           && out.truncate(content.size()) && out.sync();
}

// Puts the finished temporary file `temp` in the place of `target`. A rename
// would give a hard-linked target a new identity and leave its other names
// with the old content, so such a target is overwritten in place instead,
// from a sealed recovery copy that a later open uses to finish the job should
// this one die half-way. `held` is the target's open, when there is one.
bool commitReplacement(const QString& temp, const QString& target, SharedFile* held)
{
    if (!hasOtherLinks(target)) {
        if (renameOver(temp, target))
            return true;
        QFile::remove(temp);
        return false;
    }
    SharedFile copy;
    QByteArray content;
    const QString recovery = TFile::recoveryCopyName(target);
    bool sealed = copy.open(temp, FileAccess::ReadWrite, FileShare::Exclusive) == OpenOutcome::Ok;
    if (sealed) {
        content = readWhole(copy);
        const QByteArray seal = sealFor(content);
        sealed = copy.seek(content.size()) && copy.write(seal.constData(), seal.size()) == seal.size() && copy.sync();
        copy.close();
    }
    if (!sealed || !renameOver(temp, recovery)) {
        QFile::remove(temp);
        return false;
    }
    syncFolderOf(recovery);
    SharedFile own;
    SharedFile* out = held && held->isOpen() ? held : &own;
    if (out == &own && own.open(target, FileAccess::Write, FileShare::ShareAll) != OpenOutcome::Ok)
        return false;   // the sealed copy stays for the next open
    if (!overwriteInPlace(*out, content))
        return false;
    QFile::remove(recovery);
    syncFolderOf(recovery);
    return true;
}

void sweepStaleTemporaries(const QString& target)
{
    platform::removeStaleTemporaries(target, platform::replacementTemporarySuffix(), platform::clock());
}

} // namespace

TFile::~TFile()
{
    // Descendants close in their own destructors; this only drops a file that
    // was never committed.
    if (replacing()) {
        FileHandle.close();
        QFile::remove(replaceTemp_);
    }
}

void TFile::clearHeaderValues()
{
    VDurationList.clear();
    VCrypted = false;
    VVersion.clear();
    VLanguage.clear();
    VLongDesc.clear();
    VDescription.clear();
    VAuthor.clear();
    VCopyright.clear();
    VHeader = false;
}

void TFile::takeHeaderValues(const HeaderValues& h)
{
    VVersion = h.version;
    VCopyright = h.copyright;
    VLongDesc = h.longDesc;
    VDescription = h.description;
    VAuthor = h.author;
    VCrypted = h.crypted;
    VHeader = !VVersion.isEmpty();
}

int TFile::Close()
{
    if (VStatus == FileStatus::Closed || VStatus == FileStatus::OsRefused)
        return VStatus;
    if (!replacing()) {
        FileHandle.close();
        return VStatus = FileStatus::Closed;
    }
    const QString target = replaceTarget_;
    const QString temp = replaceTemp_;
    replaceTarget_.clear();
    replaceTemp_.clear();
    if (keepUnchanged_ && !replaceFailed_ && sameContent(temp, target)) {
        FileHandle.close();
        QFile::remove(temp);
        targetLock_.close();
        return VStatus = FileStatus::Closed;
    }
    const bool ok = !replaceFailed_ && FileHandle.sync();
    FileHandle.close();
    if (!ok) {
        QFile::remove(temp);   // the old file stays as it was
        targetLock_.close();
        return VStatus = FileStatus::CloseFailed;
    }
    // The rename is the one step others see; the target stays held until after it.
    const bool committed = commitReplacement(temp, target, &targetLock_);
    targetLock_.close();
    return VStatus = committed ? FileStatus::Closed : FileStatus::CloseFailed;
}

platform::OpenOutcome TFile::openReplacing(const QString& name, platform::FileAccess access, platform::FileShare share)
{
    // Through a symbolic link the file it names is replaced; the link stays.
    const QString path = platform::paths::followLinks(name);
    replaceTarget_.clear();
    replaceFailed_ = false;
    targetLock_.close();
    finishInterruptedReplacement(path);
    // The existing file is held for writing, denying other writers, for the
    // whole write: a second writer is refused (Locked) until we are done.
    // Readers go on reading the old file, which stays whole until the rename.
    if (QFileInfo::exists(path)) {
        const OpenOutcome o = targetLock_.open(path, FileAccess::Write, FileShare::DenyWrite, FileDisposition::OpenExisting);
        if (o != OpenOutcome::Ok)
            return o;
    }
    sweepStaleTemporaries(path);
    const int permissions = permissionsFor(path);
    const QString temp = temporaryNameFor(path);
    const OpenOutcome o = FileHandle.open(temp, access, share, FileDisposition::CreateAlways, permissions);
    if (o == OpenOutcome::Ok) {
        applyPermissions(FileHandle, permissions);
        replaceTarget_ = path;
        replaceTemp_ = temp;
    } else {
        targetLock_.close();
    }
    return o;
}

QString TFile::recoveryCopyName(const QString& path) { return path + QStringLiteral(".korvala-new"); }

void TFile::finishInterruptedReplacement(const QString& name)
{
    const QString path = platform::paths::followLinks(name);
    const QString recovery = recoveryCopyName(path);
    struct stat st {};
    if (::lstat(QFile::encodeName(recovery).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    // Held exclusively, the file is ours: a writer that is still at work
    // holds it, and is left alone.
    SharedFile target;
    if (target.open(path, FileAccess::Write, FileShare::Exclusive, FileDisposition::OpenExisting) != OpenOutcome::Ok)
        return;
    SharedFile copy;
    if (copy.open(recovery, FileAccess::Read, FileShare::Exclusive) != OpenOutcome::Ok)
        return;
    const std::optional<QByteArray> content = unsealed(readWhole(copy));
    copy.close();
    if (content && !overwriteInPlace(target, *content))
        return;   // the copy stays for the next try
    QFile::remove(recovery);
    syncFolderOf(recovery);
}

QString TFile::localPath(const QString& name)
{
    if (name.startsWith(QLatin1String("file:/"), Qt::CaseInsensitive)) {
        const QString local = QUrl(name).toLocalFile();
        if (!local.isEmpty())
            return platform::paths::resolve(local);
    }
    return platform::paths::resolve(name);
}

bool TFile::isWebName(const QString& name) { return name.startsWith(QLatin1String("http:/"), Qt::CaseInsensitive); }

QStringList TFile::FileNamesListNoUpper(const QString& mask)
{
    QStringList names;
    for (const QString& path : platform::paths::matchPathMask(mask)) {
        const QString file = QFileInfo(path).fileName();
        names << file.left(file.indexOf(QLatin1Char('.')) < 0 ? file.size() : file.indexOf(QLatin1Char('.')));
    }
    return names;
}

QStringList TFile::FileNamesList(const QString& mask, const NameTransform& capitalise)
{
    QStringList names = FileNamesListNoUpper(mask);
    if (capitalise)
        for (QString& n : names)
            n = capitalise(n);
    return names;
}

QStringList TFile::FileNamesListWithDefault(const QString& mask, const QString& defaultName, const NameTransform& capitalise)
{
    QStringList names = FileNamesList(mask, capitalise);
    names.prepend(defaultName);
    return names;
}

int TFile::DeleteFiles(const QString& mask)
{
    bool all = true;
    for (const QString& path : platform::paths::matchPathMask(mask))
        all = QFile::remove(path) && all;
    return all ? 1 : 0;
}

namespace {

// Copies `in` into the new temporary `temp`, synced; false (and no temp) on failure.
bool writeTemporaryCopy(SharedFile& in, const QString& temp, int permissions)
{
    platform::SharedFile out;
    if (out.open(temp, platform::FileAccess::Write, platform::FileShare::Exclusive, platform::FileDisposition::CreateAlways,
                 permissions)
        != platform::OpenOutcome::Ok)
        return false;
    applyPermissions(out, permissions);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    bool ok = true;
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        if (out.write(buffer.constData(), got) != got) {
            ok = false;
            break;
        }
    }
    ok = ok && out.sync();
    out.close();
    if (!ok)
        QFile::remove(temp);
    return ok;
}

} // namespace

TFile::NewCopy TFile::FileCopyToNew(const QString& source, const QString& target)
{
    const QString to = localPath(target);
    struct stat st {};
    if (::lstat(QFile::encodeName(to).constData(), &st) == 0)
        return NewCopy::Exists;
    SharedFile in;
    if (in.open(localPath(source), FileAccess::Read, FileShare::DenyWrite) != OpenOutcome::Ok)
        return NewCopy::Failed;
    sweepStaleTemporaries(to);
    const QString temp = temporaryNameFor(to);
    if (!writeTemporaryCopy(in, temp, permissionsFor(localPath(source))))
        return NewCopy::Failed;
    // link() makes the name only where there is none, and never follows a
    // link that is there; the temporary name then goes.
    const int linked = ::link(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData());
    const int why = errno;
    QFile::remove(temp);
    if (linked != 0)
        return why == EEXIST ? NewCopy::Exists : NewCopy::Failed;
    syncFolderOf(to);
    return NewCopy::Made;
}

bool TFile::FileCopy(const QString& source, const QString& target)
{
    platform::SharedFile in;
    if (in.open(localPath(source), platform::FileAccess::Read, platform::FileShare::DenyWrite) != platform::OpenOutcome::Ok)
        return false;
    const QString to = platform::paths::followLinks(localPath(target));
    finishInterruptedReplacement(to);
    platform::SharedFile held;
    if (QFileInfo::exists(to)
        && held.open(to, FileAccess::Write, FileShare::DenyWrite, FileDisposition::OpenExisting) != OpenOutcome::Ok)
        return false;
    sweepStaleTemporaries(to);
    const QString temp = temporaryNameFor(to);
    if (!writeTemporaryCopy(in, temp, permissionsFor(to)))
        return false;
    return commitReplacement(temp, to, &held);
}

} // namespace fileio
