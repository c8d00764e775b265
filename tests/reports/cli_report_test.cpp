// coursewright-cli report: a user's result drawn as each report, traced,
// and the mistakes on the command line.
#include "report_fixture.h"

#include "support/cli_runner.h"

#include <QDir>

namespace report_test {
namespace {

using testsupport::CliRun;

// The y of the first traced text `quoted` ("page 1 text X,Y ... "quoted"").
int textY(const QStringList& lines, const QString& quoted)
{
    for (const QString& line : lines) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() > 3 && words[2] == QStringLiteral("text") && line.endsWith(QLatin1Char(' ') + quoted))
            return words[3].section(QLatin1Char(','), 1, 1).toInt();
    }
    return -1;
}

class CliReportTest : public ReportTest {
protected:
    CliReportTest()
    {
        if (!testsupport::cliBuilt())
            return;
        install.write(QStringLiteral("KVLangs.ini"), "[Korvala languages]\r\nlanguage=ENG\r\nEnglish=ENG\r\n");
        install.write(QStringLiteral("language.eng"), kReportTexts);
        const QString data = install.file(QStringLiteral("Database"));
        EXPECT_TRUE(QDir().mkpath(data));
        QString error;
        auto learner = typing_data::TUser::createNewUser(typing_data::UserFolders::inFolder(data),
                                                         QStringLiteral("Dana"), &error);
        EXPECT_TRUE(learner) << error.toStdString();
        if (!learner)
            return;
        const int stored = learner->Results->AddResult(exampleResult(learner->Results->NextID()));
        EXPECT_GE(stored, 0);
        resultId = unsigned(stored);
        typing_data::TTypedText text;
        text.AddWord(QStringLiteral("don't"), QStringLiteral("dont"));
        text.AddWord(QStringLiteral("stop"), QStringLiteral("stop"));
        EXPECT_EQ(text.Save(typing_data::typedTextFileName(learner->Results->TypedTextBase, resultId)), 1);
        EXPECT_EQ(learner->updateToDatabase(), 1);
    }

    // Runs with no display and no installation named by the environment.
    CliRun cli(QStringList args) const
    {
        testsupport::CliOptions options;
        options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                            QStringLiteral("KORVALA_ROOT"), QStringLiteral("QT_QPA_PLATFORM")};
        options.workingDirectory = elsewhere.path();
        return testsupport::runCli(args, options);
    }
    QStringList report(const char* kind) const
    {
        return {QStringLiteral("report"), QString::fromLatin1(kind), QStringLiteral("--root"), install.path(),
                QStringLiteral("--user"), QStringLiteral("Dana"), QStringLiteral("--result"), QString::number(resultId)};
    }

    testsupport::TempDir install;
    testsupport::TempDir elsewhere;
    unsigned resultId = 0;
};

TEST_F(CliReportTest, TracesEachReport)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";

    CliRun r = cli(report("diploma") << QStringLiteral("--trace"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The name as the diploma lays it out on the virtual page (see the diploma tests).
    EXPECT_TRUE(lines.contains(QStringLiteral("page 1 text 144,139 \"DejaVu Sans\" 21px bold \"Dana\"")))
        << r.out.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("page 1 text 272,%1 \"DejaVu Sans\" 13px regular \"40 WPM\"")
                                   .arg(textY(lines, QStringLiteral("\"Gross speed\"")))));
    EXPECT_EQ(lines.last(), QStringLiteral("pages=1"));

    r = cli(report("results") << QStringLiteral("--trace"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("bold \"[t]\""))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("regular \"stop \"")));

    r = cli(report("assessment"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("pages=1\n"));
}

TEST_F(CliReportTest, MistakesOnTheCommandLine)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    const QString id = QString::number(resultId);
    const struct {
        const char* name;
        QStringList args;
        int exitCode;
    } cases[] = {
        {"no kind", {"report", "--root", install.path(), "--user", "Dana", "--result", id}, 2},
        {"unknown kind", {"report", "poster", "--root", install.path(), "--user", "Dana", "--result", id}, 2},
        {"no user", {"report", "diploma", "--root", install.path(), "--result", id}, 2},
        {"no result", {"report", "diploma", "--root", install.path(), "--user", "Dana"}, 2},
        {"result not a number", {"report", "diploma", "--root", install.path(), "--user", "Dana", "--result", "x"}, 2},
        {"negative result", {"report", "diploma", "--root", install.path(), "--user", "Dana", "--result", "-1"}, 2},
        {"stray word", {"report", "diploma", "extra", "--root", install.path(), "--user", "Dana", "--result", id}, 2},
        {"pdf without a file", {"report", "diploma", "--root", install.path(), "--user", "Dana", "--result", id, "--pdf"}, 2},
        {"unknown user", {"report", "diploma", "--root", install.path(), "--user", "Nobody", "--result", id}, 1},
        {"unknown result", {"report", "diploma", "--root", install.path(), "--user", "Dana", "--result", "999"}, 1},
        {"no installation", {"report", "diploma", "--root", install.file("missing"), "--user", "Dana", "--result", id}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace
} // namespace report_test
