// TFile's name lists, deletion and copying.
#include "fileio/tfile.h"

#include "file_test_fixture.h"

#include <QDir>

using namespace fileio;

namespace {

// The five files test name cutting (beta.two.cnt), case (Alpha.CNT), a dotless "cnt" and a file of
// another extension.
class FileNamesTest : public FileObjectsTest {
protected:
    void SetUp() override
    {
        for (const char* name : {"beta.two.cnt", "Alpha.CNT", "gamma.cnt", "notes.txt", "cnt"})
            dir_.write(QString::fromLatin1(name), "x");
    }
};

TEST_F(FileNamesTest, ListCutsAtTheFirstDotMatchesIgnoringCaseInDirectoryOrder)
{
    // The pattern's extension is matched regardless of case, and a backslash works as the
    // separator. Names are cut at their first dot, so "beta.two.cnt" gives "beta", and the dotless
    // "cnt" does not match.
    EXPECT_EQ(TFile::FileNamesListNoUpper(dir_.path() + QStringLiteral("/*.cnt")), (QStringList{"Alpha", "beta", "gamma"}));
    EXPECT_EQ(TFile::FileNamesListNoUpper(dir_.path() + QStringLiteral("\\*.Cnt")), (QStringList{"Alpha", "beta", "gamma"}));
    EXPECT_TRUE(TFile::FileNamesListNoUpper(dir_.path() + QStringLiteral("/*.xyz")).isEmpty());
}

TEST_F(FileNamesTest, CapitalisationAndDefaultAreApplied)
{
    const auto upper = [](const QString& s) { return s.toUpper(); };
    // The given function is applied to each name; without one the names are kept as they are.
    EXPECT_EQ(TFile::FileNamesList(dir_.path() + QStringLiteral("/*.cnt"), upper), (QStringList{"ALPHA", "BETA", "GAMMA"}));
    EXPECT_EQ(TFile::FileNamesList(dir_.path() + QStringLiteral("/*.cnt")), (QStringList{"Alpha", "beta", "gamma"}));
    // The default is expected first, before the matched names.
    EXPECT_EQ(TFile::FileNamesListWithDefault(dir_.path() + QStringLiteral("/*.txt"), QStringLiteral("(none)")),
              (QStringList{"(none)", "notes"}));
}

TEST_F(FileNamesTest, DeleteFilesRemovesEveryMatch)
{
    // Every .cnt file goes despite the pattern's capitals, leaving only the dotless "cnt" and
    // notes.txt.
    EXPECT_EQ(TFile::DeleteFiles(dir_.path() + QStringLiteral("/*.CNT")), 1);
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), (QStringList{"cnt", "notes.txt"}));
}

TEST_F(FileNamesTest, FileCopyOverwritesTheTarget)
{
    dir_.write(QStringLiteral("src.bin"), QByteArray("\x00\x01payload", 9));
    dir_.write(QStringLiteral("dst.bin"), "old, longer contents");
    // The source is found as "SRC.bin" although it was written as "src.bin". Its bytes, a NUL
    // among them, must replace the longer target whole, with no old tail left.
    EXPECT_TRUE(TFile::FileCopy(dir_.file(QStringLiteral("SRC.bin")), dir_.file(QStringLiteral("dst.bin"))));
    EXPECT_EQ(dir_.read(QStringLiteral("dst.bin")), QByteArray("\x00\x01payload", 9));
    // A missing source gives false and creates no target.
    EXPECT_FALSE(TFile::FileCopy(dir_.file(QStringLiteral("none.bin")), dir_.file(QStringLiteral("dst2.bin"))));
    EXPECT_FALSE(dir_.exists(QStringLiteral("dst2.bin")));
}

} // namespace
