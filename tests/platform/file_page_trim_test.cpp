// Giving back the pages of the program's files: which mappings qualify, and
// that a trim really lets go of a mapped file's pages and of nothing else.
#include "platform/file_page_trim.h"
#include "support/temp_dir.h"

#include <QFile>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

using platform::FilePageTrim;

namespace {

// One smaps entry: its line, then its figures.
QByteArray entry(const char* line, int rssKb, int privateDirtyKb, int anonymousKb)
{
    return QByteArray(line) + "\nSize:                 64 kB\nRss:                  " + QByteArray::number(rssKb)
        + " kB\nShared_Clean:         0 kB\nPrivate_Clean:        " + QByteArray::number(rssKb)
        + " kB\nPrivate_Dirty:        " + QByteArray::number(privateDirtyKb)
        + " kB\nAnonymous:            " + QByteArray::number(anonymousKb)
        + " kB\nTHPeligible:    0\nVmFlags: rd mr mw me \n";
}

// The resident kilobytes of the mapping that starts at `start`.
long residentKbAt(const void* start)
{
    const QByteArray smaps = testsupport::readFile(QStringLiteral("/proc/self/smaps"));
    const QByteArray head = QByteArray::number(quintptr(start), 16) + '-';
    const qsizetype at = smaps.indexOf('\n' + head);
    if (at < 0)
        return -1;
    const qsizetype rss = smaps.indexOf("\nRss:", at + 1);
    return smaps.mid(rss + 5, smaps.indexOf('\n', rss + 1) - rss - 5).trimmed().split(' ').value(0).toLong();
}

} // namespace

TEST(FilePageTrim, OnlyReadOnlyPrivateMappingsOfFilesWithTheirOwnPagesQualify)
{
    struct Case {
        const char* line;
        int privateDirtyKb;
        int anonymousKb;
        bool clean;
    };
    const Case cases[] = {
        {"7f0000000000-7f0000010000 r-xp 00002000 fe:00 1234     /usr/lib/libA.so", 0, 0, true},   // code
        {"7f0000010000-7f0000020000 r--p 00012000 fe:00 1234     /usr/lib/libA.so", 0, 0, true},   // read-only data
        {"7f0000020000-7f0000030000 r--p 00022000 fe:00 1234     /usr/lib/libA.so", 8, 8, false},  // relocated
        {"7f0000030000-7f0000040000 r--p 00032000 fe:00 1234     /usr/lib/libA.so", 0, 4, false},
        {"7f0000040000-7f0000050000 rw-p 00042000 fe:00 1234     /usr/lib/libA.so", 0, 0, false},  // writable
        {"7f0000050000-7f0000060000 r--s 00000000 00:01 77       /SYSV00000000 (deleted)", 0, 0, false},   // shared
        {"7f0000060000-7f0000070000 r--p 00000000 00:00 0 ", 0, 0, false},                        // no file
        {"7f0000070000-7f0000080000 ---p 00000000 fe:00 1234     /usr/lib/libA.so", 0, 0, true},   // a gap: no pages anyway
        {"7f0000080000-7f0000090000 r--p 00000000 fe:00 99       /usr/share/fonts/a b.ttf", 0, 0, true},   // a blank in the name
    };
    QByteArray smaps;
    QByteArray maps;
    QList<FilePageTrim::Range> expected;
    QByteArray expectedLines;
    for (const Case& c : cases) {
        smaps += entry(c.line, 16, c.privateDirtyKb, c.anonymousKb);
        maps += QByteArray(c.line) + '\n';
        const QByteArray range = QByteArray(c.line).left(25);
        const FilePageTrim::Range r{range.left(12).toULongLong(nullptr, 16), range.mid(13, 12).toULongLong(nullptr, 16)};
        if (c.clean)
            expected.append(r);
        const QByteArray perms = QByteArray(c.line).mid(26, 4);
        if (!perms.contains('w') && perms.endsWith('p') && !QByteArray(c.line).contains(" 0 "))
            expectedLines += QByteArray(c.line) + '\n';
    }
    EXPECT_EQ(FilePageTrim::cleanFileMappings(smaps), expected);
    EXPECT_EQ(FilePageTrim::readOnlyFileMappings(maps), expectedLines);
    // The last entry needs no line end after it.
    smaps.chop(1);
    maps.chop(1);
    EXPECT_EQ(FilePageTrim::cleanFileMappings(smaps), expected);
    EXPECT_EQ(FilePageTrim::readOnlyFileMappings(maps), expectedLines);
    EXPECT_TRUE(FilePageTrim::cleanFileMappings(QByteArray()).isEmpty());
}

TEST(FilePageTrim, GivesBackAMappedFilesPagesAndLearnsOnlyWhenTheMappingsChange)
{
    testsupport::TempDir dir;
    constexpr int kPages = 16;
    const long page = sysconf(_SC_PAGESIZE);
    const QString path = dir.write(QStringLiteral("pages.bin"), QByteArray(kPages * page, 'k'));

    FilePageTrim pages;
    pages.trim();
    ASSERT_EQ(pages.fullReads(), 1);
    pages.trim();
    EXPECT_EQ(pages.fullReads(), 1);   // nothing mapped meanwhile: the short list sufficed

    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Written out first: pages of the file cache not yet on the disk count
    // as changed ones, and are rightly kept.
    ASSERT_EQ(fsync(fd), 0);
    auto* bytes = static_cast<const char*>(mmap(nullptr, size_t(kPages * page), PROT_READ, MAP_PRIVATE, fd, 0));
    close(fd);
    ASSERT_NE(bytes, MAP_FAILED);
    long sum = 0;
    for (int i = 0; i < kPages; ++i)
        sum += bytes[i * page];
    ASSERT_EQ(sum, kPages * 'k');
    ASSERT_EQ(residentKbAt(bytes), kPages * page / 1024);

    pages.trim();   // a new mapping: learnt from the full report
    EXPECT_EQ(pages.fullReads(), 2);
    EXPECT_EQ(residentKbAt(bytes), 0);
    // The contents come back from the file.
    sum = 0;
    for (int i = 0; i < kPages; ++i)
        sum += bytes[i * page];
    EXPECT_EQ(sum, kPages * 'k');
    EXPECT_EQ(residentKbAt(bytes), kPages * page / 1024);

    pages.trim();   // the same mappings: given back again without the full report
    EXPECT_EQ(pages.fullReads(), 2);
    EXPECT_EQ(residentKbAt(bytes), 0);
    munmap(const_cast<char*>(bytes), size_t(kPages * page));
}

TEST(FilePageTrim, KeepsAMappingWithWrittenPages)
{
    testsupport::TempDir dir;
    const long page = sysconf(_SC_PAGESIZE);
    const QString path = dir.write(QStringLiteral("written.bin"), QByteArray(4 * page, 'f'));
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    // Written while writable, then made read-only, as relocations are.
    auto* bytes = static_cast<char*>(mmap(nullptr, size_t(4 * page), PROT_READ | PROT_WRITE, MAP_PRIVATE, fd, 0));
    close(fd);
    ASSERT_NE(bytes, MAP_FAILED);
    for (int i = 0; i < 4; ++i)
        bytes[i * page] = 'w';
    ASSERT_EQ(mprotect(bytes, size_t(4 * page), PROT_READ), 0);

    FilePageTrim pages;
    pages.trim();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytes[i * page], 'w') << i;
    munmap(bytes, size_t(4 * page));
}
