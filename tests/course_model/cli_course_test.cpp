// Runs the built coursewright-cli: "course dump", "course roundtrip" and
// "inspect drill-line".
#include "support/cli_runner.h"
#include "support/golden.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// Any error log stays in the test's folder.
CliRun run(const QStringList& arguments, const QString& folder)
{
    // Setting the working directory to the test's folder is what keeps any error log there; all
    // other options stay at their defaults.
    testsupport::CliOptions options;
    options.workingDirectory = folder;
    return testsupport::runCli(arguments, options);
}

// The lines of a course file, the creation stamp masked (it holds the time of writing).
QList<QByteArray> linesWithoutStamp(const QByteArray& bytes)
{
    // Splitting on '\n' leaves each line's trailing '\r' in place, so the masked stamp line ends
    // in '\r' to match the CRLF files both sides come from; comparing the whole lists also checks
    // line count and order.
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray& line : lines)
        if (line.startsWith("'Created by Coursewright v2.0 @ "))
            line = "'Created by Coursewright v2.0 @ <stamp>\r";
    return lines;
}

// The fixture course with its lessons repeated `times` times.
QByteArray repeatedLessons(int times)
{
    // The fixture is read afresh on each call; everything from the CRLF before the first "begin
    // chapter" to the end of the file is taken as the block of lessons to repeat, so the fixture
    // must contain that text.
    QByteArray course = testsupport::readFile(testsupport::testDataPath(QStringLiteral("course_model/fixtures/dynamic.cnt")));
    const qsizetype lessonsStart = course.indexOf("\r\nbegin chapter");
    const QByteArray lessons = course.mid(lessonsStart);
    // The loop starts at 1 because the original block already counts once: times=6 appends five
    // copies, giving six blocks in all.
    for (int i = 1; i < times; ++i)
        course += lessons;
    // The chapter count is rewritten on the assumption that the fixture declares exactly
    // "$chapters=2" with two chapters per block, so times=6 gives "$chapters=12"; if the header
    // reads otherwise, replace() changes nothing and the count no longer fits the body.
    course.replace("$chapters=2\r\n", "$chapters=" + QByteArray::number(2 * times) + "\r\n");
    return course;
}

// Unlike run(), this removes the code-page variable from the child's environment so the CLI falls
// back to its default code page, which the byte-exact expectations below rely on.
CliRun roundtrip(const QString& in, const QString& out, const QString& folder)
{
    testsupport::CliOptions options;
    options.workingDirectory = folder;
    options.unsetEnv << QStringLiteral("KORVALA_CODEPAGE");   // Windows-1252
    return testsupport::runCli({QStringLiteral("course"), QStringLiteral("roundtrip"), in, out}, options);
}

} // namespace

TEST(CliCourse, CodePageAccentsAfterTheFirst4096AsciiBytesRoundTripByteExactly)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    // "à" E0 and "é" E9 in Windows-1252, in the title of the very last lesson.
    QByteArray course = repeatedLessons(6);
    // lastIndexOf picks the title in the final copy of the lessons, so the accented bytes land as
    // late in the file as possible; ASSERT_GT also catches a missing title, for which lastIndexOf
    // returns -1.
    const QByteArray title = " chapter name=1;Top row\r\n";
    const qsizetype last = course.lastIndexOf(title);
    ASSERT_GT(last, 0);
    course.replace(last, title.size(), " chapter name=1;Final exams \xE0 la caf\xE9\r\n");
    // This checks the precondition the test name states: the first accented byte lies past offset
    // 4096, and the replaced title is the only place it occurs.
    ASSERT_GT(course.indexOf('\xE0'), 4096);
    ASSERT_EQ(course.count('\xE0'), 1);

    const QString in = dir.write(QStringLiteral("late.cnt"), course);
    const QString out = dir.file(QStringLiteral("out.cnt"));
    const CliRun run = roundtrip(in, out, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The error stream must also be empty, so a run that warns about the conversion but exits with
    // 0 still fails.
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QByteArray written = testsupport::readFile(out);
    // With the stamps masked, the line lists must match byte for byte; the check below asserts the
    // accented title on its own so that a failure points straight at the accents.
    EXPECT_EQ(linesWithoutStamp(written), linesWithoutStamp(course));
    EXPECT_TRUE(written.contains("Final exams \xE0 la caf\xE9\r\n"));
}

TEST(CliCourse, CourseOutsideTheCodePageRoundTripsAsUtf8)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    // "Łódź" in UTF-8: C5 81, C3 B3, 64, C5 BA.
    QByteArray course = repeatedLessons(1);
    // The course name is replaced with UTF-8 text whose "Ł" has no place in Windows-1252, so the
    // course can no longer be written in the default code page.
    course.replace("Fixture Course", "\xC5\x81\xC3\xB3\x64\xC5\xBA Course");
    const QString in = dir.write(QStringLiteral("city.cnt"), course);
    const QString out = dir.file(QStringLiteral("out.cnt"));
    const CliRun run = roundtrip(in, out, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray written = testsupport::readFile(out);
    // The expected output is the input with an "$encode=utf-8" line put first: text the default
    // code page cannot hold is written as UTF-8 and marked at the top.
    EXPECT_EQ(linesWithoutStamp(written), linesWithoutStamp("$encode=utf-8\r\n" + course));

    // The UTF-8 course, marked, reads back the same and is written the same again.
    const QString again = dir.file(QStringLiteral("again.cnt"));
    // Round-tripping the marked output must give the same bytes again, so the marker is read back
    // and neither dropped nor added a second time.
    EXPECT_EQ(roundtrip(out, again, dir.path()).exitCode, 0);
    EXPECT_EQ(linesWithoutStamp(testsupport::readFile(again)), linesWithoutStamp(written));
}

TEST(CliCourse, RoundtripThroughASymbolicLinkKeepsTheLink)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    const QByteArray course = repeatedLessons(1);
    // The link's target holds placeholder content in a subfolder; afterwards the target must hold
    // the new course and the link must still be a link, so writing through the link must not
    // replace it with a regular file.
    const QString target = dir.write(QStringLiteral("courses/real.cnt"), "old\r\n");
    const QString link = dir.file(QStringLiteral("linked.cnt"));
    // QFile::link can fail where the system does not allow symbolic links; the ASSERT stops the
    // test there instead of testing a plain file.
    ASSERT_TRUE(QFile::link(target, link));
    const CliRun run = roundtrip(dir.write(QStringLiteral("in.cnt"), course), link, dir.path());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(linesWithoutStamp(testsupport::readFile(target)), linesWithoutStamp(course));
}

TEST(CliCourse, DumpRoundtripAndDrillLine)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    const QString fixture = testsupport::testDataPath(QStringLiteral("course_model/fixtures/dynamic.cnt"));
    // The three checks take samples from the dump of the fixture: a lesson title, a key level and
    // an inactive drill.
    const CliRun dump = run({QStringLiteral("course"), QStringLiteral("dump"), fixture}, dir.path());
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.out.contains(QStringLiteral("lesson 1: Home row"))) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains(QStringLiteral("key level 3: ;")));
    EXPECT_TRUE(dump.out.contains(QStringLiteral("drill 3: EVENT_QWERTZ WORD2 active=no")));

    const QString out = dir.file(QStringLiteral("out.cnt"));
    EXPECT_EQ(run({QStringLiteral("course"), QStringLiteral("roundtrip"), fixture, out}, dir.path()).exitCode, 0);
    // The written course must begin with the description header itself, with no stamp or marker
    // line ahead of it.
    EXPECT_TRUE(testsupport::readFile(out).startsWith("$description=Fixture Course\r\n"));
    // A missing input file gives exit code 1, as a failed run, unlike the 2 that the other CLI
    // tests expect for bad arguments.
    EXPECT_EQ(run({QStringLiteral("course"), QStringLiteral("dump"), dir.file(QStringLiteral("none.cnt"))}, dir.path())
                  .exitCode,
              1);

    // drill-line parses one drill line given on the command line, with no course file; the rebuilt
    // line must come back with "EVENT=MESSAGE" in upper case, while "NIL", "A%" and the remaining
    // fields keep their text and case.
    const CliRun line = run({QStringLiteral("inspect"), QStringLiteral("drill-line"),
                             QStringLiteral("event=message;2;NIL;A%;B;pic.gif;left")},
                            dir.path());
    EXPECT_EQ(line.exitCode, 0);
    // Besides the rebuilt line, the output must contain the line "4: A;B", in which the "%" after
    // A does not appear.
    EXPECT_TRUE(line.out.contains(QStringLiteral("4: A;B\n")));
    EXPECT_TRUE(line.out.contains(QStringLiteral("rebuilt: EVENT=MESSAGE;2;NIL;A%;B;pic.gif;left\n")));
}

TEST(CliCourse, DumpShowsTheHeldSecondsOfAHugeDrillTime)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    QByteArray course = testsupport::readFile(testsupport::testDataPath(QStringLiteral("course_model/fixtures/static.cnt")));
    ASSERT_TRUE(course.contains("EVENT=NEWKEYS;4;"));
    // The time field of a NEWKEYS drill gets a very large value; the contains check above makes
    // sure the fixture really has the field to replace.
    course.replace("EVENT=NEWKEYS;4;", "EVENT=NEWKEYS;35791395;");
    const QString file = dir.write(QStringLiteral("huge.cnt"), course);
    const CliRun dump = run({QStringLiteral("course"), QStringLiteral("dump"), file}, dir.path());
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    // The dump must show seconds=600000 and no negative seconds, so the large value is capped
    // rather than left to overflow; the drill-line check below rebuilds the value as 10000, and
    // 10000 × 60 = 600000.
    EXPECT_TRUE(dump.out.contains(QStringLiteral("seconds=600000"))) << dump.out.toStdString();
    EXPECT_FALSE(dump.out.contains(QStringLiteral("seconds=-"))) << dump.out.toStdString();

    const CliRun line = run({QStringLiteral("inspect"), QStringLiteral("drill-line"),
                             QStringLiteral("EVENT=KEY2;35791395;fff jjj;SPACE;2;3")},
                            dir.path());
    EXPECT_TRUE(line.out.contains(QStringLiteral("rebuilt: EVENT=KEY2;10000;fff jjj;SPACE;2;3\n"))) << line.out.toStdString();
}

// A course past the limits is dumped whole, the warnings on standard error:
// one per active drill from the 19th line on, one for the lesson at its
// 199th exercise.
TEST(CliCourse, DumpWarnsOfOverfullExercisesAndLessons)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    // A single chapter: the first exercise holds 20 drill lines, followed by exercises 2 to 199
    // with one drill each, 199 exercises in all.
    QByteArray course = "$description=Big\r\n$chapters=1\r\n\r\ncontents name=Big\r\nkeyboard=ALL\r\n\r\nbegin chapter\r\n"
                        " chapter name=1;Long\r\n begin exercise\r\n   type=drills\r\n";
    for (int i = 1; i <= 20; ++i)
        course += "    EVENT=TEXT2;1;NIL\r\n";
    course += " end exercise\r\n";
    // The exercises are typed e2 to e199, so the dump's last exercise can be found by its type.
    for (int i = 2; i <= 199; ++i)
        course += " begin exercise\r\n   type=e" + QByteArray::number(i) + "\r\n    EVENT=TEXT2;1;NIL\r\n end exercise\r\n";
    course += "end chapter\r\n";
    const CliRun dump = run({QStringLiteral("course"), QStringLiteral("dump"), dir.write(QStringLiteral("big.cnt"), course)},
                            dir.path());
    EXPECT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    // With warnings from the 19th drill line on, drills 19 and 20 each give one warning, hence 2;
    // drill 20 is still dumped and still active.
    EXPECT_EQ(dump.err.count(QStringLiteral("Exercise object: overflow max 20 events")), 2) << dump.err.toStdString();
    // The chapter warning appears once, for the 199th exercise, and exercise 1.199 is still
    // dumped, so an overflow warns without cutting the course short.
    EXPECT_EQ(dump.err.count(QStringLiteral("Chapter object: overflow max 200 Exercises")), 1) << dump.err.toStdString();
    EXPECT_TRUE(dump.out.contains(QStringLiteral("    drill 20: EVENT TEXT2 active=yes"))) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains(QStringLiteral("  exercise 1.199: e199\n"))) << dump.out.toStdString();
}
