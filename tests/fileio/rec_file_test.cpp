// TRecFile: record layouts on disk, round trips, corrupt files and sharing modes.
#include "fileio/rec_file.h"

#include "file_test_fixture.h"

#include <array>

using namespace fileio;

namespace {

class RecFileTest : public FileObjectsTest {
protected:
    // Every file lives in the fixture's temporary folder; tests that open several files pass their
    // own names.
    QString path(const char* name = "r.dat") const { return dir_.file(QString::fromLatin1(name)); }
};

// Record fields carry no tags, so each read must use the same layout, order and size argument as
// its write. A mismatch shifts every later field.
TEST_F(RecFileTest, EveryLayoutRoundTrips)
{
    const std::array<qint16, 3> ints{-2, 0, 32767};
    const std::array<bool, 4> bools{true, false, false, true};
    // 298 characters fill a 300-byte ANSI field exactly: two blocks of a length byte plus text,
    // 1+255 and 1+43.
    const QString longText(298, QLatin1Char('x'));
    {
        TRecFile w;
        ASSERT_EQ(w.Open(path(), TRecFile::Create), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecLongInt(-123456789), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecInteger(-300), FileStatus::Ok);
        // The size argument of the array writers is the last index, so 2 writes three 16-bit
        // elements (6 bytes) and 3 writes four bools (4 bytes).
        EXPECT_EQ(w.WriteRecIntArray(ints, 2), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecBoolArray(bools, 3), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecString(QStringLiteral("Grüße")), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecString25(QStringLiteral("twenty-five")), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecStringAnySize(QStringLiteral("any")), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecUnicodeStringAnySize(QStringLiteral("Ωmega \U0001F600")), FileStatus::Ok);
        EXPECT_EQ(w.WriteRecAnsiString(longText, 300), FileStatus::Ok);
        EXPECT_EQ(w.Close(), FileStatus::Closed);
    }
    // The sum per field: long int 4, integer 2, int array 3×2, bool array 4, short string 1+255,
    // String25 25, AnySize "any" 1+3, and the Unicode count 4 plus 8 UTF-16 units of 2 bytes each
    // ("Ωmega " is 6 units, the emoji a surrogate pair). The ANSI field adds 300.
    const qint64 expectedSize = 4 + 2 + 6 + 4 + 256 + 25 + 4 + (4 + 2 * 8) + 300;
    EXPECT_EQ(testsupport::readFile(path()).size(), expectedSize);

    TRecFile r;
    ASSERT_EQ(r.Open(path(), TRecFile::OpenRead, TRecFile::ReadShareAll), FileStatus::Ok);
    // FileLength is taken at Open, so it already holds the full size before any read.
    EXPECT_EQ(r.FileLength, expectedSize);
    qint32 v = 0;
    EXPECT_EQ(r.ReadRecLongInt(v), FileStatus::Ok);
    EXPECT_EQ(v, -123456789);
    EXPECT_EQ(r.ReadRecInteger(v), FileStatus::Ok);
    EXPECT_EQ(v, -300);
    std::array<qint16, 3> ints2{};
    EXPECT_EQ(r.ReadRecIntArray(ints2, 2), FileStatus::Ok);
    EXPECT_EQ(ints2, ints);
    std::array<bool, 4> bools2{};
    EXPECT_EQ(r.ReadRecBoolArray(bools2, 3), FileStatus::Ok);
    EXPECT_EQ(bools2, bools);
    QString s;
    // 255 is the capacity of the receiving buffer, not the stored length. The stored length byte
    // decides how many characters come back.
    EXPECT_EQ(r.ReadRecString(s, 255), FileStatus::Ok);
    EXPECT_EQ(s, QStringLiteral("Grüße"));
    EXPECT_EQ(r.ReadRecString25(s), FileStatus::Ok);
    EXPECT_EQ(s, QStringLiteral("twenty-five"));
    EXPECT_EQ(r.ReadRecStringAnySize(s), FileStatus::Ok);
    EXPECT_EQ(s, QStringLiteral("any"));
    EXPECT_EQ(r.ReadRecUnicodeStringAnySize(s), FileStatus::Ok);
    EXPECT_EQ(s, QStringLiteral("Ωmega \U0001F600"));
    EXPECT_EQ(r.ReadRecAnsiString(s, 300), FileStatus::Ok);
    EXPECT_EQ(s, longText);
    // Every field has been consumed, so one more read finds no bytes and reports EndOfData.
    EXPECT_EQ(r.ReadRecLongInt(v), FileStatus::EndOfData);
}

TEST_F(RecFileTest, AnsiStringOf300BytesIsOne256AndOne44ByteBlock)
{
    {
        TRecFile w;
        ASSERT_EQ(w.Open(path(), TRecFile::Create), FileStatus::Ok);
        // The file is read only after the block ends. The expected 300 bytes therefore rely on the
        // writer's end of life completing the file without an explicit Close.
        w.WriteRecAnsiString(QString(255, QLatin1Char('a')) + QString(43, QLatin1Char('b')), 300);
    }
    const QByteArray bytes = testsupport::readFile(path());
    ASSERT_EQ(bytes.size(), 300);
    EXPECT_EQ(quint8(bytes[0]), 255);
    EXPECT_EQ(bytes.mid(1, 255), QByteArray(255, 'a'));
    EXPECT_EQ(quint8(bytes[256]), 43);
    EXPECT_EQ(bytes.mid(257), QByteArray(43, 'b'));
}

TEST_F(RecFileTest, FixedStringsArePaddedAndCutToTheirBuffer)
{
    {
        TRecFile w;
        ASSERT_EQ(w.Open(path(), TRecFile::Create), FileStatus::Ok);
        // Both strings are longer than their buffers. String25 keeps 24 characters after its
        // length byte, and AnySize keeps 255, so the file is 25 + 256 bytes.
        w.WriteRecString25(QString(30, QLatin1Char('z')));
        w.WriteRecStringAnySize(QString(300, QLatin1Char('y')));
    }
    const QByteArray bytes = testsupport::readFile(path());
    ASSERT_EQ(bytes.size(), 25 + 256);
    EXPECT_EQ(quint8(bytes[0]), 24);
    EXPECT_EQ(quint8(bytes[25]), 255);
}

// A corrupt or cut file is read without overreading: the result is clamped
// and the status tells what happened.
struct CorruptCase {
    // The read callback chooses which reader is exercised. The expected status is compared with
    // both its return value and VStatus afterwards.
    const char* name;
    QByteArray bytes;
    std::function<int(TRecFile&, QString&)> read;
    int status;
    QString text;
};

class CorruptRecFileTest : public RecFileTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptRecFileTest, ReadsCleanly)
{
    const CorruptCase& c = GetParam();
    dir_.write(QStringLiteral("bad.dat"), c.bytes);
    TRecFile f;
    ASSERT_EQ(f.Open(path("bad.dat"), TRecFile::OpenRead), FileStatus::Ok);
    // The string is pre-filled so that cases expecting an empty result prove the reader cleared it
    // rather than leaving it untouched.
    QString text = QStringLiteral("stale");
    EXPECT_EQ(c.read(f, text), c.status) << c.name;
    EXPECT_EQ(f.VStatus, c.status) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
}

// Lengths of 200 and 255 wrap to negative char values, but the byte written to the file is the
// same.
QByteArray lengthThen(int length, const QByteArray& rest) { return QByteArray(1, char(length)) + rest; }

// The bytes are copied from memory as they are, so they are little-endian only when the host is.
QByteArray int32le(qint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); }

// Each case is clamped rather than overread. A length byte of 200 with a buffer of 10 yields 10
// characters with status Ok. A length of 5 followed by "ab" yields "ab" with EndOfData. A Unicode
// count of 0x7FFFFFFF over two units yields "hi". A negative count gives ReadFailed and an empty
// string. An ANSI second block claiming 40 bytes over "nn" yields 257 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptRecFileTest,
    ::testing::Values(
        CorruptCase{"length byte above the buffer", lengthThen(200, QByteArray(10, 'q')),
                    [](TRecFile& f, QString& s) { return f.ReadRecString(s, 10); }, FileStatus::Ok, QString(10, QLatin1Char('q'))},
        CorruptCase{"string25 claiming 255", lengthThen(255, QByteArray(24, 'w')),
                    [](TRecFile& f, QString& s) { return f.ReadRecString25(s); }, FileStatus::Ok, QString(24, QLatin1Char('w'))},
        CorruptCase{"string cut by the end of the file", lengthThen(5, "ab"),
                    [](TRecFile& f, QString& s) { return f.ReadRecString(s, 24); }, FileStatus::EndOfData, QStringLiteral("ab")},
        CorruptCase{"any-size string cut", lengthThen(50, "abc"),
                    [](TRecFile& f, QString& s) { return f.ReadRecStringAnySize(s); }, FileStatus::EndOfData, QStringLiteral("abc")},
        CorruptCase{"huge unicode count", int32le(0x7FFFFFFF) + QByteArray("h\0i\0", 4),
                    [](TRecFile& f, QString& s) { return f.ReadRecUnicodeStringAnySize(s); }, FileStatus::EndOfData, QStringLiteral("hi")},
        CorruptCase{"negative unicode count", int32le(-5) + QByteArray("h\0i\0", 4),
                    [](TRecFile& f, QString& s) { return f.ReadRecUnicodeStringAnySize(s); }, FileStatus::ReadFailed, QString()},
        CorruptCase{"unicode count cut", QByteArray("\x03\x00", 2),
                    [](TRecFile& f, QString& s) { return f.ReadRecUnicodeStringAnySize(s); }, FileStatus::EndOfData, QString()},
        CorruptCase{"ansi block length above its block", lengthThen(200, QByteArray(9, 'k')),
                    [](TRecFile& f, QString& s) { return f.ReadRecAnsiString(s, 10); }, FileStatus::Ok, QString(9, QLatin1Char('k'))},
        CorruptCase{"ansi field cut in its second block", lengthThen(255, QByteArray(255, 'm')) + lengthThen(40, "nn"),
                    [](TRecFile& f, QString& s) { return f.ReadRecAnsiString(s, 300); }, FileStatus::EndOfData,
                    QString(255, QLatin1Char('m')) + QStringLiteral("nn")},
        CorruptCase{"empty file", QByteArray(),
                    [](TRecFile& f, QString& s) { return f.ReadRecAnsiString(s, 300); }, FileStatus::EndOfData, QString()}));

TEST_F(RecFileTest, ShortNumericReadsReportEndOfDataAndKeepBuffersBounded)
{
    // Five bytes: two whole 16-bit values (1, 2) and one stray byte.
    dir_.write(QStringLiteral("n.dat"), QByteArray("\x01\x00\x02\x00\x03", 5));
    TRecFile f;
    ASSERT_EQ(f.Open(path("n.dat"), TRecFile::OpenRead), FileStatus::Ok);
    // A buffer of two elements for a field of six: only two are stored.
    std::array<qint16, 2> small{};
    // An upper index of 5 asks for six elements (12 bytes). Only two fit in the buffer, and only
    // two whole ones exist, so those two are stored and the short read is reported.
    EXPECT_EQ(f.ReadRecIntArray(small, 5), FileStatus::EndOfData);
    EXPECT_EQ(small, (std::array<qint16, 2>{1, 2}));
    qint32 v = 7;
    EXPECT_EQ(f.ReadRecLongInt(v), FileStatus::EndOfData);
    // A failed long read sets the value to 0 instead of keeping the caller's 7.
    EXPECT_EQ(v, 0);
    EXPECT_EQ(f.ReadRecLongInt(v), FileStatus::EndOfData);   // and stays there

    // Offset is index times size, zero-based, so record 2 of size 1 is byte 2. That leaves 02 00
    // 03, three bytes.
    f.GotoRecord(2, 1);
    std::array<qint32, 4> wide{9, 9, 9, 9};
    EXPECT_EQ(f.ReadRecWIntArray(wide, 3), FileStatus::EndOfData);
    // Elements the file could not supply are zeroed too, even though the buffer held 9s.
    EXPECT_EQ(wide, (std::array<qint32, 4>{0, 0, 0, 0}));   // 3 bytes: not one whole element
}

TEST_F(RecFileTest, RecordCountsAndPositions)
{
    // 34 bytes: 30 zeros, then the long int 42 at offset 30.
    dir_.write(QStringLiteral("p.dat"), QByteArray(30, '\0') + QByteArray("\x2A\x00\x00\x00", 4));
    TRecFile f;
    ASSERT_EQ(f.Open(path("p.dat"), TRecFile::OpenRead), FileStatus::Ok);
    // 34 / 10 rounds down to 3. CheckFileSize needs an exact multiple: 34 = 2 × 17, but 34 is not
    // a multiple of 10.
    EXPECT_EQ(f.CalcRecCount(10), 3);
    EXPECT_FALSE(f.CheckFileSize(10));
    EXPECT_TRUE(f.CheckFileSize(17));
    // Record 15 of size 2 starts at byte 30, the same place GotoBytePosition(30) reaches below.
    EXPECT_EQ(f.GotoRecord(15, 2), FileStatus::Ok);
    qint32 v = 0;
    EXPECT_EQ(f.ReadRecLongInt(v), FileStatus::Ok);
    EXPECT_EQ(v, 42);
    // A negative record index is reported as NotFound, not clamped to 0.
    EXPECT_EQ(f.GotoRecord(-1, 2), FileStatus::NotFound);
    EXPECT_EQ(f.GotoBytePosition(30), FileStatus::Ok);
    EXPECT_EQ(f.ReadRecLongInt(v), FileStatus::Ok);
    EXPECT_EQ(v, 42);

    TRecFile empty;
    dir_.write(QStringLiteral("e.dat"), QByteArray());
    ASSERT_EQ(empty.Open(path("e.dat"), TRecFile::OpenRead), FileStatus::Ok);
    EXPECT_EQ(empty.CalcRecCount(10), 0);
}

TEST_F(RecFileTest, StatusCodesAndWritesOnAClosedObject)
{
    TRecFile f;
    EXPECT_EQ(f.Open(path("missing.dat"), TRecFile::OpenRead), FileStatus::NotFound);
    // With no file open, the write changes nothing and returns the status left by the failed Open.
    EXPECT_EQ(f.WriteRecLongInt(1), FileStatus::NotFound);   // not open: nothing written
    dir_.write(QStringLiteral("x.dat"), "abcd");
    EXPECT_EQ(f.Open(path("x.dat"), TRecFile::OpenWrite), FileStatus::Ok);
    // The second Open fails but does not disturb the first handle, as the write that follows
    // shows.
    EXPECT_EQ(f.Open(path("x.dat"), TRecFile::OpenWrite), FileStatus::AlreadyOpen);
    // 0x4241 is stored low byte first, 41 then 42, over the first two bytes. OpenWrite does not
    // truncate, so "cd" stays.
    EXPECT_EQ(f.WriteRecInteger(0x4241), FileStatus::Ok);   // "AB" over "ab"
    EXPECT_EQ(f.Close(), FileStatus::Closed);
    // After Close, writes return Closed and nothing reaches the file.
    EXPECT_EQ(f.WriteRecLongInt(1), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path("x.dat")), QByteArray("ABcd"));
}

TEST_F(RecFileTest, ExclusiveOpenLocksOutASecondObject)
{
    dir_.write(QStringLiteral("user.dat"), "data");
    TRecFile first;
    ASSERT_EQ(first.Open(path("user.dat"), TRecFile::OpenWrite, TRecFile::ReadWriteExclusive), FileStatus::Ok);
    TRecFile second;
    EXPECT_EQ(second.Open(path("user.dat"), TRecFile::OpenRead, TRecFile::ReadShareAll), FileStatus::OsRefused);
    EXPECT_EQ(second.Open(path("user.dat"), TRecFile::OpenWrite, TRecFile::ReadWriteExclusive), FileStatus::OsRefused);
    // A missing file is NotFound, while a file held by another object is OsRefused, so callers can
    // tell the two apart.
    EXPECT_EQ(second.Open(path("nobody.dat"), TRecFile::OpenRead), FileStatus::NotFound);   // locked differs from missing
    first.Close();
    // Releasing the exclusive handle is enough for the refused object to open the file on its next
    // try.
    EXPECT_EQ(second.Open(path("user.dat"), TRecFile::OpenRead, TRecFile::ReadShareAll), FileStatus::Ok);
}

TEST_F(RecFileTest, DenyWriteReadersShareButRefuseWriters)
{
    dir_.write(QStringLiteral("list.dat"), "data");
    TRecFile a, b, c;
    ASSERT_EQ(a.Open(path("list.dat"), TRecFile::OpenRead, TRecFile::ReadDenyWrite), FileStatus::Ok);
    EXPECT_EQ(b.Open(path("list.dat"), TRecFile::OpenRead, TRecFile::ReadDenyWrite), FileStatus::Ok);
    // The deny-write readers share freely, but a writer is refused even when it asks to share
    // everything.
    EXPECT_EQ(c.Open(path("list.dat"), TRecFile::OpenWrite, TRecFile::ReadWriteShareAll), FileStatus::OsRefused);
}

TEST_F(RecFileTest, CreateReplacesTheOldFileOnClose)
{
    dir_.write(QStringLiteral("db.dat"), "old contents");
    TRecFile f;
    ASSERT_EQ(f.Open(path("db.dat"), TRecFile::Create), FileStatus::Ok);
    // Create starts an empty file apart from the old one, so FileLength is 0 and the old bytes
    // stay visible until Close.
    EXPECT_EQ(f.FileLength, 0);
    f.WriteRecLongInt(1);
    EXPECT_EQ(testsupport::readFile(path("db.dat")), QByteArray("old contents"));
    EXPECT_EQ(f.Close(), FileStatus::Closed);
    // Close swaps in the new content whole; nothing of the longer old text remains.
    EXPECT_EQ(testsupport::readFile(path("db.dat")), QByteArray("\x01\x00\x00\x00", 4));
}

enum class StringWriter { Short, Short25, AnySize, Ansi };

struct LostTextCase {
    StringWriter writer;
    QString text;
};

class RecFileLostText : public RecFileTest, public ::testing::WithParamInterface<LostTextCase> {
protected:
    // The writers differ in buffer size; the ANSI one is given a 40-byte field, enough for the
    // short test strings.
    static int write(TRecFile& f, StringWriter writer, const QString& text)
    {
        switch (writer) {
        case StringWriter::Short: return f.WriteRecString(text);
        case StringWriter::Short25: return f.WriteRecString25(text);
        case StringWriter::AnySize: return f.WriteRecStringAnySize(text);
        case StringWriter::Ansi: return f.WriteRecAnsiString(text, 40);
        }
        return 0;
    }
};

TEST_P(RecFileLostText, TextOutsideTheCodePageFailsTheWriteAndKeepsTheOldFile)
{
    // Ł (U+0141), ź (U+017A), Ω (U+03A9) and U+1F600 are not in Windows-1252.
    dir_.write(QStringLiteral("apps.dat"), "old contents");
    TRecFile f;
    ASSERT_EQ(f.Open(path("apps.dat"), TRecFile::Create), FileStatus::Ok);
    // A good field written before the failure shows that data already written is discarded too,
    // not only the bad string.
    EXPECT_EQ(f.WriteRecLongInt(7), FileStatus::Ok);
    EXPECT_EQ(write(f, GetParam().writer, GetParam().text), FileStatus::WriteFailed);
    // Once a write fails, later writes fail without writing, and Close reports CloseFailed and
    // leaves the old file in place.
    EXPECT_EQ(f.WriteRecLongInt(8), FileStatus::WriteFailed);   // the failure sticks
    EXPECT_EQ(f.Close(), FileStatus::CloseFailed);
    EXPECT_EQ(testsupport::readFile(path("apps.dat")), QByteArray("old contents"));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecFileLostText,
                         ::testing::Values(LostTextCase{StringWriter::Short, QStringLiteral("\u0141\u00f3d\u017a")},
                                           LostTextCase{StringWriter::Short25, QStringLiteral("\u03a9mega")},
                                           LostTextCase{StringWriter::AnySize, QStringLiteral("smile \U0001F600")},
                                           LostTextCase{StringWriter::Ansi, QStringLiteral("\u0141\u00f3d\u017a")}));

TEST_F(RecFileTest, CodePageTextIsStillWritten)
{
    TRecFile f;
    ASSERT_EQ(f.Open(path("cp.dat"), TRecFile::Create), FileStatus::Ok);
    // é and € both have code-page bytes, so this write succeeds where the cases above fail.
    EXPECT_EQ(f.WriteRecStringAnySize(QStringLiteral("Caf\u00e9 \u20ac")), FileStatus::Ok);
    EXPECT_EQ(f.Close(), FileStatus::Closed);
    // length 6, "Caf", é E9, space, € 80
    EXPECT_EQ(testsupport::readFile(path("cp.dat")), QByteArray("\x06" "Caf\xE9 \x80"));
}

} // namespace
