// TStreamFile: header, line reading, whole reads, web names, loading lists and
// record reads from a stream.
#include "fileio/scramble.h"
#include "fileio/stream_file.h"

#include "file_test_fixture.h"

#include <QUrl>
#include <array>

using namespace fileio;

namespace {

class StreamFileTest : public FileObjectsTest {
protected:
    // Reading stops at the first status other than Ok, so EndOfData and any error both end the
    // list.
    QStringList allLines(TStreamFile& f)
    {
        QStringList lines;
        QString line;
        while (f.NextLine(line) == FileStatus::Ok)
            lines << line;
        return lines;
    }
};

TEST_F(StreamFileTest, HeaderIsReadAndTheFirstLineIsReadAgain)
{
    // The header lines are parsed at Open. "en" is stored upper-cased, and the description keeps
    // only the text before ";": "Course;x" gives "Course".
    const QString path = dir_.write(QStringLiteral("c.cnt"), "$version=5\r\n$language=en\r\n$description=Course;x\r\nbegin chapter\r\n");
    TStreamFile f;
    ASSERT_EQ(f.Open(path), FileStatus::Ok);
    EXPECT_EQ(f.VVersion, QStringLiteral("5"));
    EXPECT_EQ(f.VLanguage, QStringLiteral("EN"));
    EXPECT_EQ(f.VDescription, QStringLiteral("Course"));
    // Reading the header does not consume it: NextLine starts again at the first line and returns
    // the header lines as ordinary text.
    EXPECT_EQ(allLines(f), (QStringList{"$version=5", "$language=en", "$description=Course;x", "begin chapter"}));
    QString line = QStringLiteral("stale");
    // At the end the line is cleared, and EndOfData repeats on every further call.
    EXPECT_EQ(f.NextLine(line), FileStatus::EndOfData);
    EXPECT_TRUE(line.isEmpty());
    EXPECT_EQ(f.NextLine(line), FileStatus::EndOfData);
}

TEST_F(StreamFileTest, LineEndsCrLfAndCrLfAreAllRecognised)
{
    TStreamFile f;
    // CR LF counts as one line end, so the following CR LF is an empty line. The last line has no
    // end and is still returned.
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("l.txt"), "a\rb\nc\r\n\r\nd")), FileStatus::Ok);
    EXPECT_FALSE(f.IsEOF());
    EXPECT_EQ(allLines(f), (QStringList{"a", "b", "c", "", "d"}));
    EXPECT_TRUE(f.IsEOF());
}

// The bytes carry no mark and no $encode line. Each line holds a two-byte UTF-8 "ä", so detection
// from content must pick UTF-8 and the lines must survive the reader's buffer refills.
TEST_F(StreamFileTest, LongFileIsReadAcrossBufferBoundaries)
{
    QByteArray bytes;
    QStringList expected;
    for (int i = 0; i < 2000; ++i) {
        const QByteArray line = "line " + QByteArray::number(i) + " \xC3\xA4";
        bytes += line + "\r\n";
        expected << QString::fromUtf8(line);
    }
    TStreamFile f;
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("long.txt"), bytes)), FileStatus::Ok);
    EXPECT_EQ(f.FEncoding, TextEncoding::Utf8);
    EXPECT_EQ(allLines(f), expected);
}

TEST_F(StreamFileTest, Utf16FileIsReadLineByLine)
{
    TStreamFile f;
    // The FF FE mark selects UTF-16LE and is not part of the first line, so $version is still
    // recognised as a header.
    const QByteArray bytes = "\xFF\xFE" + encodeText(TextEncoding::Utf16LE, QStringLiteral("$version=1\r\nK\u00e4se\n\u20ac\r\n"));
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("u.txt"), bytes)), FileStatus::Ok);
    EXPECT_EQ(f.FEncoding, TextEncoding::Utf16LE);
    EXPECT_EQ(f.VVersion, QStringLiteral("1"));
    EXPECT_EQ(allLines(f), (QStringList{"$version=1", QStringLiteral("Käse"), QStringLiteral("€")}));
}

struct StreamEncodeCase {
    const char* value;
    TextEncoding expected;
};

class StreamFileEncodeTest : public StreamFileTest, public ::testing::WithParamInterface<StreamEncodeCase> {};

TEST_P(StreamFileEncodeTest, EncodeValuesOfStreamFiles)
{
    TStreamFile f;
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("e.txt"), QByteArray("$encode=") + GetParam().value + "\r\nx\r\n")), FileStatus::Ok);
    EXPECT_EQ(f.FEncoding, GetParam().expected) << GetParam().value;
}

// The values are matched regardless of case, and both "Unicode" and "UTF16" mean UTF-16LE.
INSTANTIATE_TEST_SUITE_P(Cases, StreamFileEncodeTest,
                         ::testing::Values(StreamEncodeCase{"UTF-8", TextEncoding::Utf8}, StreamEncodeCase{"ansi", TextEncoding::SystemCodePage},
                                           StreamEncodeCase{"Unicode", TextEncoding::Utf16LE}, StreamEncodeCase{"UTF16", TextEncoding::Utf16LE},
                                           StreamEncodeCase{"other", TextEncoding::Utf8}));   // keeps the sniffed one (ASCII)

TEST_F(StreamFileTest, ReadAllDecodesWithTheEncodingChosenAtOpen)
{
    // UTF-8 without a mark: decoding it as the code page would give "KÃ¤se".
    TStreamFile f;
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("r.txt"), "$version=1\r\nK\xC3\xA4se\r\n")), FileStatus::Ok);
    QString line;
    f.NextLine(line);
    QString text;
    // ReadAll returns the text from the start even after NextLine has consumed a line, decoded
    // with the encoding chosen at Open.
    EXPECT_EQ(f.ReadAll(text), FileStatus::Ok);
    EXPECT_EQ(text, QStringLiteral("$version=1\r\nKäse\r\n"));

    TStreamFile ansi;
    // Byte E4 on its own is not valid UTF-8, so this file is decoded with the code page.
    ASSERT_EQ(ansi.Open(dir_.write(QStringLiteral("a.txt"), "K\xE4se\r\n")), FileStatus::Ok);
    EXPECT_EQ(ansi.ReadAll(text), FileStatus::Ok);
    EXPECT_EQ(text, QStringLiteral("Käse\r\n"));
}

TEST_F(StreamFileTest, CreateWritesCodePageLinesWithCrLf)
{
    const QString path = dir_.file(QStringLiteral("new.cnt"));
    TStreamFile f;
    ASSERT_EQ(f.Open(path, TStreamFile::Create), FileStatus::Ok);
    EXPECT_EQ(f.AddLine(QStringLiteral("$version=1")), FileStatus::Ok);
    EXPECT_EQ(f.AddLongLine(QStringLiteral("Käse €")), FileStatus::Ok);
    EXPECT_EQ(f.Close(), FileStatus::Closed);
    // ä is written as E4 and € as 80, and every added line ends with CR LF.
    EXPECT_EQ(testsupport::readFile(path), QByteArray("$version=1\r\nK\xE4se \x80\r\n"));
    // After Close there is no stream; AddLine reports NotFound, not Closed.
    EXPECT_EQ(f.AddLine(QStringLiteral("x")), FileStatus::NotFound);   // no stream
}

TEST_F(StreamFileTest, StatusCodes)
{
    TStreamFile f;
    EXPECT_EQ(f.Open(dir_.file(QStringLiteral("missing.cnt"))), FileStatus::NotFound);
    const QString path = dir_.write(QStringLiteral("x.cnt"), "x\r\n");
    EXPECT_EQ(f.Open(path), FileStatus::Ok);
    EXPECT_EQ(f.Open(path), FileStatus::AlreadyOpen);
    EXPECT_EQ(f.Close(), FileStatus::Closed);
    QString line;
    // A closed object answers Closed both to reads and to a second Close.
    EXPECT_EQ(f.NextLine(line), FileStatus::Closed);
    EXPECT_EQ(f.Close(), FileStatus::Closed);
}

// The fixture's web_ answers only the listed addresses. Any status other than 200 is NotFound even
// when the body looks like a valid file, as the 500 case shows.
TEST_F(StreamFileTest, WebNamesAreFetchedAndOnly200Counts)
{
    web_.set(QStringLiteral("http://example.org/c.cnt"), 200, "$version=9\r\nhello\r\n");
    web_.set(QStringLiteral("http://example.org/gone.cnt"), 404, "not here");
    web_.set(QStringLiteral("http://example.org/err.cnt"), 500, "$version=1\r\n");
    TStreamFile f;
    ASSERT_EQ(f.Open(QStringLiteral("http://example.org/c.cnt")), FileStatus::Ok);
    EXPECT_EQ(f.VVersion, QStringLiteral("9"));
    // The body's byte count: 12 for "$version=9\r\n" plus 7 for "hello\r\n".
    EXPECT_EQ(f.FileLength, 19);
    EXPECT_EQ(allLines(f), (QStringList{"$version=9", "hello"}));
    f.Close();
    TStreamFile g;
    EXPECT_EQ(g.Open(QStringLiteral("http://example.org/gone.cnt")), FileStatus::NotFound);
    EXPECT_EQ(g.Open(QStringLiteral("HTTP://example.org/err.cnt")), FileStatus::NotFound);
    EXPECT_EQ(g.Open(QStringLiteral("http://example.org/unknown")), FileStatus::NotFound);
    QStringList list;
    EXPECT_EQ(g.StringsLoadFromFile(list, QStringLiteral("http://example.org/c.cnt")), FileStatus::Ok);
    EXPECT_EQ(g.StringsLoadFromFile(list, QStringLiteral("http://example.org/gone.cnt")), FileStatus::NotFound);
    // The failed load added nothing, so the list still holds only the lines of the successful one.
    EXPECT_EQ(list, (QStringList{"$version=9", "hello"}));
}

TEST_F(StreamFileTest, StringsLoadFromFileAppendsLinesAndTakesFileUrls)
{
    const QString path = dir_.write(QStringLiteral("word list.txt"), "\xEF\xBB\xBF" "eins\r\nzw\xC3\xB6lf\r\n");
    TStreamFile f;
    QStringList list{QStringLiteral("first")};
    // A percent-encoded file URL is accepted (the space in the name is encoded), and the UTF-8
    // mark is dropped rather than kept in the first line.
    EXPECT_EQ(f.StringsLoadFromFile(list, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)), FileStatus::Ok);
    EXPECT_EQ(list, (QStringList{"first", "eins", QStringLiteral("zwölf")}));
    EXPECT_EQ(f.StringsLoadFromFile(list, dir_.file(QStringLiteral("none.txt"))), FileStatus::NotFound);
    dir_.write(QStringLiteral("ansi.txt"), "zw\xF6lf\r\n");
    QStringList ansi;
    // The name is given in a different case than the file on disk and is still found. Byte F6
    // decodes through the code page to "ö".
    EXPECT_EQ(f.StringsLoadFromFile(ansi, dir_.file(QStringLiteral("ANSI.TXT"))), FileStatus::Ok);
    EXPECT_EQ(ansi, QStringList{QStringLiteral("zwölf")});
}

TEST_F(StreamFileTest, ScrambledLinesAreUnscrambledAfterTheHeader)
{
    // After "$fileformat=crypted" each later line is unscrambled by NextLine, while the header
    // line itself comes back unchanged.
    const QByteArray bytes = "$fileformat=crypted\r\n" + encodeText(TextEncoding::SystemCodePage, ScrambleText(QStringLiteral("hidden"))) + "\r\n";
    TStreamFile f;
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("s.txt"), bytes)), FileStatus::Ok);
    EXPECT_TRUE(f.VCrypted);
    EXPECT_EQ(allLines(f), (QStringList{"$fileformat=crypted", "hidden"}));
}

TEST_F(StreamFileTest, BinaryOpenSkipsTheHeaderAndReadsRecords)
{
    QByteArray bytes("$version=1\r\n", 12);      // not a header in binary mode
    bytes += QByteArray("\x01\x02\x03\x04", 4);   // long int 0x04030201
    bytes += QByteArray("\xFF\xFF", 2);           // integer -1
    bytes += QByteArray("\x05\x00\x06\x00", 4);   // int array n=1
    TStreamFile f;
    // With the binary flag the $version line is not parsed, so VVersion stays empty and those 12
    // bytes are only data.
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("b.dat"), bytes), TStreamFile::Read, true), FileStatus::Ok);
    EXPECT_TRUE(f.VVersion.isEmpty());
    // 22 bytes: 22 / 5 rounds down to 4. 22 is a multiple of 2 but not of 5.
    EXPECT_EQ(f.CalcRecCount(5), 4);
    EXPECT_FALSE(f.CheckFileSize(5));
    EXPECT_TRUE(f.CheckFileSize(2));
    // Record 3 of size 4 starts at byte 12, right after the text line, where the long int begins.
    EXPECT_EQ(f.GotoRecord(3, 4), FileStatus::Ok);
    qint32 v = 0;
    EXPECT_EQ(f.ReadRecLongInt(v), FileStatus::Ok);
    EXPECT_EQ(v, 0x04030201);
    EXPECT_EQ(f.ReadRecInteger(v), FileStatus::Ok);
    EXPECT_EQ(v, -1);
    std::array<qint16, 2> a{};
    // Upper index 1 reads two elements, 5 and 6, which uses up the last four bytes.
    EXPECT_EQ(f.ReadRecIntArray(a, 1), FileStatus::Ok);
    EXPECT_EQ(a, (std::array<qint16, 2>{5, 6}));
    EXPECT_EQ(f.ReadRecLongInt(v), FileStatus::EndOfData);
    EXPECT_TRUE(f.IsEOF());
}

TEST_F(StreamFileTest, MonitorVariantIgnoresEncodeAndMarks)
{
    TStreamFile f;
    // Set before Open, eight-bit-only mode ignores the $encode line, so the UTF-8 bytes are
    // decoded as code-page characters.
    f.setEightBitOnly(true);
    ASSERT_EQ(f.Open(dir_.write(QStringLiteral("m.txt"), "$encode=utf8\r\nK\xC3\xA4se\r\n")), FileStatus::Ok);
    EXPECT_EQ(f.FEncoding, TextEncoding::SystemCodePage);
    EXPECT_EQ(allLines(f), (QStringList{"$encode=utf8", QStringLiteral("KÃ¤se")}));
}

} // namespace
