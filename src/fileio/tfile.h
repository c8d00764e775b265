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
    // next to `path`, which Close() syncs and renames over `path`; so a failed
    // write or a crash leaves the old file whole. A symbolic link is followed
    // and the file it names replaced; a file with other hard links is
    // overwritten in place from the finished temporary file, so that all its
    // names keep showing the same file. Returns the open outcome; Locked when
    // another open of `path` denies writing.
    platform::OpenOutcome openReplacing(const QString& path, platform::FileAccess access, platform::FileShare share);
    // Marks a pending replacement as failed: Close() then keeps the old file.
    void markWriteFailed() { replaceFailed_ = true; }
    bool replacing() const { return !replaceTarget_.isEmpty(); }

    bool eightBitOnly_ = false;

private:
    QString replaceTarget_;
    bool replaceFailed_ = false;
};

} // namespace fileio
