#pragma once
// TDynamicFile: a settings file of "Name=Value" lines, opened with a sharing
// mode, read once into a list of lines, read and changed in memory through
// typed values, and written back on request.
//
// Format: text in the ANSI code page, lines ended by CR, LF or CR LF when read
// and by CR LF when written. A setting's name is everything before the first
// "="; names compare ignoring letter case and the first line of a name wins.
// Other lines (section headers, blank lines) are kept as they are. An empty
// value removes the line.
//
// Open modes:
//   -1  read/write, exclusive             1  read/write, others read and write
//   -2  read, others may only read         2  read/write, others may only read
//   -3  read, others read and write
//   -4  as -3, but the file is released after the first load (memory-only)
//   -5  download "http(s)://" (memory-only); a "file:" URL opens as -3
//   -6  a "file:" URL, opened as -3
//   -7  an empty set that lives only in memory
// Read-only and memory-only files can be changed in memory but never write back.
//
// Result codes: 1 success, 0 name not present, -1 failure. Nothing throws.
#include "settings/name_index.h"
#include "settings/safe_rewrite.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace platform {
class SharedFile;
}

namespace settings {

// The monitor program reads reals more leniently (see ReadValue for reals).
enum class SettingsVariant { Editor, Monitor };

class TDynamicFile {
public:
    explicit TDynamicFile(SettingsVariant variant = SettingsVariant::Editor);
    ~TDynamicFile();
    TDynamicFile(const TDynamicFile&) = delete;
    TDynamicFile& operator=(const TDynamicFile&) = delete;

    // Set by Open; callers read them.
    bool readonly = false;  // opened in a read-only mode; never written back
    int Status = 0;         // 0 never opened, 1 open, 2 closed or failed
    int httpmode = 0;       // 1 for downloaded or memory-only (-7) content

    // Closes (and flushes) a file still open first. 1 or -1.
    int Open(const QString& FileName, int Mode);
    // 2, or -1 when the changes could not be written (the file then stays open and changed).
    int Close();
    // Loads the lines once; false (see lastError()) when not open or the stream was released.
    bool LoadCache();
    void SetCached(bool Value) { FCached = Value; }
    // Writes the lines back when they changed; false when that failed (reported with ShowError).
    bool Flush();
    // The bytes of the underlying stream; nothing once it has been released.
    std::optional<QByteArray> GetStream() const;

    bool Opened() const { return FOpened; }
    bool Dirty() const { return FDirty; }
    bool Cached() const { return FCached; }
    QString fileName() const { return FileName_; }
    QString lastError() const { return lastError_; }

    int ReadValue(const QString& ValueName, QString& Value);
    int ReadValue(const QString& ValueName, int& Value);
    int ReadValue(const QString& ValueName, qint64& Value);
    int ReadValue(const QString& ValueName, bool& Value);
    int ReadValue(const QString& ValueName, float& Value);
    int ReadValue(const QString& ValueName, QStringList& Value);

    int WriteValue(const QString& ValueName, const QString& Value);
    int WriteValue(const QString& ValueName, const char* Value) { return WriteValue(ValueName, QString::fromUtf8(Value)); }
    int WriteValue(const QString& ValueName, qint64 Value);
    int WriteValue(const QString& ValueName, int Value);
    int WriteValue(const QString& ValueName, bool Value);
    int WriteValue(const QString& ValueName, float Value);
    int WriteValue(const QString& ValueName, const QStringList& Value);

    // The array's size is the number of elements wanted; returns the count read, or -1.
    int ReadArray(const QString& ValueName, QList<int>& ArrayValue);
    int ReadArray(const QString& ValueName, QList<bool>& ArrayValue);
    int ReadArray(const QString& ValueName, QList<float>& ArrayValue);
    int WriteArray(const QString& ValueName, const QList<int>& ArrayValue);
    int WriteArray(const QString& ValueName, const QList<bool>& ArrayValue);
    int WriteArray(const QString& ValueName, const QList<float>& ArrayValue);

    QStringList GetAllValueNames();
    QStringList GetAllValues();
    // Calls `visit` with the name of every line that has one, in file order,
    // as the code page stores it: a walk that copies nothing.
    void VisitValueNames(const std::function<void(QByteArrayView)>& visit);
    // Empties the lines without marking the file changed.
    void Clear();
    // Takes the settings out of an older combined file: the bytes of `st` from
    // `pos` become an in-memory stream that later writes go back to.
    int Migrate(const QByteArray& st, qint64 pos);

    // Test seam: makes a step of the next rewrites fail.
    void setRewriteFault(RewriteFault fault) { fault_ = std::move(fault); }

private:
    int openLocal(const QString& path, int mode);
    void release();
    bool hasStream() const { return FStream || FMemory.has_value(); }
    qsizetype indexOfName(const QString& name) const;
    // -1 failure, 0 missing, 1 found (value in `value`).
    int valueOf(const QString& name, QString& value);
    // Writes that change the file refuse (-1, lastError) what the file
    // cannot hold; line breaks in a name or value are written as spaces.
    int setValueText(const QString& rawName, const QString& rawValue);
    bool isStorable(const QString& name, const QString& value);
    template <typename T, typename Convert>
    int readArray(const QString& name, QList<T>& array, Convert convert);
    QByteArray render() const;
    // The lines of `bytes`, which become the content the loaded lines point into.
    void takeLines(QByteArray bytes);

    SettingsVariant variant_;
    QString FileName_;
    std::unique_ptr<platform::SharedFile> FStream;  // the open file
    std::optional<QByteArray> FMemory;              // or the in-memory stream
    std::optional<QByteArray> FRecovered;           // content of an interrupted rewrite, for readers
    // The lines as the code page stores them: the lines read point into
    // `loaded_` (no copy each), changed and added ones hold their own bytes.
    QByteArray loaded_;
    NameIndex::Lines lines_;
    NameIndex names_;  // kept in step with lines_ by every change of them
    bool FCached = false;
    bool FDirty = false;
    bool FOpened = false;
    bool FReadToMemoryOnly = false;
    QString lastError_;
    RewriteFault fault_;
};

} // namespace settings
