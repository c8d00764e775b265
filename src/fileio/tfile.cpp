#include "fileio/tfile.h"

#include "fileio/header_reader.h"

#include "platform/paths.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cstdio>
#include <sys/stat.h>

namespace fileio {

namespace {

// The temporary file a new file is written to before it replaces the target.
QString temporaryNameFor(const QString& target) { return target + QStringLiteral(".korvala-new"); }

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

// Copies the finished file `from` over `to` in place: every byte written and
// synced before the old tail is cut off. `touched` tells whether `to` may
// have changed.
bool overwriteInPlace(const QString& from, const QString& to, bool& touched)
{
    touched = false;
    platform::SharedFile in, out;
    if (in.open(from, platform::FileAccess::Read, platform::FileShare::ShareAll) != platform::OpenOutcome::Ok
        || out.open(to, platform::FileAccess::Write, platform::FileShare::ShareAll) != platform::OpenOutcome::Ok)
        return false;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const qint64 got = in.read(buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            break;
        touched = true;
        if (out.write(buffer.constData(), got) != got)
            return false;
        total += got;
    }
    touched = true;
    return out.sync() && out.truncate(total) && out.sync();
}

// Puts the finished temporary file `temp` in the place of `target`. A rename
// would give a hard-linked target a new identity and leave its other names
// with the old content, so such a target is overwritten in place instead;
// should that fail half-way, `temp` keeps the complete new content.
bool commitReplacement(const QString& temp, const QString& target)
{
    if (!hasOtherLinks(target)) {
        if (renameOver(temp, target))
            return true;
        QFile::remove(temp);
        return false;
    }
    bool touched = false;
    if (overwriteInPlace(temp, target, touched)) {
        QFile::remove(temp);
        return true;
    }
    if (!touched)
        QFile::remove(temp);
    return false;
}

} // namespace

TFile::~TFile()
{
    // Descendants close in their own destructors; this only drops a file that
    // was never committed.
    if (replacing()) {
        FileHandle.close();
        QFile::remove(temporaryNameFor(replaceTarget_));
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
    const QString temp = temporaryNameFor(target);
    replaceTarget_.clear();
    const bool ok = !replaceFailed_ && FileHandle.sync();
    FileHandle.close();
    if (!ok) {
        QFile::remove(temp);   // the old file stays as it was
        return VStatus = FileStatus::CloseFailed;
    }
    return VStatus = commitReplacement(temp, target) ? FileStatus::Closed : FileStatus::CloseFailed;
}

platform::OpenOutcome TFile::openReplacing(const QString& name, platform::FileAccess access, platform::FileShare share)
{
    // Through a symbolic link the file it names is replaced; the link stays.
    const QString path = platform::paths::followLinks(name);
    replaceTarget_.clear();
    replaceFailed_ = false;
    // Another open of the target that denies writing refuses us, as it would
    // refuse truncating the file in place.
    if (QFileInfo::exists(path)) {
        platform::SharedFile probe;
        const platform::OpenOutcome o = probe.open(path, platform::FileAccess::Write, platform::FileShare::ShareAll,
                                                   platform::FileDisposition::OpenExisting);
        if (o != platform::OpenOutcome::Ok)
            return o;
    }
    const int permissions = permissionsFor(path);
    const platform::OpenOutcome o =
        FileHandle.open(temporaryNameFor(path), access, share, platform::FileDisposition::CreateAlways, permissions);
    if (o == platform::OpenOutcome::Ok) {
        applyPermissions(FileHandle, permissions);
        replaceTarget_ = path;
    }
    return o;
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

bool TFile::FileCopy(const QString& source, const QString& target)
{
    platform::SharedFile in;
    if (in.open(localPath(source), platform::FileAccess::Read, platform::FileShare::DenyWrite) != platform::OpenOutcome::Ok)
        return false;
    const QString to = platform::paths::followLinks(localPath(target));
    const QString temp = temporaryNameFor(to);
    const int permissions = permissionsFor(to);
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
    if (!ok) {
        QFile::remove(temp);
        return false;
    }
    return commitReplacement(temp, to);
}

} // namespace fileio
