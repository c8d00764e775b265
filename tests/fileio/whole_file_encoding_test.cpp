// The encoding of a file without a byte-order mark is UTF-8 only when the whole
// file is UTF-8: a code-page letter after the first 4096 ASCII bytes makes it
// a code-page file. Also the chunked UTF-8 check and what stream files report
// about characters the code page cannot hold.
#include "fileio/stream_file.h"
#include "fileio/text_encoding.h"
#include "fileio/text_file.h"

#include "file_test_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace fileio;

namespace {

// 5000 bytes of ASCII lines: more than the 4096 bytes looked at first.
QByteArray asciiLead()
{
    QByteArray bytes;
    while (bytes.size() < 5000)
        bytes += "Lesson text that is plain ASCII only.\r\n";
    return bytes;
}

struct WholeFileCase {
    const char* name;
    QByteArray tail;          // after the ASCII lead
    TextEncoding expected;
    QString lastLine;         // the last line as read
};

class WholeFileEncodingTest : public FileObjectsTest, public ::testing::WithParamInterface<WholeFileCase> {};

TEST_P(WholeFileEncodingTest, StreamAndTextFilesLookAtTheWholeFile)
{
    const WholeFileCase& c = GetParam();
    const QByteArray bytes = asciiLead() + c.tail;
    const QString path = dir_.write(QStringLiteral("f.txt"), bytes);

    TStreamFile stream;
    ASSERT_EQ(stream.Open(path), FileStatus::Ok);
    EXPECT_EQ(stream.FEncoding, c.expected) << c.name;
    QString line, last;
    while (stream.NextLine(line) == FileStatus::Ok)
        last = line;
    EXPECT_EQ(last, c.lastLine) << c.name;

    TTextFile text;
    ASSERT_EQ(text.Open(path, TTextFile::Read), FileStatus::Ok);
    EXPECT_EQ(text.FEncoding, c.expected) << c.name;
    QString all;
    EXPECT_EQ(text.ReadAll(all), FileStatus::Ok);
    EXPECT_TRUE(all.endsWith(c.lastLine)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFileEncodingTest,
    ::testing::Values(
        // "à" E0, "é" E9 in Windows-1252
        WholeFileCase{"code-page accents late", "Final exams \xE0 la caf\xE9", TextEncoding::SystemCodePage,
                      QStringLiteral("Final exams à la café")},
        WholeFileCase{"UTF-8 accents late", "Final exams \xC3\xA0 la caf\xC3\xA9", TextEncoding::Utf8,
                      QStringLiteral("Final exams à la café")},
        WholeFileCase{"ASCII only", "the end", TextEncoding::Utf8, QStringLiteral("the end")},
        // valid UTF-8 first, a code-page byte at the very end: the whole file decides
        WholeFileCase{"UTF-8 then a code-page byte", "\xC3\xA9t\xE9", TextEncoding::SystemCodePage,
                      QStringLiteral("Ã©té")},
        WholeFileCase{"sequence cut at the end of the file", "caf\xC3", TextEncoding::SystemCodePage,
                      QStringLiteral("cafÃ")}));

TEST_F(FileObjectsTest, SequenceCutByTheFirstWindowIsStillUtf8)
{
    // 4095 ASCII bytes, then "é" as C3 A9 across the 4096-byte boundary.
    const QByteArray bytes = QByteArray(4095, 'a') + "\xC3\xA9" + QByteArray(3000, 'b');
    TStreamFile f;
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("cut.txt"), bytes)), FileStatus::Ok);
    EXPECT_EQ(f.FEncoding, TextEncoding::Utf8);
    QString line;
    ASSERT_EQ(f.NextLine(line), FileStatus::Ok);
    EXPECT_EQ(line.mid(4095, 1), QStringLiteral("é"));
    EXPECT_EQ(line.size(), 4095 + 1 + 3000);
}

TEST(Utf8Checker, SequencesCutBetweenPiecesAreJoined)
{
    // "a", "é" (2 bytes), "€" (3 bytes), U+1F600 (4 bytes), "b", cut at every position.
    const QByteArray utf8 = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80" "b";
    for (qsizetype cut = 0; cut <= utf8.size(); ++cut) {
        Utf8Checker checker;
        checker.add(QByteArrayView(utf8).first(cut));
        EXPECT_TRUE(checker.valid()) << cut;
        checker.add(QByteArrayView(utf8).sliced(cut));
        EXPECT_TRUE(checker.complete()) << cut;
    }
    // The same with a code-page "é" (E9) in the middle is no UTF-8, wherever it is cut.
    const QByteArray ansi = "caf\xE9 noir";
    for (qsizetype cut = 0; cut <= ansi.size(); ++cut) {
        Utf8Checker checker;
        checker.add(QByteArrayView(ansi).first(cut));
        checker.add(QByteArrayView(ansi).sliced(cut));
        EXPECT_FALSE(checker.complete()) << cut;
    }
    Utf8Checker open;
    open.add("ab\xE2\x82");   // an unfinished euro sign
    EXPECT_TRUE(open.valid());
    EXPECT_FALSE(open.complete());
}

TEST_F(FileObjectsTest, StreamFileReportsCharactersTheCodePageCannotHold)
{
    const QString path = dir_.file(QStringLiteral("w.txt"));
    TStreamFile f;
    ASSERT_EQ(f.Open(path, TStreamFile::Create), FileStatus::Ok);
    EXPECT_EQ(f.AddLine(QStringLiteral("Caf\u00e9 \u20ac")), FileStatus::Ok);   // both in Windows-1252
    EXPECT_FALSE(f.lostCharacters());
    EXPECT_EQ(f.AddLine(QStringLiteral("\u0141\u00f3d\u017a")), FileStatus::Ok);  // "Łódź": Ł and ź are not
    EXPECT_TRUE(f.lostCharacters());
    // Dropped: the file that was to be created does not appear.
    EXPECT_EQ(f.discard(), FileStatus::Closed);
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files).isEmpty());

    TStreamFile utf8;
    ASSERT_EQ(utf8.Open(path, TStreamFile::Create), FileStatus::Ok);
    utf8.FEncoding = TextEncoding::Utf8;
    EXPECT_EQ(utf8.AddLine(QStringLiteral("\u0141\u00f3d\u017a")), FileStatus::Ok);
    EXPECT_FALSE(utf8.lostCharacters());
    EXPECT_EQ(utf8.Close(), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n"));
}

TEST_F(FileObjectsTest, DiscardKeepsTheOldFile)
{
    const QString path = dir_.write(QStringLiteral("old.txt"), "old\r\n");
    TStreamFile f;
    ASSERT_EQ(f.Open(path, TStreamFile::Create), FileStatus::Ok);
    EXPECT_EQ(f.AddLine(QStringLiteral("new")), FileStatus::Ok);
    EXPECT_EQ(f.discard(), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("old.txt")});
}

TEST_F(FileObjectsTest, FilesOpenedForReadingRefuseLines)
{
    // A file read whole into memory must not take writes that never reach the disk.
    const QString path = dir_.write(QStringLiteral("r.txt"), "line\r\n");
    TStreamFile f;
    ASSERT_EQ(f.Open(path), FileStatus::Ok);
    EXPECT_EQ(f.AddLine(QStringLiteral("more")), FileStatus::NotFound);
    f.Close();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("line\r\n"));
    web_.set(QStringLiteral("http://example.org/w.txt"), 200, "web\r\n");
    TStreamFile w;
    ASSERT_EQ(w.Open(QStringLiteral("http://example.org/w.txt")), FileStatus::Ok);
    EXPECT_EQ(w.AddLine(QStringLiteral("more")), FileStatus::NotFound);
}

} // namespace
