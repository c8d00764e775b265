// Runs the built coursewright-cli: "course dump", "course roundtrip" and
// "inspect drill-line".
#include "support/cli_runner.h"
#include "support/golden.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;

// Any error log stays in the test's folder.
CliRun run(const QStringList& arguments, const QString& folder)
{
    testsupport::CliOptions options;
    options.workingDirectory = folder;
    return testsupport::runCli(arguments, options);
}

} // namespace

TEST(CliCourse, DumpRoundtripAndDrillLine)
{
    if (!testsupport::cliBuilt())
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
