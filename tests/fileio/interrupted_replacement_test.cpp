// Replacing a file while other writers run or after a writer was killed:
// one writer at a time per file, temporaries of their own, an overwrite of a
// hard-linked file finished from its sealed recovery copy, and leftovers of
// killed writers swept once they are a day old.
#include "fileio/stream_file.h"
#include "fileio/tfile.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/shared_file.h"

#include "file_test_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace fileio;

namespace {

// What a writer killed half-way through its in-place overwrite leaves: the
// complete content, sealed with its length and SHA-256, beside the file.
QByteArray sealed(const QByteArray& content)
{
    return content + "\n#korvala-replacement " + QByteArray::number(content.size()) + ' '
           + QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + '\n';
}

QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System); }

void setAgeInDays(const QString& path, double days)
{
    struct utimbuf times {};
    times.actime = times.modtime = ::time(nullptr) - time_t(days * 86400);
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

using InterruptedReplacementTest = FileObjectsTest;

TEST_F(InterruptedReplacementTest, TornHardLinkedFileIsFinishedFromItsSealedCopyOnTheNextOpen)
{
    const QByteArray fresh = "new first line\r\nnew second line\r\n";
    // The old content was longer; the kill came after 10 bytes of the overwrite.
    const QString first = dir_.write(QStringLiteral("one.txt"), fresh.left(10) + "ld content, much longer than the new one\r\n");
    const QString second = dir_.file(QStringLiteral("two.txt"));
    ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
    dir_.write(QStringLiteral("one.txt.korvala-new"), sealed(fresh));

    // Opened by the name it was written by, which the copy is named after
    // (a file's other hard links cannot be found from it).
    TStreamFile reader;
    ASSERT_EQ(reader.Open(first, TStreamFile::Read), FileStatus::Ok);
    reader.Close();
    EXPECT_EQ(testsupport::readFile(first), fresh);
    EXPECT_EQ(testsupport::readFile(second), fresh);
    EXPECT_EQ(filesIn(dir_.path()), (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
}

TEST_F(InterruptedReplacementTest, UnsealedOrTornCopiesAreDroppedAndTheFileKept)
{
    const QByteArray whole = sealed("new content\r\n");
    const struct {
        const char* what;
        QByteArray copy;
    } cases[] = {
        {"a copy without a seal (a writer killed before it finished the copy)", "new content\r\n"},
        {"a copy cut inside its seal", whole.left(whole.size() - 5)},
        {"a seal whose hash does not match", QByteArray(whole).replace("new", "NEW")},
        {"an empty copy", ""},
    };
    for (const auto& c : cases) {
        const QString path = dir_.write(QStringLiteral("f.txt"), "old content\r\n");
        dir_.write(QStringLiteral("f.txt.korvala-new"), c.copy);
        TStreamFile reader;
        ASSERT_EQ(reader.Open(path, TStreamFile::Read), FileStatus::Ok) << c.what;
        reader.Close();
        EXPECT_EQ(testsupport::readFile(path), QByteArray("old content\r\n")) << c.what;
        EXPECT_FALSE(dir_.exists(QStringLiteral("f.txt.korvala-new"))) << c.what;
    }
}

TEST_F(InterruptedReplacementTest, AFileHeldByAnotherProgramIsNotFinishedUnderIt)
{
    const QString path = dir_.write(QStringLiteral("h.txt"), "torn");
    dir_.write(QStringLiteral("h.txt.korvala-new"), sealed("whole\r\n"));
    platform::SharedFile other;   // a writer still at work holds its file
    ASSERT_EQ(other.open(path, platform::FileAccess::Write, platform::FileShare::Exclusive), platform::OpenOutcome::Ok);
    TFile::finishInterruptedReplacement(path);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("torn"));
    EXPECT_TRUE(dir_.exists(QStringLiteral("h.txt.korvala-new")));
    other.close();
    TFile::finishInterruptedReplacement(path);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("whole\r\n"));
}

// Two writers of one file in one process, as two editors would be: the
// second is refused while the first writes, and each writes a temporary of
// its own.
TEST_F(InterruptedReplacementTest, ASecondWriterOfTheSameFileIsRefusedWhileTheFirstWrites)
{
    const QString path = dir_.write(QStringLiteral("course.cnt"), "old\r\n");
    TStreamFile first;
    ASSERT_EQ(first.Open(path, TStreamFile::Create), FileStatus::Ok);
    first.AddLine(QStringLiteral("first"));
    TStreamFile second;
    EXPECT_NE(second.Open(path, TStreamFile::Create), FileStatus::Ok);
    // A reader meanwhile reads the old file, whole.
    TStreamFile reader;
    ASSERT_EQ(reader.Open(path, TStreamFile::Read), FileStatus::Ok);
    QString text;
    reader.ReadAll(text);
    EXPECT_EQ(text.trimmed(), QStringLiteral("old"));
    reader.Close();
    EXPECT_EQ(first.Close(), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("first\r\n"));

    // Once it is done, the next writer goes ahead.
    TStreamFile third;
    ASSERT_EQ(third.Open(path, TStreamFile::Create), FileStatus::Ok);
    third.AddLine(QStringLiteral("third"));
    EXPECT_EQ(third.Close(), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("third\r\n"));
    EXPECT_EQ(filesIn(dir_.path()), QStringList{QStringLiteral("course.cnt")});
}

TEST_F(InterruptedReplacementTest, NewFilesOfOneNameWrittenAtOnceUseTheirOwnTemporaries)
{
    const QString path = dir_.file(QStringLiteral("new.cnt"));
    TStreamFile a, b;
    ASSERT_EQ(a.Open(path, TStreamFile::Create), FileStatus::Ok);
    ASSERT_EQ(b.Open(path, TStreamFile::Create), FileStatus::Ok);   // nothing to hold yet
    a.AddLine(QStringLiteral("from a, a longer line than b writes"));
    b.AddLine(QStringLiteral("from b"));
    EXPECT_EQ(filesIn(dir_.path()).size(), 2);   // two temporaries
    EXPECT_EQ(a.Close(), FileStatus::Closed);
    EXPECT_EQ(b.Close(), FileStatus::Closed);
    EXPECT_EQ(testsupport::readFile(path), QByteArray("from b\r\n"));   // the last one, whole
}

TEST_F(InterruptedReplacementTest, StaleTemporariesOfAFileAreSweptWhenItIsWrittenAgain)
{
    platform::FakeClock clock;
    clock.setNow(platform::toDayNumber(QDateTime::currentDateTime()));
    platform::ScopedServices services;
    services->clock = &clock;
    const QString path = dir_.write(QStringLiteral("english.cnt"), "old\r\n");
    const struct {
        const char* name;
        double ageDays;
        bool swept;
    } cases[] = {
        {"english.cnt.korvala-new.abc123", 2.0, true},
        {"english.cnt.korvala-new.0a1b2c3d", 1.5, true},
        {"english.cnt.korvala-new.fresh1", 0.5, false},   // a writer may be at work
        {"english.cnt.bak", 3.0, false},                  // not a temporary
        {"other.cnt.korvala-new.abc123", 3.0, false},     // another file's
        {"english.cnt.korvala-newer", 3.0, false},
    };
    for (const auto& c : cases) {
        dir_.write(QString::fromLatin1(c.name), "left over");
        setAgeInDays(dir_.file(QString::fromLatin1(c.name)), c.ageDays);
    }
    TStreamFile writer;
    ASSERT_EQ(writer.Open(path, TStreamFile::Create), FileStatus::Ok);
    writer.AddLine(QStringLiteral("new"));
    ASSERT_EQ(writer.Close(), FileStatus::Closed);
    for (const auto& c : cases)
        EXPECT_EQ(dir_.exists(QString::fromLatin1(c.name)), !c.swept) << c.name;

    // The clock decides, not the machine's time: a day later the fresh one goes too.
    clock.setNow(clock.now() + 1.0);
    ASSERT_EQ(writer.Open(path, TStreamFile::Create), FileStatus::Ok);
    ASSERT_EQ(writer.Close(), FileStatus::Closed);
    EXPECT_FALSE(dir_.exists(QStringLiteral("english.cnt.korvala-new.fresh1")));
}

// A backup is made under a name that must be free: whatever is there, a
// file, a folder or a link even when it leads nowhere, is left as it is.
TEST_F(InterruptedReplacementTest, CopyToANewNameNeverFollowsOrReplacesWhatIsThere)
{
    const QString source = dir_.write(QStringLiteral("course.cnt"), "course\r\n");
    const QString outside = dir_.file(QStringLiteral("outside/stolen.cnt"));
    QDir().mkpath(QFileInfo(outside).absolutePath());

    EXPECT_EQ(TFile::FileCopyToNew(source, dir_.file(QStringLiteral("made.bak"))), TFile::NewCopy::Made);
    EXPECT_EQ(dir_.read(QStringLiteral("made.bak")), QByteArray("course\r\n"));

    ASSERT_TRUE(QFile::link(outside, dir_.file(QStringLiteral("dangling.bak"))));
    EXPECT_EQ(TFile::FileCopyToNew(source, dir_.file(QStringLiteral("dangling.bak"))), TFile::NewCopy::Exists);
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo(dir_.file(QStringLiteral("dangling.bak"))).isSymLink());

    dir_.write(QStringLiteral("kept.bak"), "first backup\r\n");
    EXPECT_EQ(TFile::FileCopyToNew(source, dir_.file(QStringLiteral("kept.bak"))), TFile::NewCopy::Exists);
    EXPECT_EQ(dir_.read(QStringLiteral("kept.bak")), QByteArray("first backup\r\n"));

    QDir().mkpath(dir_.file(QStringLiteral("folder.bak")));
    EXPECT_EQ(TFile::FileCopyToNew(source, dir_.file(QStringLiteral("folder.bak"))), TFile::NewCopy::Exists);
    // No temporary stays behind.
    for (const QString& name : filesIn(dir_.path()))
        EXPECT_FALSE(name.contains(QLatin1String("korvala-new"))) << name.toStdString();
}

} // namespace
