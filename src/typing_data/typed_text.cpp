#include "typing_data/typed_text.h"

#include "fileio/file_status.h"
#include "fileio/rec_file.h"

#include <algorithm>

namespace typing_data {

namespace {

constexpr qint32 kHeader[5] = {3, 5, 5, 5, 5};
constexpr int kOlderLayoutMark = 4;   // the fifth integer of older files

// The fewest bytes a pair can take: two empty words.
constexpr qint64 kMinPairBytes = 2 * 4;        // two 32-bit counts
constexpr qint64 kMinOlderPairBytes = 2 * 3;   // two 16-bit lengths with a length byte each

qint64 bytesLeft(const fileio::TRecFile& file) { return std::max<qint64>(0, file.FileLength - file.FileHandle.pos()); }

int readOlderWord(fileio::TRecFile& file, QString& word)
{
    qint32 length = 0;
    int status = file.ReadRecInteger(length);
    if (status != fileio::FileStatus::Ok)
        return status;
    // A negative or oversized length is a damaged file: the field cannot be
    // longer than what is left of it.
    if (length < 0 || length + 1 > bytesLeft(file))
        return fileio::FileStatus::EndOfData;
    return file.ReadRecString(word, length);
}

} // namespace

void TTypedText::AddWord(const QString& model, const QString& typed)
{
    pairs_.append({model, typed == model ? QString(kEqualWord) : typed});
}

void TTypedText::AddLineBreak() { pairs_.append({QString(kLineBreak), QString(kLineBreak)}); }

void TTypedText::AddSkipped(const QString& model) { pairs_.append({model, QString()}); }

void TTypedText::AddRepeated(const QString& typed) { pairs_.append({QString(), typed}); }

int TTypedText::Save(const QString& path) const
{
    fileio::TRecFile file;
    int status = file.Open(path, fileio::TRecFile::Create);
    for (qint32 v : kHeader)
        if (status == fileio::FileStatus::Ok)
            status = file.WriteRecLongInt(v);
    if (status == fileio::FileStatus::Ok)
        status = file.WriteRecLongInt(qint32(pairs_.size()));
    for (const TypedWordPair& p : pairs_) {
        if (status == fileio::FileStatus::Ok)
            status = file.WriteRecUnicodeStringAnySize(p.model);
        if (status == fileio::FileStatus::Ok)
            status = file.WriteRecUnicodeStringAnySize(p.typed);
    }
    if (status != fileio::FileStatus::Ok) {
        file.Close();   // the old file, if any, stays as it was
        return status < fileio::FileStatus::Ok ? status : fileio::FileStatus::WriteFailed;
    }
    const int closed = file.Close();
    return closed == fileio::FileStatus::Closed ? fileio::FileStatus::Ok : closed;
}

TypedTextReadOutcome TTypedText::Load(const QString& path)
{
    pairs_.clear();
    TypedTextReadOutcome out;
    fileio::TRecFile file;
    out.status = file.Open(path, fileio::TRecFile::OpenRead, fileio::TRecFile::ReadShareAll);
    if (out.status != fileio::FileStatus::Ok)
        return out;
    for (qint32& v : out.header)
        if (file.ReadRecLongInt(v) != fileio::FileStatus::Ok)
            return out;   // not even a header
    out.layout = out.header[4] == kOlderLayoutMark ? TypedTextLayout::Older : TypedTextLayout::Current;
    out.declaredPairs = out.header[5];
    const bool older = out.layout == TypedTextLayout::Older;
    // A damaged count must not make us believe in more pairs than the bytes
    // left could hold.
    const qint64 fitting = bytesLeft(file) / (older ? kMinOlderPairBytes : kMinPairBytes);
    const qint64 count = std::min<qint64>(std::max<qint32>(out.declaredPairs, 0), fitting);
    for (qint64 i = 0; i < count; ++i) {
        TypedWordPair p;
        int status = older ? readOlderWord(file, p.model) : file.ReadRecUnicodeStringAnySize(p.model);
        if (status == fileio::FileStatus::Ok)
            status = older ? readOlderWord(file, p.typed) : file.ReadRecUnicodeStringAnySize(p.typed);
        if (status != fileio::FileStatus::Ok)
            return out;   // a short read: the pairs before it stand
        pairs_.append(p);
    }
    out.complete = out.declaredPairs >= 0 && count == out.declaredPairs;
    return out;
}

} // namespace typing_data
