// coursewright-cli report: a user's result drawn as each report, traced,
// and the mistakes on the command line.
#include "report_fixture.h"

#include "support/cli_runner.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>

namespace report_test {
namespace {

using testsupport::CliRun;

// A name with a parenthesis: it becomes the PDF's title, where it must be escaped.
const QString kLearner = QStringLiteral("Dana (Jr");

// The y of the first traced text `quoted` ("page 1 text X,Y ... "quoted"").
int textY(const QStringList& lines, const QString& quoted)
{
    // Each traced text line reads "page N text X,Y ..." and ends with the quoted text. The whole
    // line is matched with endsWith, so a quoted text containing spaces still matches. For "page 1
    // text 272,300 ... "40 WPM"", words[3] is "272,300" and section 1 gives 300. Returns -1 when
    // no line matches.
    for (const QString& line : lines) {
        const QStringList words = line.split(QLatin1Char(' '));
        if (words.size() > 3 && words[2] == QStringLiteral("text") && line.endsWith(QLatin1Char(' ') + quoted))
            return words[3].section(QLatin1Char(','), 1, 1).toInt();
    }
    return -1;
}

class CliReportTest : public ReportTest {
protected:
    // Builds an installation the CLI can open with --root: a language list and the report texts, a
    // Database folder holding the user kLearner, one example result under the next free ID, and
    // its typed text, where "don't" was typed as "dont". When the CLI is not built nothing is
    // written, and every test then skips.
    CliReportTest()
    {
        if (!testsupport::cliBuilt())
            return;
        install.write(QStringLiteral("KVLangs.ini"), "[Korvala languages]\r\nlanguage=ENG\r\nEnglish=ENG\r\n");
        install.write(QStringLiteral("language.eng"), kReportTexts);
        const QString data = install.file(QStringLiteral("Database"));
        EXPECT_TRUE(QDir().mkpath(data));
        QString error;
        auto learner = typing_data::TUser::createNewUser(ws.userContext(typing_data::UserFolders::inFolder(data)), kLearner, &error);
        EXPECT_TRUE(learner) << error.toStdString();
        if (!learner)
            return;
        const int stored = learner->Results->AddResult(exampleResult(learner->Results->NextID()));
        EXPECT_GE(stored, 0);
        // This is the number the tests later pass to the CLI with --result.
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
        // Without the display variables the CLI must draw with no display. Without KORVALA_ROOT it
        // can only find the installation through --root. Running in `elsewhere` keeps the
        // installation folder from being the working directory.
        options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                            QStringLiteral("KORVALA_ROOT"), QStringLiteral("QT_QPA_PLATFORM")};
        options.workingDirectory = elsewhere.path();
        return testsupport::runCli(args, options);
    }
    QStringList report(const char* kind) const
    {
        // Callers append further options such as --trace or --pdf with <<.
        return {QStringLiteral("report"), QString::fromLatin1(kind), QStringLiteral("--root"), install.path(),
                QStringLiteral("--user"), kLearner, QStringLiteral("--result"), QString::number(resultId)};
    }

    testsupport::TempDir install;
    // The working directory of every run, and the folder where PDFs and rendered pages are
    // written.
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
    EXPECT_TRUE(lines.contains(QStringLiteral("page 1 text 144,139 \"DejaVu Sans\" 21px bold \"Dana (Jr\"")))
        << r.out.toStdString();
    // The gross speed value sits at q = 272 on the same y as its label, whichever y the layout
    // gives that label.
    EXPECT_TRUE(lines.contains(QStringLiteral("page 1 text 272,%1 \"DejaVu Sans\" 13px regular \"40 WPM\"")
                                   .arg(textY(lines, QStringLiteral("\"Gross speed\"")))));
    // The trace ends with the page count.
    EXPECT_EQ(lines.last(), QStringLiteral("pages=1"));

    r = cli(report("results") << QStringLiteral("--trace"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The results report draws a bold "[t]" item and the correctly typed "stop" in regular type,
    // with its trailing space.
    EXPECT_TRUE(r.out.contains(QStringLiteral("bold \"[t]\""))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("regular \"stop \"")));

    r = cli(report("assessment"));
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Without --trace only the page count is printed.
    EXPECT_EQ(r.out, QStringLiteral("pages=1\n"));
}

CliRun tool(const char* name, const QStringList& args)
{
    // Looks the program up on PATH; the test that uses it has already skipped when any of the
    // three programs is missing.
    return testsupport::runProgram(QStandardPaths::findExecutable(QLatin1String(name)), args);
}

TEST_F(CliReportTest, SavesEachReportAsAPdfTitledWithTheUsersName)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    for (const char* program : {"qpdf", "pdfinfo", "pdftoppm"})
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty())
            GTEST_SKIP() << program << " is not installed (scripts/setup.sh installs qpdf and poppler-utils)";
    for (const char* kind : {"diploma", "results", "assessment"}) {
        SCOPED_TRACE(kind);
        const QString file = elsewhere.file(QString::fromLatin1(kind) + QStringLiteral(".pdf"));
        const CliRun r = cli(report(kind) << QStringLiteral("--pdf") << file);
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("pages=1\n"));

        const CliRun check = tool("qpdf", {QStringLiteral("--check"), file});
        EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
        EXPECT_TRUE(check.out.contains(QLatin1String("No syntax or stream encoding errors found")));
        const CliRun info = tool("pdfinfo", {file});
        // The title keeps its parenthesis, so the name survives the trip into the PDF's title
        // string.
        EXPECT_TRUE(info.out.split(QLatin1Char('\n')).contains(QStringLiteral("Title:           Dana (Jr")))
            << info.out.toStdString();
        EXPECT_TRUE(info.out.contains(QLatin1String("Pages:           1")));

        // The page renders with ink on it.
        const CliRun render = tool("pdftoppm", {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("36"),
                                                file, elsewhere.file(QString::fromLatin1(kind))});
        ASSERT_EQ(render.exitCode, 0) << render.err.toStdString();
        // At 36 dpi pdftoppm names the first page's image after the given prefix with "-1.png"
        // appended.
        const QImage page(elsewhere.file(QString::fromLatin1(kind) + QStringLiteral("-1.png")));
        ASSERT_FALSE(page.isNull());
        int dark = 0;
        // Counts the pixels darker than mid grey; more than 200 of them show the page is not
        // blank.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dark, 200);
    }
    // A folder that does not exist: nothing saved, and said so.
    const CliRun r = cli(report("diploma") << QStringLiteral("--pdf") << elsewhere.file(QStringLiteral("no/such.pdf")));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QLatin1String("cannot save"))) << r.err.toStdString();
}

TEST_F(CliReportTest, MistakesOnTheCommandLine)
{
    if (!testsupport::cliBuilt())
        GTEST_SKIP() << "coursewright-cli is not built in this build folder";
    const QString id = QString::number(resultId);
    // Exit code 2 marks a command line that cannot be parsed into a report request. Exit code 1
    // marks one that parses but names a user, result or installation that cannot be found.
    const struct {
        const char* name;
        QStringList args;
        int exitCode;
    } cases[] = {
        {"no kind", {"report", "--root", install.path(), "--user", kLearner, "--result", id}, 2},
        {"unknown kind", {"report", "poster", "--root", install.path(), "--user", kLearner, "--result", id}, 2},
        {"no user", {"report", "diploma", "--root", install.path(), "--result", id}, 2},
        {"no result", {"report", "diploma", "--root", install.path(), "--user", kLearner}, 2},
        {"result not a number", {"report", "diploma", "--root", install.path(), "--user", kLearner, "--result", "x"}, 2},
        {"negative result", {"report", "diploma", "--root", install.path(), "--user", kLearner, "--result", "-1"}, 2},
        {"stray word", {"report", "diploma", "extra", "--root", install.path(), "--user", kLearner, "--result", id}, 2},
        {"pdf without a file", {"report", "diploma", "--root", install.path(), "--user", kLearner, "--result", id, "--pdf"}, 2},
        {"unknown user", {"report", "diploma", "--root", install.path(), "--user", "Nobody", "--result", id}, 1},
        {"unknown result", {"report", "diploma", "--root", install.path(), "--user", kLearner, "--result", "999"}, 1},
        {"no installation", {"report", "diploma", "--root", install.file("missing"), "--user", kLearner, "--result", id}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err.toStdString();
        // On every mistake stdout stays empty and the reason goes to stderr.
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

} // namespace
} // namespace report_test
