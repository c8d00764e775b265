// TTextFile: the "$" header, encodings, whole reads, line writes and status codes.
#include "fileio/scramble.h"
#include "fileio/text_file.h"

#include "file_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QUrl>

using namespace fileio;

namespace {

class TextFileTest : public FileObjectsTest {
protected:
    // Opens bytes written to a file for reading and returns ReadAll's text.
    QString openAndReadAll(TTextFile& f, const QByteArray& bytes)
    {
        EXPECT_EQ(f.Open(dir_.write(QStringLiteral("t.txt"), bytes), TTextFile::Read), FileStatus::Ok);
        QString text;
        f.ReadAll(text);
        return text;
    }
};

TEST_F(TextFileTest, ReadsHeaderValuesAndLeavesTheBodyToReadAll)
{
    TTextFile f;
    const QString body = openAndReadAll(f, "$version=3\r\n$Author=Ann Lee\r\n$copyright=(c) Us\r\n$longdesc=Long\r\n"
                                           "$chapters=7\r\n\r\n$durationlist=1,2,3\r\n$description=Basic;course\r\n"
                                           "$end\r\nline one\r\n");
    EXPECT_EQ(f.VVersion, QStringLiteral("3"));
    EXPECT_TRUE(f.VHeader);
    EXPECT_EQ(f.VAuthor, QStringLiteral("Ann Lee"));
    EXPECT_EQ(f.VCopyright, QStringLiteral("(c) Us"));
    EXPECT_EQ(f.VLongDesc, QStringLiteral("Long"));
    EXPECT_EQ(f.VDurationList, QStringLiteral("1,2,3"));
    EXPECT_EQ(f.VDescription, QStringLiteral("Basic"));  // ";" ends the value
    EXPECT_EQ(body, QStringLiteral("$end\r\nline one\r\n"));
}

TEST_F(TextFileTest, FileWithoutHeaderIsReadFromItsFirstLine)
{
    TTextFile f;
    EXPECT_EQ(openAndReadAll(f, "hello\r\n$version=1\r\n"), QStringLiteral("hello\r\n$version=1\r\n"));
    EXPECT_TRUE(f.VVersion.isEmpty());
    EXPECT_FALSE(f.VHeader);
}

TEST_F(TextFileTest, HeaderStopsAfterFifteenLines)
{
    QByteArray bytes;
    for (int i = 1; i <= 15; ++i)
        bytes += "$chapters=" + QByteArray::number(i) + "\r\n";
    bytes += "$version=16\r\nbody\r\n";
    TTextFile f;
    EXPECT_EQ(openAndReadAll(f, bytes), QStringLiteral("$version=16\r\nbody\r\n"));
    EXPECT_TRUE(f.VVersion.isEmpty());
}

struct EncodeCase {
    const char* header;
    TextEncoding expected;
};

class TextFileEncodeTest : public TextFileTest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(TextFileEncodeTest, EncodeHeaderChoosesTheEncodingInAnyLetterCase)
{
    // The sniff alone would say code page (a stray 0xFF); the body is UTF-8.
    TTextFile f;
    const QString body = openAndReadAll(f, QByteArray(GetParam().header) + "\r\nK\xC3\xA4se \xFF\r\n");
    EXPECT_EQ(f.FDetectedEncoding, TextEncoding::SystemCodePage);
    EXPECT_EQ(f.FEncoding, GetParam().expected) << GetParam().header;
    if (GetParam().expected == TextEncoding::Utf8)
        EXPECT_TRUE(body.startsWith(QStringLiteral("Käse ")));
    else
        EXPECT_TRUE(body.startsWith(QStringLiteral("KÃ¤se ")));
}

INSTANTIATE_TEST_SUITE_P(Cases, TextFileEncodeTest,
                         ::testing::Values(EncodeCase{"$encode=UTF-8", TextEncoding::Utf8},
                                           EncodeCase{"$ENCODE=utf-8", TextEncoding::Utf8},
                                           EncodeCase{"$Encode=Utf8", TextEncoding::Utf8},
                                           EncodeCase{"$encode=ANSI", TextEncoding::SystemCodePage},
                                           EncodeCase{"$encode=ascii", TextEncoding::SystemCodePage},
                                           EncodeCase{"$encode=klingon", TextEncoding::SystemCodePage},
                                           EncodeCase{"$encode=utf16", TextEncoding::SystemCodePage}));  // stream files only

struct BomCase {
    const char* name;
    QByteArray bytes;
    TextEncoding expected;
};

QByteArray utf16(const QString& s, bool littleEndian)
{
    return encodeText(littleEndian ? TextEncoding::Utf16LE : TextEncoding::Utf16BE, s);
}

class TextFileBomTest : public TextFileTest, public ::testing::WithParamInterface<BomCase> {};

TEST_P(TextFileBomTest, ByteOrderMarkDecidesAndIsNotPartOfTheText)
{
    TTextFile f;
    const QString body = openAndReadAll(f, GetParam().bytes);
    EXPECT_EQ(f.FEncoding, GetParam().expected) << GetParam().name;
    EXPECT_EQ(f.VVersion, QStringLiteral("2")) << GetParam().name;
    EXPECT_EQ(body, QStringLiteral("Käse €\r\n")) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextFileBomTest,
    ::testing::Values(BomCase{"utf8", "\xEF\xBB\xBF$version=2\r\nK\xC3\xA4se \xE2\x82\xAC\r\n", TextEncoding::Utf8},
                      BomCase{"utf16le", "\xFF\xFE" + utf16(QStringLiteral("$version=2\r\nKäse €\r\n"), true), TextEncoding::Utf16LE},
                      BomCase{"utf16be", "\xFE\xFF" + utf16(QStringLiteral("$version=2\r\nKäse €\r\n"), false), TextEncoding::Utf16BE},
                      BomCase{"no mark, ansi", "$version=2\r\nK\xE4se \x80\r\n", TextEncoding::SystemCodePage},
                      BomCase{"no mark, utf8", "$version=2\r\nK\xC3\xA4se \xE2\x82\xAC\r\n", TextEncoding::Utf8}));

TEST_F(TextFileTest, Utf8SequenceCutByTheSniffWindowKeepsTheFileUtf8)
{
    // "ä" occupies bytes 4095 and 4096: the window ends inside it.
    const QByteArray bytes = QByteArray(4095, 'a') + "\xC3\xA4" + "b\r\n";
    TTextFile f;
    const QString body = openAndReadAll(f, bytes);
    EXPECT_EQ(f.FDetectedEncoding, TextEncoding::Utf8);
    EXPECT_EQ(body, QString(4095, QLatin1Char('a')) + QStringLiteral("äb\r\n"));
}

TEST_F(TextFileTest, AddLineWritesTheSystemCodePageWithCrLfAndNoMark)
{
    const QString path = dir_.file(QStringLiteral("out.txt"));
    {
        TTextFile w;
        ASSERT_EQ(w.Open(path, TTextFile::Create), FileStatus::Ok);
        EXPECT_EQ(w.AddLine(QStringLiteral("é€")), FileStatus::Ok);
        EXPECT_EQ(w.Close(), FileStatus::Closed);
    }
    EXPECT_EQ(testsupport::readFile(path), QByteArray("\xE9\x80\r\n"));
    TTextFile r;
    ASSERT_EQ(r.Open(path, TTextFile::Read), FileStatus::Ok);
    QString text;
    EXPECT_EQ(r.ReadAll(text), FileStatus::Ok);
    EXPECT_EQ(text, QStringLiteral("é€\r\n"));
    EXPECT_EQ(r.ReadAll(text), FileStatus::EndOfData);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(TextFileTest, CreateReplacesTheOldFileOnlyWhenClosed)
{
    const QString path = dir_.write(QStringLiteral("keep.txt"), "old\r\n");
    TTextFile w;
    ASSERT_EQ(w.Open(path, TTextFile::Create), FileStatus::Ok);
    w.AddLine(QStringLiteral("new"));
    EXPECT_EQ(testsupport::readFile(path), QByteArray("old\r\n"));   // a crash here loses nothing
    EXPECT_EQ(w.Close(), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("new\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

TEST_F(TextFileTest, AppendWritesAtTheEnd)
{
    const QString path = dir_.write(QStringLiteral("log.txt"), "one\r\n");
    TTextFile w;
    ASSERT_EQ(w.Open(path, TTextFile::Append), FileStatus::Ok);
    w.AddLine(QStringLiteral("two"));
    w.Close();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("one\r\ntwo\r\n"));
}

TEST_F(TextFileTest, StatusCodes)
{
    TTextFile f;
    EXPECT_EQ(f.Open(dir_.file(QStringLiteral("missing.txt")), TTextFile::Read), FileStatus::NotFound);
    EXPECT_EQ(f.Open(dir_.file(QStringLiteral("missing.txt")), TTextFile::Append), FileStatus::NotFound);
    EXPECT_EQ(f.Open(dir_.file(QStringLiteral("no/such/folder/x.txt")), TTextFile::Create), FileStatus::OsRefused);
    const QString path = dir_.write(QStringLiteral("a.txt"), "x\r\n");
    EXPECT_EQ(f.Open(path, TTextFile::Read), FileStatus::Ok);
    EXPECT_EQ(f.Open(path, TTextFile::Read), FileStatus::AlreadyOpen);
    EXPECT_EQ(f.Open(path, 9), FileStatus::Ok);   // unknown mode: status unchanged
    EXPECT_EQ(f.Close(), FileStatus::Closed);
    EXPECT_EQ(f.VStatus, FileStatus::Closed);
    EXPECT_EQ(f.Close(), FileStatus::Closed);
    QString text;
    EXPECT_EQ(f.ReadAll(text), FileStatus::Closed);
    EXPECT_EQ(f.AddLine(QStringLiteral("x")), FileStatus::Closed);
}

TEST_F(TextFileTest, NamesAreFoundIgnoringCaseAndAsFileUrls)
{
    dir_.write(QStringLiteral("My Course.TXT"), "abc");
    TTextFile f;
    EXPECT_EQ(f.Open(dir_.file(QStringLiteral("my course.txt")), TTextFile::Read), FileStatus::Ok);
    f.Close();
    // A space in a URL is "%20": the name must be parsed, not cut.
    const QString url = QUrl::fromLocalFile(dir_.file(QStringLiteral("My Course.TXT"))).toString(QUrl::FullyEncoded);
    ASSERT_TRUE(url.contains(QStringLiteral("%20")));
    EXPECT_EQ(f.Open(url, TTextFile::Read), FileStatus::Ok);
}

TEST_F(TextFileTest, ScrambledFileIsUnscrambledButLineEndsStay)
{
    const QByteArray content = encodeText(TextEncoding::SystemCodePage, ScrambleText(QStringLiteral("secret\r\nwords\r\n")));
    TTextFile f;
    EXPECT_EQ(openAndReadAll(f, "$fileformat=Crypted\r\n" + content), QStringLiteral("secret\r\nwords\r\n"));
    EXPECT_TRUE(f.VCrypted);
}

TEST_F(TextFileTest, MonitorVariantReadsOnlyTheSystemCodePage)
{
    TTextFile f;
    f.setEightBitOnly(true);
    const QString body = openAndReadAll(f, "$encode=utf-8\r\n$version=1\r\nK\xC3\xA4se\r\n");
    EXPECT_EQ(f.FEncoding, TextEncoding::SystemCodePage);
    EXPECT_EQ(f.VVersion, QStringLiteral("1"));
    EXPECT_EQ(body, QStringLiteral("KÃ¤se\r\n"));
}

} // namespace

// Rewriting goes through a temporary file; the result must keep the mode of
// the file it replaces, or a user's private file would become readable.
TEST_F(TextFileTest, RewritingKeepsThePermissionsOfTheFileItReplaces)
{
    const QString path = dir_.write(QStringLiteral("private.txt"), "old\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    TTextFile f;
    ASSERT_EQ(f.Open(path, TTextFile::Create), FileStatus::Ok);
    ASSERT_EQ(f.AddLine(QStringLiteral("new")), FileStatus::Ok);
    f.Close();
    EXPECT_EQ(testsupport::readFile(path), QByteArray("new\r\n"));
    const QFileDevice::Permissions p = QFile::permissions(path);
    EXPECT_TRUE(p & QFileDevice::ReadOwner);
    EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}
