// Runs the built coursewright-cli: "course dump", "course roundtrip" and
// "inspect drill-line".
#include "support/golden.h"
#include "support/temp_dir.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

const QString kProgram = QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright-cli/coursewright-cli");

struct CliRun {
    int exitCode = -1;
    QString out;
};

CliRun run(const QStringList& arguments, const QString& folder)
{
    CliRun r;
    QProcess process;
    process.setWorkingDirectory(folder);   // any error log stays in the test's folder
    process.start(kProgram, arguments);
    if (!process.waitForFinished(30000))
        return r;
    r.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = QString::fromUtf8(process.readAllStandardOutput());
    return r;
}

} // namespace

TEST(CliCourse, DumpRoundtripAndDrillLine)
{
    // The sanitizer build compiles only the test programs, not the CLI.
    if (!QFileInfo::exists(kProgram))
        GTEST_SKIP() << "coursewright-cli not built";
    testsupport::TempDir dir;
    const QString fixture = testsupport::testDataPath(QStringLiteral("course_model/fixtures/dynamic.cnt"));
    const CliRun dump = run({QStringLiteral("course"), QStringLiteral("dump"), fixture}, dir.path());
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_TRUE(dump.out.contains(QStringLiteral("lesson 1: Home row"))) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains(QStringLiteral("key level 3: ;")));
    EXPECT_TRUE(dump.out.contains(QStringLiteral("drill 3: EVENT_QWERTZ WORD2 active=no")));

    const QString out = dir.file(QStringLiteral("out.cnt"));
    EXPECT_EQ(run({QStringLiteral("course"), QStringLiteral("roundtrip"), fixture, out}, dir.path()).exitCode, 0);
    EXPECT_TRUE(testsupport::readFile(out).startsWith("$description=Fixture Course\r\n"));
    EXPECT_EQ(run({QStringLiteral("course"), QStringLiteral("dump"), dir.file(QStringLiteral("none.cnt"))}, dir.path())
                  .exitCode,
              1);

    const CliRun line = run({QStringLiteral("inspect"), QStringLiteral("drill-line"),
                             QStringLiteral("event=message;2;NIL;A%;B;pic.gif;left")},
                            dir.path());
    EXPECT_EQ(line.exitCode, 0);
    EXPECT_TRUE(line.out.contains(QStringLiteral("4: A;B\n")));
    EXPECT_TRUE(line.out.contains(QStringLiteral("rebuilt: EVENT=MESSAGE;2;NIL;A%;B;pic.gif;left\n")));
}
