// Runs the built "coursewright-cli verify" on copies of the sample
// installation: the same log as the editor's window, and the exit code a
// course author's own build can stop on.
#include "editor_session/editor_fixture.h"
#include "support/cli_runner.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// Each test gets a fresh copy of the sample installation in `install` and an empty temporary
// folder in `home`. That folder becomes the child process's HOME and working directory.
class CliVerify : public ::testing::Test {
protected:
    void SetUp() override
    {
        // When the command line program is absent from the build, the test is skipped rather than
        // failed, so the editor tests still run without it.
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli is not built";
        // The copy must have succeeded, because every expected log line below is built from
        // install.path().
        ASSERT_TRUE(install.ok);
    }
    // Runs "verify --root <installation>" with the given arguments appended, so each test names
    // only its courses or flags.
    CliRun verify(const QStringList& arguments)
    {
        testsupport::CliOptions options;
        // Working directory and HOME point at the temporary folder, so the run reads and writes
        // nothing of the real user's. The offscreen platform lets the Qt program start without a
        // display.
        options.workingDirectory = home.path();
        options.setEnv.insert(QStringLiteral("HOME"), home.path());
        options.setEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return testsupport::runCli(QStringList{QStringLiteral("verify"), QStringLiteral("--root"), install.path()}
                                       + arguments,
                                   options);
    }

    editortest::Installation install;
    testsupport::TempDir home;
};

TEST_F(CliVerify, SampleCoursesAreClean)
{
    // With --all, the three sample courses are analysed in the order deutsch, english, keypad, and
    // none reports anything, so the exit code is 0.
    const CliRun r = verify({QStringLiteral("--all")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // SkipEmptyParts drops blank lines and the empty part after the final newline, so only text
    // lines are compared.
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("+ Analyzing 3 courses - ") + install.path() + QStringLiteral("lessons/"),
                         QStringLiteral("+ Folder: ") + install.path(),
                         QStringLiteral("+ Analyzing: Zehnfingerschreiben f\u00FCr Einsteiger [deutsch.cnt]"),
                         "+ Analyzing: Touch Typing in English [english.cnt]",
                         "+ Analyzing: Numeric Keypad [keypad.cnt]",
                         "Test Finished",
                         "Summary: 3 course(s) verified, 0 critical error(s), 0 warning(s)",
                         "No problems found",
                     }));
}

TEST_F(CliVerify, CriticalErrorsGiveExitCodeOneAndNoWordsFromOutsideTheCourseFolder)
{
    // The drill points twice outside the lessons folder through FILE: word sources. It also types
    // a word whose capital F was never introduced by "new keys=fj".
    install.dir.write(QStringLiteral("lessons/Leak.cnt"),
                      "$description=Leak\r\n$version=7.0\r\n$language=eng\r\n$chapters=1\r\n\r\n"
                      "contents name=Leak\r\nbegin chapter\r\n chapter name=1;x\r\n new keys=fj\r\n"
                      " begin exercise\r\n   type=x\r\n"
                      "    EVENT=WORD2;1;FILE:../../../../../../etc/passwd\r\n"
                      "    EVENT=WORD2;1;FILE:../README.txt\r\n"
                      "    EVENT=WORD2;1;Fj\r\n"
                      " end exercise\r\nend chapter\r\n");
    // The course is named in a different case from its file. The log still names Leak.cnt, so the
    // lookup ignores case.
    const CliRun r = verify({QStringLiteral("leak.CNT")});
    // Exit code 1 marks critical errors; a course author's build can stop on it.
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    // The first two lines, the course count and the folder, are skipped here; the clean-run test
    // already checks their form.
    EXPECT_EQ(lines.mid(2), (QStringList{
                                "+ Analyzing: Leak [Leak.cnt]",
                                QStringLiteral("- WARNING: Contents filename not lowercase ") + install.path()
                                    + QStringLiteral("lessons/Leak.cnt"),
                                "- Drill 1.1.1 FATAL ERROR: Missing Text FILE:../../../../../../etc/passwd",
                                "- Drill 1.1.2 FATAL ERROR: Missing Text FILE:../README.txt",
                                "- Drill 1.1.3 WARNING: Word \"Fj\" has non-introduced keys: F",
                                "Test Finished",
                                "There was 2 critical errors!",
                                // The file name and the word.
                                "Summary: 1 course(s) verified, 2 critical error(s), 2 warning(s)",
                            }));
}

TEST_F(CliVerify, BadArgumentsAndUnknownCoursesAreRefused)
{
    // First neither a course nor --all, then both at once: each is refused with code 2.
    EXPECT_EQ(verify({}).exitCode, 2);
    EXPECT_EQ(verify({QStringLiteral("english"), QStringLiteral("--all")}).exitCode, 2);
    // An unknown course also gives 2, distinct from the 1 for critical errors, and the error
    // output names the course.
    const CliRun missing = verify({QStringLiteral("nosuchcourse")});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("nosuchcourse"))) << missing.err.toStdString();
}

} // namespace
