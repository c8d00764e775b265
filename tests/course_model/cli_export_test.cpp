// Runs the built coursewright-cli: "course aicc" and "course lesson-plan" on a
// copy of the sample installation, and reads the AICC tables back with
// Python's csv module, as another program would.
#include "support/cli_runner.h"
#include "support/copy_tree.h"
#include "support/temp_dir.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// SetUp skips the test when the CLI is not built, and otherwise copies the sample installation two
// folders deep into a fresh temporary folder; tests may then edit the copied courses freely, and
// the relative-name test relies on those two parent folders.
class CliExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli not built";
        // A GTEST_SKIP in SetUp returns from SetUp, and the test body is then not run.
        ASSERT_TRUE(testsupport::copyTree(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"), install()));
    }
    QString install() const { return dir.file(QStringLiteral("Korvala/bin")); }
    // Courses are found in the lessons folder of the copied installation, with keypad.cnt as the
    // default.
    QString course(const QString& name = QStringLiteral("keypad.cnt")) const
    {
        return install() + QStringLiteral("/lessons/") + name;
    }
    CliRun run(const QStringList& arguments) const
    {
        testsupport::CliOptions options;
        options.workingDirectory = dir.path();
        // Both the root and the code-page variables are removed, so the CLI runs on its defaults
        // and the results do not depend on the environment the tests run in.
        options.unsetEnv << QStringLiteral("KORVALA_ROOT") << QStringLiteral("KORVALA_CODEPAGE");
        return testsupport::runCli(arguments, options);
    }

    testsupport::TempDir dir;
};

// The rows of a table as Python's csv module reads it (JSON lists), or an
// empty list when Python is not there.
QList<QStringList> readWithPython(const QString& file)
{
    // The function returns an empty list when python3 is not on the PATH; callers treat an empty
    // result as the reason to skip.
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        return {};
    // The file is opened with newline='', as the csv module requires, so the reader handles quoted
    // fields and CRLF itself; the bytes are decoded as cp1252.
    const QString script = QStringLiteral(
        "import csv, json, sys\n"
        "with open(sys.argv[1], newline='', encoding='cp1252') as f:\n"
        "    print(json.dumps(list(csv.reader(f))))\n");
    // The script prints all rows as one JSON array of string arrays on standard output.
    const CliRun run = testsupport::runProgram(python, {QStringLiteral("-c"), script, file});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QList<QStringList> rows;
    // Output that fails to parse gives a null document whose array() is empty, so a failing script
    // yields no rows once the EXPECT above has recorded it.
    for (const QJsonValue& row : QJsonDocument::fromJson(run.out.toUtf8()).array())
        rows << row.toVariant().toStringList();
    return rows;
}

TEST_F(CliExport, KeypadCourseIdTitleAndStructure)
{
    const QString base = dir.file(QStringLiteral("out/KEYPAD"));
    // The base path points into a folder "out" that does not exist yet, so the first export must
    // fail with exit code 1.
    CliRun r = run({"course", "aicc", course(), base});
    EXPECT_EQ(r.exitCode, 1) << "no folder \"out\"";
    EXPECT_TRUE(r.err.contains("cannot write the AICC files")) << r.err.toStdString();

    // Once the folder exists, the same command succeeds, so the export writes into an existing
    // folder and does not create one.
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    r = run({"course", "aicc", course(), base});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray crs = testsupport::readFile(base + QStringLiteral(".crs"));
    EXPECT_TRUE(crs.startsWith("[lernix]\r\n")) << "no byte-order mark";
    EXPECT_TRUE(crs.contains("\r\ncourse_id=KVLX3-uk-0638\r\n"));
    EXPECT_TRUE(crs.contains("\r\ncourse_title=Numeric Keypad\r\n"));
    EXPECT_TRUE(crs.contains("\r\ntotal_aus=3\r\n"));
    EXPECT_TRUE(crs.contains("\r\n; Created By Coursewright 12.01 Build 900\r\n"));
    // Counting '\n' and "\r\n" separately and requiring 23 of each means every line break is CRLF,
    // with no bare LF.
    EXPECT_EQ(crs.count('\n'), 23);
    EXPECT_EQ(crs.count("\r\n"), 23);
    // The .cst table holds a header row, then the root block with its one member B1 padded with
    // empty fields to four columns, then B1 with its three members; the empty fields are left
    // unquoted.
    EXPECT_EQ(testsupport::readFile(base + QStringLiteral(".cst")),
              "\"block\",\"member\",\"member\",\"member\"\r\n\"root\",\"B1\",,\r\n\"B1\",\"A001\",\"A002\",\"A003\"\r\n");
    for (const char* ending : {".au", ".des"})
        EXPECT_TRUE(QFileInfo::exists(base + QLatin1String(ending))) << ending;
}

TEST_F(CliExport, TitleWithQuotesReadsBackUnchangedInPython)
{
    QByteArray bytes = testsupport::readFile(course());
    ASSERT_TRUE(bytes.contains("$description=Numeric Keypad\r\n"));
    // Quotes and a comma in the title make the CSV writer quote the field and double the inner
    // quotes; reading the file back with Python checks that quoting against an independent reader.
    bytes.replace("$description=Numeric Keypad\r\n", "$description=The \"Pro\" course, \"1,2\"\r\n");
    // The copied course is overwritten in place; other tests are unaffected because each one
    // copies the installation afresh.
    QFile file(course());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();

    const QString base = dir.file(QStringLiteral("KEYPAD"));
    const CliRun r = run({"course", "aicc", course(), base});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QList<QStringList> des = readWithPython(base + QStringLiteral(".des"));
    if (des.isEmpty())
        GTEST_SKIP() << "python3 not found";
    // There are five rows: the header, block B1 and units A001 to A003; the block row carries the
    // course title and description, and each unit row carries the course file name with its unit
    // number appended.
    ASSERT_EQ(des.size(), 5);
    EXPECT_EQ(des[1], (QStringList{"B1", "keypad.cnt", "The \"Pro\" course, \"1,2\"",
                                   "Enter numbers quickly with the numeric keypad."}));
    EXPECT_EQ(des[4], (QStringList{"A003", "keypad.cnt3", "Zero, decimal point and operators", ""}));
    // Every table reads back with rows of one width.
    for (const auto& [ending, count] : {std::pair{".au", 4}, std::pair{".cst", 3}}) {
        // The .au table has a header plus the three units, and the .cst table has a header plus
        // two block rows.
        const QList<QStringList> rows = readWithPython(base + QLatin1String(ending));
        ASSERT_EQ(rows.size(), count) << ending;
        for (const QStringList& row : rows)
            EXPECT_EQ(row.size(), rows[0].size()) << ending;
    }
    // Python reads the unquoted empty fields of the root row as empty strings.
    EXPECT_EQ(readWithPython(base + QStringLiteral(".cst"))[1], (QStringList{"root", "B1", "", ""}));
}

TEST_F(CliExport, NexlanExportTwiceKeepsTheCompanionFiles)
{
    const QString base = dir.file(QStringLiteral("KEYPAD"));
    // The export with --nexlan also writes the companion files listed below, beside the usual
    // tables.
    ASSERT_EQ(run({"course", "aicc", "--nexlan", course(), base}).exitCode, 0);
    const QStringList companions{".1.base", ".1.def", ".2.def"};
    // Each companion and the .crs get a fixed past modification time, so whatever the second
    // export rewrites shows up as a changed timestamp.
    const QDateTime past(QDate(2022, 2, 2), QTime(2, 2, 2));
    QList<QByteArray> before;
    for (const QString& ending : companions) {
        before << testsupport::readFile(base + ending);
        EXPECT_FALSE(before.last().isEmpty()) << ending.toStdString();
        QFile file(base + ending);
        // setFileTime needs an open file, and ReadWrite opens it without truncating, so the
        // contents stay as they were read.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    // The sample policy has no keyboard layout; the companion names none.
    EXPECT_EQ(before[1], "####empty file created by Coursewright. Editor will not overwrite/maintain this file "
                         "####\r\nkeyboardlayout=\r\n");
    QFile crs(base + QStringLiteral(".crs"));
    ASSERT_TRUE(crs.open(QIODevice::ReadWrite));
    ASSERT_TRUE(crs.setFileTime(past, QFileDevice::FileModificationTime));
    crs.close();

    // The second export must leave the bytes and times of the existing companions untouched and
    // rewrite the .crs, whose time must change; no second .base file may appear.
    ASSERT_EQ(run({"course", "aicc", "--nexlan", course(), base}).exitCode, 0);
    for (int i = 0; i < companions.size(); ++i) {
        EXPECT_EQ(testsupport::readFile(base + companions[i]), before[i]) << companions[i].toStdString();
        EXPECT_EQ(QFileInfo(base + companions[i]).lastModified(), past) << companions[i].toStdString();
    }
    EXPECT_NE(QFileInfo(base + QStringLiteral(".crs")).lastModified(), past);
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral(".2.base")));
}

TEST_F(CliExport, EditorsRelativeNamesAreTakenFromTheInstallationFolder)
{
    QDir(dir.path()).mkdir(QStringLiteral("aicc"));
    // The output name is relative and uses backslashes; it is resolved from the --root
    // installation folder, two levels below the temporary folder, so "..\\..\\aicc" lands in the
    // temporary folder's aicc subfolder and not relative to the working folder.
    const CliRun r = run({"course", "aicc", "--root", install(), course(), "..\\..\\aicc\\KEYPAD"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    for (const char* ending : {".crs", ".cst", ".au", ".des"})
        EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("aicc/KEYPAD")) + QLatin1String(ending))) << ending;

    // A missing output base is an argument error (2); a course file that does not exist is a
    // failed run (1).
    EXPECT_EQ(run({"course", "aicc", course()}).exitCode, 2);
    EXPECT_EQ(run({"course", "aicc", dir.file("none.cnt"), dir.file("x")}).exitCode, 1);
}

// "95" minutes as the plan shows them: "1 h 35 min".
QString minutesText(int minutes)
{
    // Below 60 only minutes are shown: 35 gives "35 min", 95 gives "1 h 35 min", and 120 gives "2
    // h 0 min", since the minutes part is always printed.
    return (minutes >= 60 ? QString::number(minutes / 60) + QStringLiteral(" h ") : QString())
           + QString::number(minutes % 60) + QStringLiteral(" min");
}

TEST_F(CliExport, LessonPlanDurationsAreThoseOfTheCourseDump)
{
    const QString out = dir.file(QStringLiteral("plan.txt"));
    CliRun r = run({"course", "lesson-plan", "--root", install(), course(), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QByteArray plan = testsupport::readFile(out);
    EXPECT_TRUE(plan.startsWith("Korvala - LESSON PLAN ")) << plan.left(40).toStdString();
    // The plan is decoded as Latin-1 and split on CRLF, so each entry is one plan line without its
    // line break.
    const QStringList planLines = QString::fromLatin1(plan).split(QStringLiteral("\r\n"));

    r = run({"course", "dump", course()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // "  duration: 20 min, lesson time 35" for a lesson, "    duration: 8 min, weight 8, ..." for an exercise.
    const QRegularExpression lessonTime(QStringLiteral("^  duration: \\d+ min, lesson time (\\d+)$"));
    const QRegularExpression exerciseTime(QStringLiteral("^    duration: (\\d+) min, weight"));
    QStringList lessonTimes, exerciseTimes;
    // Each duration from the dump is turned into the text the plan should show: a lesson uses its
    // lesson time rather than its first figure and gets one leading space, while an exercise gets
    // four spaces and no colon.
    for (const QString& line : r.out.split(u'\n')) {
        if (const auto m = lessonTime.match(line); m.hasMatch())
            lessonTimes << " Duration: " + minutesText(m.captured(1).toInt());
        if (const auto m = exerciseTime.match(line); m.hasMatch())
            exerciseTimes << "    Duration " + minutesText(m.captured(1).toInt());
    }
    // The keypad course has 3 lessons and 10 exercises; the ASSERTs stop the test before any
    // comparison if the dump lines no longer match the patterns.
    ASSERT_EQ(lessonTimes.size(), 3);
    ASSERT_EQ(exerciseTimes.size(), 10);
    QStringList planLessonTimes, planExerciseTimes;
    for (int i = 0; i < planLines.size(); ++i) {
        // A lesson's duration is read from the line right after its "LESSON " heading; value()
        // returns an empty string if the heading is the last line.
        if (planLines[i].startsWith(QLatin1String("LESSON ")))
            planLessonTimes << planLines.value(i + 1);
        if (planLines[i].startsWith(QLatin1String("    Duration ")))
            planExerciseTimes << planLines[i];
    }
    EXPECT_EQ(planLessonTimes, lessonTimes);
    EXPECT_EQ(planExerciseTimes, exerciseTimes);
    // 3 × 35 = 105 minutes, which the rule of minutesText shows as "1 h 45 min".
    EXPECT_TRUE(planLines.contains("Duration: 1 h 45 min")) << "three lessons of 35 minutes";

    // Without language texts there is no plan.
    testsupport::TempDir empty;
    // An empty temporary folder as --root leaves the CLI nothing to read, so it must fail with 1
    // and give the reason on standard error.
    r = run({"course", "lesson-plan", "--root", empty.path(), course(), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("no usable language texts")) << r.err.toStdString();
}

} // namespace
