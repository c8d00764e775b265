#pragma once
// TFile: the base of the file objects. Every operation returns a status code
// (file_status.h) and leaves it in VStatus; nothing is thrown.
#include "fileio/file_status.h"
#include "platform/shared_file.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace fileio {

struct HeaderValues;

class TFile {
public:
    TFile() = default;
    virtual ~TFile();
    TFile(const TFile&) = delete;
    TFile& operator=(const TFile&) = delete;

    QString VDurationList;         // header $durationlist (text files)
    bool VCrypted = false;         // header $fileformat=crypted: lines are scrambled
    QString VName;                 // the name given to Open
    QString VVersion;              // header $version
    qint32 VStatus = FileStatus::Closed;
    QString VLanguage;             // header $language, upper-cased (stream files)
    QString VLongDesc;
    QString VDescription;
    QString VAuthor;
    QString VCopyright;
    bool VHeader = false;          // a non-empty $version was present
    qint64 FileLength = 0;         // size in bytes at open
    platform::SharedFile FileHandle;

    // Closes the handle unless already closed (2) or never opened (-2).
    // A file being created replaces its target only now (see openReplacing).
    virtual int Close();

    // The typing monitor's variant: 8-bit text in the system code page only,
    // no sniffing and no $encode header.
    void setEightBitOnly(bool on) { eightBitOnly_ = on; }
    bool eightBitOnly() const { return eightBitOnly_; }

    // Names of the files matching a path mask ("/x/courses/*.cnt"), each cut at
    // its first ".", in directory order (sorted ignoring case).
    static QStringList FileNamesListNoUpper(const QString& mask);
    // The same, each name passed through `capitalise` (the toolbox's name
    // capitalisation, supplied by the settings layer; identity when empty).
    using NameTransform = std::function<QString(const QString&)>;
    static QStringList FileNamesList(const QString& mask, const NameTransform& capitalise = {});
    static QStringList FileNamesListWithDefault(const QString& mask, const QString& defaultName,
                                                const NameTransform& capitalise = {});
    // Deletes every file matching the mask; 1 when all deletions succeeded, else 0.
    static int DeleteFiles(const QString& mask);
    // Copies one file over the target (through a temporary file and a rename,
    // with links kept as openReplacing keeps them).
    static bool FileCopy(const QString& source, const QString& target);
    // Copies one file to a new name, created exclusively: whatever already
    // has that name -- a file, a folder, a symbolic link even when it leads
    // nowhere -- makes it fail with Exists and is neither followed nor
    // replaced. The copy appears whole or not at all.
    enum class NewCopy { Made, Exists, Failed };
    static NewCopy FileCopyToNew(const QString& source, const QString& target);

    // Lower-level name handling shared by the descendants.
    // "file:/..." URLs become local paths; other names are resolved ignoring case.
    static QString localPath(const QString& name);
    static bool isWebName(const QString& name);

protected:
    void clearHeaderValues();
    // Takes the header values that text and stream files share; $language and
    // $durationlist are each kind's own.
    void takeHeaderValues(const HeaderValues& h);
    // Opens a file that is being created: the bytes go to a temporary file
    // of its own next to `path`, which Close() syncs and renames over `path`;
    // so a failed write or a crash leaves the old file whole, and two writers
    // never share a temporary. An existing `path` is held for writing,
    // denying other writers, from here to Close(): a second writer of it is
    // refused with Locked meanwhile, while readers still read the old file. A symbolic link is
    // followed and the file it names replaced; a file with other hard links is
    // overwritten in place from the finished content, which is first made a
    // sealed recovery copy (see finishInterruptedReplacement), so that all its
    // names keep showing the same file. Stale temporaries of earlier killed
    // writers of `path` (older than a day) are removed first.
    platform::OpenOutcome openReplacing(const QString& path, platform::FileAccess access, platform::FileShare share);
    // Marks a pending replacement as failed: Close() then keeps the old file.
    void markWriteFailed() { replaceFailed_ = true; }
    // A pending replacement whose content turns out equal to the existing
    // file's leaves that file untouched on Close(): no sync, no rename.
    void keepUnchangedTarget() { keepUnchanged_ = true; }
    bool replacing() const { return !replaceTarget_.isEmpty(); }
public:
    // A writer killed while it overwrote a hard-linked file in place leaves
    // the file torn and its complete new content in a sealed recovery copy
    // beside it. Every open of a file calls this first: it finishes such an
    // overwrite (unless another program holds the file) and removes a
    // recovery copy that is not sealed, which never reached the file.
    static void finishInterruptedReplacement(const QString& path);
    // The recovery copy's name for a file.
    static QString recoveryCopyName(const QString& path);
protected:

    bool eightBitOnly_ = false;

private:
    QString replaceTarget_;
    QString replaceTemp_;
    platform::SharedFile targetLock_;   // the existing target, held while it is replaced
    bool replaceFailed_ = false;
    bool keepUnchanged_ = false;
};

} // namespace fileio
