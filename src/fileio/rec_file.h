#pragma once
// TRecFile: a binary file of fixed-layout little-endian records (user records,
// monitored-application lists, typed-text stores, the review-wizard database).
#include "fileio/tfile.h"

#include <QByteArray>
#include <QString>
#include <span>

namespace fileio {

class TRecFile : public TFile {
public:
    TRecFile() = default;
    ~TRecFile() override;

    enum Mode { OpenRead = 1, OpenWrite = 2, Create = 5 };
    // Sharing chosen by `extra` for modes 1 and 2 (the file must exist):
    enum Extra {
        ReadDenyWrite = -2,      // read only, others may read
        ReadWriteExclusive = -1, // read and write, nobody else
        ReadShareAll = -6,       // read only, fully shared
        ReadWriteShareAll = 0,   // (any other value) read and write, fully shared
    };
    // Mode 1 or 2: -1 when missing, -2 when the OS refuses (another open's
    // sharing mode forbids it). Mode 5: a new, empty file that replaces the old
    // one on Close.
    int Open(const QString& name, int mode, int extra = ReadWriteShareAll);

    int ReadRecLongInt(qint32& value);
    int WriteRecLongInt(qint32 value);
    int ReadRecInteger(qint32& value);
    int WriteRecInteger(qint32 value);            // stored as 16 bits
    // n+1 elements; a shorter buffer keeps what fits, the file position still
    // moves over all n+1.
    int ReadRecIntArray(std::span<qint16> a, int n);
    int WriteRecIntArray(std::span<const qint16> a, int n);
    int ReadRecWIntArray(std::span<qint32> a, int n);
    int ReadRecBoolArray(std::span<bool> a, int n);
    int WriteRecBoolArray(std::span<const bool> a, int n);
    // n+1 bytes: length byte and up to n single-byte characters.
    int ReadRecString(QString& text, int n);
    int WriteRecString(const QString& text);      // 256 bytes
    int ReadRecString25(QString& text);
    int WriteRecString25(const QString& text);    // 25 bytes
    int WriteRecStringAnySize(const QString& text);
    int ReadRecStringAnySize(QString& text);
    int ReadRecUnicodeStringAnySize(QString& text);
    int WriteRecUnicodeStringAnySize(const QString& text);
    int ReadRecAnsiString(QString& text, int len);
    int WriteRecAnsiString(const QString& text, int len);
    // The single-byte string writers above fail with -5 (writing nothing)
    // when the text holds a character the code page cannot store.

    int GotoBytePosition(qint64 position);
    int GotoRecord(qint64 length, qint64 item);
    qint64 CalcRecCount(qint64 length) const;
    bool CheckFileSize(qint64 length) const;

private:
    int writeBytes(const QByteArray& bytes);
    // The single-byte form `bytes` of `text`; -5 when `text` holds a
    // character the code page cannot store.
    int writeText(const QString& text, const QByteArray& bytes);
};

} // namespace fileio
