// The export's bytes for texts that need quoting, and the command line's
// "stats export" and "stats pairs" on the fixture learner, read back with
// Python's csv and json modules.
#include "learner_fixture.h"

#include "support/cli_runner.h"
#include "typing_stats/statistics_export.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

using namespace typing_stats;

UserStatistics trickyWords()
{
    UserStatistics s;
    s.words = {{QStringLiteral("a,b"), 1, 10, 2},
               {QStringLiteral("say \"x\""), 3, 0, 0},
               {QStringLiteral("two\r\nlines"), 2, 5, 1},
               {QStringLiteral(u"smörgås"), 4, 100, 10}};
    return s;
}

// The expected bytes show the CSV rules the export keeps. A field is quoted only when it holds a
// comma, a double quote or a line break. Quotes inside it are doubled. The CR LF inside
// "two\r\nlines" stays raw within its quotes, while each row also ends in CR LF. The non-ASCII
// word goes out as plain UTF-8 without quotes.
TEST(StatisticsExport, CsvQuotesAsRfc4180Says)
{
    const QByteArray csv = exportStatistics(trickyWords(), ExportWhat::Words, ExportFormat::Csv);
    EXPECT_EQ(csv, QByteArray("rank,word,usage,problem_percentage,last_difficulty\r\n"
                              "1,\"a,b\",1,10,2\r\n"
                              "2,\"say \"\"x\"\"\",3,0,0\r\n"
                              "3,\"two\r\nlines\",2,5,1\r\n"
                              "4,sm\xc3\xb6rg\xc3\xa5s,4,100,10\r\n"));
}

// The JSON is one object per row and one row per line, with a comma after every object but the
// last. Numbers stay unquoted, quotes and CR LF are escaped as \" and \r\n, and non-ASCII text is
// kept as raw UTF-8.
TEST(StatisticsExport, JsonEscapesStringsAndKeepsTypes)
{
    const QByteArray json = exportStatistics(trickyWords(), ExportWhat::Words, ExportFormat::Json);
    EXPECT_EQ(json, QByteArray("[\n"
                               "{\"rank\": 1, \"word\": \"a,b\", \"usage\": 1, \"problem_percentage\": 10, "
                               "\"last_difficulty\": 2},\n"
                               "{\"rank\": 2, \"word\": \"say \\\"x\\\"\", \"usage\": 3, \"problem_percentage\": 0, "
                               "\"last_difficulty\": 0},\n"
                               "{\"rank\": 3, \"word\": \"two\\r\\nlines\", \"usage\": 2, \"problem_percentage\": 5, "
                               "\"last_difficulty\": 1},\n"
                               "{\"rank\": 4, \"word\": \"sm\xc3\xb6rg\xc3\xa5s\", \"usage\": 4, "
                               "\"problem_percentage\": 100, \"last_difficulty\": 10}\n"
                               "]\n"));
    // With no rows, JSON shrinks to an empty array. CSV still writes its header line, so a reader
    // still learns the columns.
    EXPECT_EQ(exportStatistics(UserStatistics{}, ExportWhat::Pairs, ExportFormat::Json), QByteArray("[]\n"));
    EXPECT_EQ(exportStatistics(UserStatistics{}, ExportWhat::Pairs, ExportFormat::Csv),
              QByteArray("pair,count,errors,time_sum_ms,mean_ms,error_share\r\n"));
}

// Every table's name must map back to the same table.
TEST(StatisticsExport, NamesOfTablesAndFormats)
{
    for (ExportWhat what : {ExportWhat::Days, ExportWhat::Keys, ExportWhat::Pairs, ExportWhat::Words,
                            ExportWhat::Results})
        EXPECT_EQ(exportWhatNamed(exportWhatName(what)), what);
    // A lookup is exact: a capitalised name and an empty string both find nothing.
    EXPECT_FALSE(exportWhatNamed(QStringLiteral("Days")).has_value());
    EXPECT_FALSE(exportWhatNamed(QString()).has_value());
    EXPECT_EQ(exportFormatNamed(QStringLiteral("csv")), ExportFormat::Csv);
    EXPECT_EQ(exportFormatNamed(QStringLiteral("json")), ExportFormat::Json);
    EXPECT_FALSE(exportFormatNamed(QStringLiteral("xml")).has_value());
}

// --- the command line ------------------------------------------------------

class StatsCli : public ::testing::Test {
protected:
    // GTEST_SKIP inside SetUp skips the test body too. The language list and English language file
    // are written before the learner's three files, giving the tool a complete root to start from.
    void SetUp() override
    {
        if (!testsupport::cliBuilt())
            GTEST_SKIP() << "coursewright-cli is not built in this build folder";
        root.write(QStringLiteral("KVLangs.ini"), "[Korvala languages]\r\nlanguage=ENG\r\nEnglish=ENG\r\n");
        root.write(QStringLiteral("language.eng"), "0=language.eng\r\n1=Korvala\r\n");
        learnerfixture::writeLearner(root);
    }

    // Every call gets --root, so the tool reads the temporary root. KORVALA_ROOT and the display
    // variables are removed so the environment cannot point elsewhere or bring up a display.
    // XDG_DATA_HOME and the working directory both sit inside `work`, so anything the tool writes
    // there stays in the test's temporary folder.
    testsupport::CliRun cli(QStringList arguments, const QByteArray& input = {})
    {
        arguments << QStringLiteral("--root") << root.path();
        testsupport::CliOptions options;
        options.unsetEnv = {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                            QStringLiteral("KORVALA_ROOT")};
        options.setEnv.insert(QStringLiteral("KORVALA_XKB_LAYOUT"), QStringLiteral("us"));
        options.setEnv.insert(QStringLiteral("XDG_DATA_HOME"), work.file(QStringLiteral("xdg")));
        options.workingDirectory = work.path();
        options.input = input;
        return testsupport::runCli(arguments, options);
    }

    // Exports `what` in both formats and lets Python read each back against
    // `expected` ({"columns": [...], "rows": [...]}).
    void exportAndReadBack(const QString& what, const QByteArray& expected, const QStringList& extra = {})
    {
        // The expectation goes to a file because read_back.py takes it as its third argument.
        const QString expectedFile = work.write(what + QStringLiteral(".expected.json"), expected);
        const QString pythonProgram = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // An ASSERT in a void helper only returns from the helper. The test still counts as
        // failed.
        ASSERT_FALSE(pythonProgram.isEmpty()) << "python3 reads the exports back; it is not on the PATH";
        for (const QString format : {"csv", "json"}) {
            SCOPED_TRACE((what + u' ' + format).toStdString());
            const QString out = work.file(what + u'.' + format);
            testsupport::CliRun run = cli(QStringList{"stats", "export", "--user", "Anna", "--what", what,
                                                      "--format", format, out} + extra);
            ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
            // read_back.py parses the export with Python's own csv or json reader and compares it
            // with the expectation. A non-zero exit fails the test, and its output and errors are
            // printed.
            const testsupport::CliRun python = testsupport::runProgram(
                pythonProgram,
                {QStringLiteral(KORVALA_TEST_DATA "/typing_stats/read_back.py"), format, out, expectedFile});
            EXPECT_EQ(python.exitCode, 0) << python.out.toStdString() << python.err.toStdString();

            // "-" writes the same bytes to standard output.
            run = cli(QStringList{"stats", "export", "--user", "Anna", "--what", what, "--format", format, "-"}
                      + extra);
            EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
            // Standard output is compared as UTF-8 bytes with the file just written, so both paths
            // must give the same encoding and line ends.
            EXPECT_EQ(run.out.toUtf8(), testsupport::readFile(out));
        }
    }

    testsupport::TempDir root;
    testsupport::TempDir work;
};

// The weekday slots count back from the last date, Friday the 20th, through Saturday the 14th.
// Tuesday the 17th was never written and gets no row. Speed is characters per minute: 3000 / 600 s
// × 60 = 300, and 1200 / 360 × 60 = 200. Zero seconds gives null. The copy for the 21st lies after
// the last date, so it lands on 21 February. The copy for the 20th yields to Friday's slot, and
// the 29th has no date in February 2026. Month copies carry no words or problem index.
TEST_F(StatsCli, DaysReadBack)
{
    exportAndReadBack(QStringLiteral("days"), R"({"columns": ["date", "source", "typed_chars", "typed_words",
        "typing_seconds", "speed_cpm", "problem_index"], "rows": [
        ["2026-02-21", "month_copy", 450, null, 0, null, null],
        ["2026-03-13", "month_copy", 900, null, 300, 180, null],
        ["2026-03-14", "weekday", 0, 0, 0, null, 0],
        ["2026-03-15", "weekday", 0, 0, 0, null, 0],
        ["2026-03-16", "weekday", 0, 0, 0, null, 0],
        ["2026-03-18", "weekday", 1200, 210, 360, 200, 20],
        ["2026-03-19", "weekday", 0, 0, 0, null, 0],
        ["2026-03-20", "weekday", 3000, 500, 600, 300, 12]]})");
}

// Both ends of the period are inclusive: the 13th and the 14th are the only rows.
TEST_F(StatsCli, DaysOfAPeriodReadBack)
{
    exportAndReadBack(QStringLiteral("days"), R"({"columns": ["date", "source", "typed_chars", "typed_words",
        "typing_seconds", "speed_cpm", "problem_index"], "rows": [
        ["2026-03-13", "month_copy", 900, null, 300, 180, null],
        ["2026-03-14", "weekday", 0, 0, 0, null, 0]]})",
                      {"--from", "2026-03-13", "--to", "2026-03-14"});
}

// Rows are sorted by code, and x from set 1 is not among them. The error rate is errors over
// sample hits: e 2/20 = 0.1, q 1/5 = 0.2, ж 3/6 = 0.5. ze adds nothing to e's mean, because all
// three of its strokes were errors. No pair ends in T or q, so their mean is null.
TEST_F(StatsCli, KeysReadBack)
{
    // e's mean time: (7200 + 1000) ms over (40 - 4) + 2 timed pairs.
    exportAndReadBack(QStringLiteral("keys"), R"({"columns": ["key", "code", "total_hits", "sample_hits",
        "error_hits", "error_rate", "difficulty_index", "mean_ms"], "rows": [
        ["T", 84, 8, 8, 0, 0, 0, null],
        ["e", 101, 40, 20, 2, 0.1, 40, 215.78947368421052],
        ["q", 113, 5, 5, 1, 0.2, 40, null],
        ["ж", 1078, 6, 6, 3, 0.5, 50, null]]})");
}

// Mean time is time_sum over the strokes without error, for example he 7200 / (40 − 4) = 200. ze
// has none, so its mean is null. The error share is errors over count: he 4/40 = 0.1, qu 2/4 =
// 0.5, ze 3/3 = 1.
TEST_F(StatsCli, PairsReadBack)
{
    exportAndReadBack(QStringLiteral("pairs"), R"({"columns": ["pair", "count", "errors", "time_sum_ms",
        "mean_ms", "error_share"], "rows": [
        ["as", 20, 0, 5000, 250, 0],
        ["he", 40, 4, 7200, 200, 0.1],
        ["qu", 4, 2, 600, 300, 0.5],
        ["th", 50, 0, 7500, 150, 0],
        ["xe", 2, 0, 1000, 500, 0],
        ["ze", 3, 3, 0, null, 1]]})");
}

// The hidden word, the one whose slot starts with 9, is left out, and the ranks close up so that
// "their" is 3. Usage matches each slot's fourth field. The last difficulty matches the first
// entry of its array, and the empty array gives 0.
TEST_F(StatsCli, WordsReadBack)
{
    exportAndReadBack(QStringLiteral("words"), R"({"columns": ["rank", "word", "usage", "problem_percentage",
        "last_difficulty"], "rows": [
        [1, "hello", 3, 46, 3],
        [2, "world", 1, 25, 3],
        [3, "their", 5, 0, 0]]})");
}

// Rows come in date order, not id order; the id is the Re number. The day fraction gives the time:
// .25 is 06:00, .5 is 12:00, .75 is 18:00. Fields a kind does not carry are null. The course name
// with a quote and a comma must survive both formats.
TEST_F(StatsCli, ResultsReadBack)
{
    exportAndReadBack(QStringLiteral("results"), R"({"columns": ["id", "date_time", "kind", "sub_type", "course",
        "lesson", "exercise", "event", "name", "checked", "completed", "passed", "typing_seconds", "gross_speed",
        "net_speed", "accuracy", "errors", "gross_hits", "score"], "rows": [
        [1, "2026-02-01T06:00:00", "GAME", "G", null, null, null, null, "Wordtris", false, true, false, 60,
         null, null, null, null, null, 1234],
        [0, "2026-03-18T12:00:00", "TEXT", "CT", "english.cnt", 2, 3, 1, null, true, true, true, 118,
         210, 190, 95, 20, 400, null],
        [2, "2026-03-20T18:00:00", "STD", "NK", "say \"hi\", all.cnt", 1, 1, 2, null, false, false, false, 0,
         null, null, null, null, null, null]]})");
}

// The old "old" contents must be replaced by a real export. The user's settings file must stay
// byte for byte the same, and no Anna.SET may appear.
TEST_F(StatsCli, ExportWritesThroughATemporaryFileAndLeavesTheUserAlone)
{
    const QByteArray usr = root.read(QStringLiteral("Database/Anna.usr"));
    const QString out = work.file(QStringLiteral("keys.csv"));
    work.write(QStringLiteral("keys.csv"), "old");
    ASSERT_EQ(cli({"stats", "export", "--user", "Anna", "--what", "keys", "--format", "csv", out}).exitCode, 0);
    EXPECT_TRUE(testsupport::readFile(out).startsWith("key,code,"));
    EXPECT_EQ(root.read(QStringLiteral("Database/Anna.usr")), usr);
    EXPECT_FALSE(QFileInfo::exists(root.file(QStringLiteral("Database/Anna.SET"))));
}

// An unknown user or an unwritable output gives exit code 1. Bad arguments give 2. Each message
// must name the offending value or option.
TEST_F(StatsCli, BadInputsAreRefusedWithAReason)
{
    const QString out = work.file(QStringLiteral("x.csv"));
    struct Case {
        QStringList args;
        int exitCode;
        QString message;
    };
    const QList<Case> cases = {
        {{"stats", "export", "--user", "Nobody", "--what", "days", "--format", "csv", out}, 1, "Nobody"},
        {{"stats", "export", "--user", "Anna", "--what", "moods", "--format", "csv", out}, 2, "--what"},
        {{"stats", "export", "--user", "Anna", "--what", "days", "--format", "xml", out}, 2, "--format"},
        {{"stats", "export", "--user", "Anna", "--what", "days", "--format", "csv", "--from", "2026-13-01", out},
         2, "2026-13-01"},
        {{"stats", "export", "--user", "Anna", "--what", "days", "--format", "csv", "--to", "20.3.2026", out},
         2, "20.3.2026"},
        {{"stats", "export", "--user", "Anna", "--what", "days", "--format", "csv", "--from", "2026-03-20", "--to",
          "2026-03-01", out},
         2, "lies after"},
        {{"stats", "export", "--user", "Anna", "--what", "days", "--format", "csv"}, 2, "usage"},
        {{"stats", "export", "--what", "days", "--format", "csv", out}, 2, "usage"},
        {{"stats", "export", "--user", "Anna", "--what", "days", "--format", "csv",
          work.file(QStringLiteral("no/such/folder/x.csv"))},
         1, "Cannot write"},
        {{"stats", "pairs", "--user", "Anna", "--top", "0"}, 2, "--top"},
        {{"stats", "pairs", "--user", "Anna", "--top", "many"}, 2, "--top"},
        {{"stats", "pairs", "--user", "Anna", "--by", "speed"}, 2, "--by"},
        {{"stats", "pairs", "--user", "Nobody"}, 1, "Nobody"},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run = cli(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << c.args.join(' ').toStdString() << "\n" << run.err.toStdString();
    }
    // None of the refused calls may leave the output file behind.
    EXPECT_FALSE(QFileInfo::exists(out));
}

// The ranking multiplies the mean by 1 plus the error share: qu 300 × 1.5 = 450, ze about 193.6 ×
// 2 = 387, as 250 × 1. ze has no timed stroke, so it uses the mean over all pairs: 21300 ms summed
// over 110 strokes without error.
TEST_F(StatsCli, PairsPrintsTheWorstAsATable)
{
    // qu costs 300 ms × 1.5, ze (21300 ms / 110) × 2, as 250 ms.
    const testsupport::CliRun run = cli({"stats", "pairs", "--user", "Anna", "--top", "3"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The mean has one decimal and shows "-" without timed strokes. Errors are a percentage of the
    // count with one decimal.
    EXPECT_EQ(run.out, QStringLiteral("pair    mean ms      count   errors\n"
                                      "qu        300.0          4    50.0%\n"
                                      "ze            -          3   100.0%\n"
                                      "as        250.0         20     0.0%\n"));
    // With --by slow and --top 1, only the last line is checked, so the header is not compared
    // here.
    const testsupport::CliRun slow = cli({"stats", "pairs", "--user", "Anna", "--by", "slow", "--top", "1"});
    EXPECT_EQ(slow.exitCode, 0) << slow.err.toStdString();
    EXPECT_TRUE(slow.out.endsWith(QStringLiteral("qu        300.0          4    50.0%\n"))) << slow.out.toStdString();
}

} // namespace
