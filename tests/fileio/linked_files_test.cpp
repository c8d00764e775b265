// Files replaced through a temporary file keep their links: a symbolic link
// stays a link to the rewritten file, and every hard-linked name shows the
// new content.
#include "fileio/stream_file.h"
#include "fileio/tfile.h"

#include "file_test_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fileio;

namespace {

int linkCount(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_nlink) : -1;
}

// Writes `lines` as a new file named `path` the way course files are written.
int createWith(const QString& path, const QStringList& lines)
{
    TStreamFile f;
    const int opened = f.Open(path, TStreamFile::Create);
    if (opened != FileStatus::Ok)
        return opened;
    for (const QString& line : lines)
        f.AddLine(line);
    return f.Close();
}

enum class Writer { StreamFile, FileCopy };

class LinkedFilesTest : public FileObjectsTest, public ::testing::WithParamInterface<Writer> {
protected:
    // Replaces `path` with "new" through the writer under test.
    bool replace(const QString& path)
    {
        if (GetParam() == Writer::StreamFile)
            return createWith(path, {QStringLiteral("new")}) == FileStatus::Closed;
        return TFile::FileCopy(dir_.write(QStringLiteral("source.txt"), "new\r\n"), path);
    }
    // The folder's entries other than the copy source.
    QStringList entries(const QString& folder) const
    {
        QStringList names = QDir(folder).entryList(QDir::Files | QDir::System);
        names.removeAll(QStringLiteral("source.txt"));
        return names;
    }
};

TEST_P(LinkedFilesTest, SymbolicLinkStaysALinkToTheRewrittenFile)
{
    const QString target = dir_.write(QStringLiteral("real/course.cnt"), "old\r\n");
    const QString link = dir_.file(QStringLiteral("course.cnt"));
    ASSERT_EQ(::symlink("real/course.cnt", QFile::encodeName(link).constData()), 0);   // a relative link
    ASSERT_TRUE(replace(link));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(testsupport::readFile(target), QByteArray("new\r\n"));
    // No temporary file left beside the link or the target.
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("course.cnt")});
    EXPECT_EQ(entries(dir_.file(QStringLiteral("real"))), QStringList{QStringLiteral("course.cnt")});
}

TEST_P(LinkedFilesTest, ChainOfLinksAndALinkToAMissingFile)
{
    const QString target = dir_.write(QStringLiteral("a.txt"), "old\r\n");
    ASSERT_TRUE(QFile::link(target, dir_.file(QStringLiteral("b.txt"))));
    ASSERT_TRUE(QFile::link(dir_.file(QStringLiteral("b.txt")), dir_.file(QStringLiteral("c.txt"))));
    ASSERT_TRUE(replace(dir_.file(QStringLiteral("c.txt"))));
    EXPECT_TRUE(QFileInfo(dir_.file(QStringLiteral("c.txt"))).isSymLink());
    EXPECT_TRUE(QFileInfo(dir_.file(QStringLiteral("b.txt"))).isSymLink());
    EXPECT_EQ(testsupport::readFile(target), QByteArray("new\r\n"));

    // A dangling link: the file it names is created.
    const QString dangling = dir_.file(QStringLiteral("d.txt"));
    ASSERT_TRUE(QFile::link(dir_.file(QStringLiteral("made.txt")), dangling));
    ASSERT_TRUE(replace(dangling));
    EXPECT_TRUE(QFileInfo(dangling).isSymLink());
    EXPECT_EQ(testsupport::readFile(dir_.file(QStringLiteral("made.txt"))), QByteArray("new\r\n"));
}

TEST_P(LinkedFilesTest, HardLinkedFileIsRewrittenInPlace)
{
    // A longer old content: the new one must not keep its tail.
    const QString first = dir_.write(QStringLiteral("one.txt"), "old content, longer\r\n");
    const QString second = dir_.file(QStringLiteral("two.txt"));
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    ASSERT_TRUE(replace(first));
    EXPECT_EQ(testsupport::readFile(first), QByteArray("new\r\n"));
    EXPECT_EQ(testsupport::readFile(second), QByteArray("new\r\n"));
    EXPECT_EQ(linkCount(first), 2);
    EXPECT_EQ(entries(dir_.path()), (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
}

INSTANTIATE_TEST_SUITE_P(Writers, LinkedFilesTest, ::testing::Values(Writer::StreamFile, Writer::FileCopy));

TEST_F(FileObjectsTest, PlainFileIsStillReplacedWhole)
{
    const QString path = dir_.write(QStringLiteral("p.txt"), "old content\r\n");
    ASSERT_EQ(createWith(path, {QStringLiteral("new")}), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("new\r\n"));
    EXPECT_EQ(linkCount(path), 1);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.txt")});
}

} // namespace
