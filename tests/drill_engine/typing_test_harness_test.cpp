// A whole typing test through the built editor's harness: the chooser
// answered from the command line, the test typed once well and once badly,
// and the figures of the result page, the stored "TEST" record, its typed
// text and the diploma drawn from it compared.
#include "harness_runner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

const QString kText = QStringLiteral("we type these words with care and speed so that the test can tell how well we do it today");

// The CLI reads the same installation the harness wrote to, found through KORVALA_ROOT.
testsupport::CliRun runCli(const editortest::Installation& install, const QStringList& args)
{
    testsupport::CliOptions options;
    options.setEnv = {{"KORVALA_ROOT", install.path()}};
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright-cli/coursewright-cli"),
                                   args, options);
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A failed open records a fatal failure and returns from this helper only.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The number after `key=` in a line.
int figure(const QString& line, const QString& key)
{
    // The key must start at a word boundary, and a minus sign is allowed; a missing key gives -999
    // so that the comparisons fail.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("\\b") + key + QStringLiteral("=(-?\\d+)")).match(line);
    return m.hasMatch() ? m.captured(1).toInt() : -999;
}

class TypingTestHarness : public ::testing::Test {
protected:
    TypingTestHarness()
    {
        // A test of our own with both pass limits: 95 % and 20 WPM net.
        write(install.file("Texts/speed.exi"),
              "Name=Speed Check\r\nTime=0\r\nMinAccuracy=95\r\nMinSpeed=20\r\nmustTypeAll=0\r\nencode=utf8\r\n");
        // The test text is written as UTF-8 with a leading byte-order mark (EF BB BF).
        write(install.file("Texts/speed.exm"), "\xEF\xBB\xBF" + kText.toUtf8());
    }

    editortest::Installation install;
};

TEST_F(TypingTestHarness, PassAndFailShowTheSameFiguresOnPageRecordTypedTextAndDiploma)
{
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* name;
        QString typed;
        bool passes;
    } cases[] = {
        // Twice without a fault at 120 ms a key: well above 20 WPM over the minute.
        {"pass", kText + u' ' + kText + u' ', true},
        // Every second word wrong: half the accuracy, and half the speed lost to errors.
        {"fail", QStringLiteral("wx type thexe words witx care anx speed sx that thx test caa tell hxw well wx do "
                                "ix today "),
         false},
    };
    // The installation is kept across both cases, so the records are named TEST1, then TEST2.
    int testNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++testNumber;
        // Keys go in every 120 ms; the wait of 60000 ms covers the one-minute --duration before
        // Return ends the test.
        const QString keys = QStringLiteral("interval 120\ntype %1\nwait 60000\nkey Return\n").arg(c.typed);
        const QString shot = install.file(QStringLiteral("chooser-%1.png").arg(c.name));
        const testsupport::CliRun run = runHarness(
            install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--test", "speed", "--duration", "1", "--keys", keys,
                      "--shot", shot});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString() << run.out.toStdString();
        // The criteria shown come from speed.exi (95 %, 20 WPM net); gross is 0 because the file
        // sets no gross limit, and time=1 comes from --duration.
        EXPECT_TRUE(hasLine(run.out, "chooser criteria: accuracy=95 net=20 gross=0 typeall=0 backspace= hide=, time=1"))
            << run.out.toStdString();
        EXPECT_TRUE(hasLine(run.out, "chooser start speed, duration \"1\"")) << run.out.toStdString();
        // The chooser's screenshot is expected to be 790 by 550 pixels.
        EXPECT_EQ(QImage(shot).size(), QSize(790, 550));
        EXPECT_TRUE(hasLine(run.out, "saved=yes")) << run.out.toStdString();

        // The result page.
        const QRegularExpressionMatch page =
            QRegularExpression(QStringLiteral("^result figures: 1:00 min \\| (\\d+) WPM \\| (\\d+)% \\| (\\d+) WPM$"),
                               QRegularExpression::MultilineOption)
                .match(run.out);
        ASSERT_TRUE(page.hasMatch()) << run.out.toStdString();
        EXPECT_TRUE(hasLine(run.out, c.passes ? "result status: Test passed | You passed the test."
                                              : "result status: Test not passed | You did not pass the test."))
            << run.out.toStdString();

        // The stored record: a "TEST" named TEST + the counter.
        const testsupport::CliRun results = runCli(install, {"inspect", "results", install.file("Coursewright.usr")});
        ASSERT_EQ(results.exitCode, 0) << results.err.toStdString();
        QString record;
        for (const QString& line : results.out.split(u'\n'))
            if (line.contains(QStringLiteral("name=\"TEST%1\"").arg(testNumber)))
                record = line;
        ASSERT_FALSE(record.isEmpty()) << results.out.toStdString();
        EXPECT_TRUE(record.contains("format=\"TEST\"")) << record.toStdString();
        EXPECT_TRUE(record.contains("test=\"Speed Check\"")) << record.toStdString();
        EXPECT_TRUE(record.contains(c.passes ? "passed=yes" : "passed=no")) << record.toStdString();
        EXPECT_EQ(figure(record, "typing"), 60);
        // The record stores gross and net as characters per minute; the page shows them divided by
        // 5 using integer division, so for example 253 characters gives 50 WPM.
        const int gross = figure(record, "gross"), net = figure(record, "net"), accuracy = figure(record, "accuracy");
        // The page shows the stored characters per minute as words of five.
        EXPECT_EQ(page.captured(1).toInt(), gross / 5);
        EXPECT_EQ(page.captured(2).toInt(), accuracy);
        EXPECT_EQ(page.captured(3).toInt(), net / 5);
        // The criteria decide as the record says.
        EXPECT_EQ(accuracy >= 95 && net / 5 >= 20, c.passes) << record.toStdString();

        // Its typed text, beside the user's file under the record's number.
        const int id = QStringView(record).mid(2, record.indexOf(u':') - 2).toInt();
        const QString typedText = install.file(QStringLiteral("Coursewright.TT%1").arg(id));
        ASSERT_TRUE(QFile::exists(typedText)) << typedText.toStdString();
        const testsupport::CliRun dump = runCli(install, {"typed-text", "dump", typedText});
        ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        EXPECT_TRUE(dump.out.contains("these")) << dump.out.toStdString();
        // "thexe" appears in the typed text only in the failing case, where it was typed wrongly.
        EXPECT_EQ(dump.out.contains("thexe"), !c.passes) << dump.out.toStdString();

        // The diploma drawn from the stored result: a learner's folder holds it.
        const QString learners = install.file("Database");
        for (const QString& name : {QStringLiteral("Coursewright.usr"), QStringLiteral("Coursewright.TT%1").arg(id)}) {
            // QFile::copy does not overwrite an existing file, so any old copy is removed first.
            QFile::remove(learners + u'/' + name);
            ASSERT_TRUE(QFile::copy(install.file(name), learners + u'/' + name));
        }
        // The diploma is built from the copied user file and result number, and --trace prints the
        // values drawn on it.
        const testsupport::CliRun diploma = runCli(
            install, {"report", "diploma", "--root", install.path(), "--user", "Coursewright", "--result",
                      QString::number(id), "--trace"});
        ASSERT_EQ(diploma.exitCode, 0) << diploma.err.toStdString();
        for (const QString& value : {QStringLiteral("\"Speed Check\""), QStringLiteral("\"1:00 min\""),
                                     QStringLiteral("\"%1 WPM\"").arg(gross / 5), QStringLiteral("\"%1%\"").arg(accuracy),
                                     QStringLiteral("\"%1 WPM\"").arg(net / 5)})
            EXPECT_TRUE(diploma.out.contains(value)) << value.toStdString() << "\n" << diploma.out.toStdString();
    }
}

TEST_F(TypingTestHarness, ChooserListsEarlierResultsAndTheEmptyLibrary)
{
    ASSERT_TRUE(install.ok);
    // A single pass of the text followed by a space gives a stored result for the next run to
    // list.
    const QString keys = QStringLiteral("interval 120\ntype %1 \nwait 60000\nkey Return\n").arg(kText);
    ASSERT_EQ(runHarness(install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--test", "speed", "--duration", "1", "--keys",
                                   keys})
                  .exitCode,
              0);
    // The next run lists that test first; without --test the page is only grabbed.
    const QString shot = install.file("chooser.png");
    const testsupport::CliRun run =
        runHarness(install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--keys", "wait 10", "--shot", shot});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The earlier result is listed as name, one free field, then minutes, gross WPM, accuracy and
    // net WPM, separated by semicolons.
    EXPECT_TRUE(run.out.contains(QRegularExpression("chooser result: Speed Check;[^;]+;\\d+ min;\\d+ WPM;\\d+% ;\\d+ WPM\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("diploma enabled, results enabled, assessment enabled")) << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=2")) << run.out.toStdString();
    EXPECT_EQ(QImage(shot).size(), QSize(790, 550));

    // No tests at all.
    for (const QString& name : QDir(install.file("Texts")).entryList(QDir::Files))
        QFile::remove(install.file("Texts/") + name);
    const testsupport::CliRun empty = runHarness(install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--keys", "wait 10"});
    ASSERT_EQ(empty.exitCode, 0) << empty.err.toStdString();
    // The list of tests is printed empty, the list is disabled, and nothing is selected.
    EXPECT_TRUE(hasLine(empty.out, "chooser tests: ")) << empty.out.toStdString();
    EXPECT_TRUE(empty.out.contains("chooser list disabled, selected -")) << empty.out.toStdString();
}

TEST_F(TypingTestHarness, NamedTestStartsAtOnceForTheMinutesOfTheLine)
{
    ASSERT_TRUE(install.ok);
    const QString keys = QStringLiteral("interval 120\ntype %1 \nwait 120000\nkey Return\n").arg(kText);
    // A named .exi in the line skips the chooser, and the line's 2 becomes the test's minutes; the
    // wait of 120000 ms covers them.
    const testsupport::CliRun run = runHarness(install, {"--line", "EVENT=TEST;2;speed.exi", "--keys", keys});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.out.contains("chooser")) << run.out.toStdString();
    // Two minutes of the line: the exam runs for 120 seconds.
    EXPECT_TRUE(run.out.contains("result figures: 2:00 min")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("test=\"Speed Check\"")) << run.out.toStdString();

    // A missing test is reported with its extension in capitals and closes with 0.
    const testsupport::CliRun missing = runHarness(install, {"--line", "EVENT=TEST;2;gone.exi", "--keys", "wait 10"});
    ASSERT_EQ(missing.exitCode, 0) << missing.err.toStdString();
    EXPECT_TRUE(missing.out.contains("The typing test files are not available, test cancelled (gone.EXI)"))
        << missing.out.toStdString();
    EXPECT_TRUE(hasLine(missing.out, "close=0")) << missing.out.toStdString();
}

TEST_F(TypingTestHarness, TestBansBackspaceAndHidesItsResultPage)
{
    ASSERT_TRUE(install.ok);
    write(install.file("Texts/strict.exi"), "Name=Strict\r\nTime=1\r\nPreventBackspace=1\r\nHideResults=1\r\n");
    write(install.file("Texts/strict.exm"), "\xEF\xBB\xBF" + kText.toUtf8());
    // "typx" ends in a wrong letter; Backspace then tries to take it back.
    const QString keys = QStringLiteral("interval 120\ntype we typx\nkey BackSpace\nwait 60000\nkey Return\n");
    const testsupport::CliRun run = runHarness(install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--test", "strict",
                                                         "--keys", keys});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // These criteria come from strict.exi: no limits, the Backspace ban and the hidden result
    // page.
    EXPECT_TRUE(hasLine(run.out, "chooser criteria: accuracy=0 net=0 gross=0 typeall=2 backspace=1 hide=1, time=1"))
        << run.out.toStdString();
    // The refused Backspace sounds the error (sound 3) and leaves the wrong letter typed.
    EXPECT_TRUE(run.out.contains("sound=3")) << run.out.toStdString();
    EXPECT_FALSE(run.out.contains("result page:")) << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, "saved=yes")) << run.out.toStdString();

    // Without the test's ban the same keys take the letter back.
    write(install.file("Texts/strict.exi"), "Name=Strict\r\nTime=1\r\n");
    const testsupport::CliRun free = runHarness(install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--test", "strict",
                                                          "--keys", keys});
    ASSERT_EQ(free.exitCode, 0) << free.err.toStdString();
    EXPECT_FALSE(free.out.contains("sound=3")) << free.out.toStdString();
    EXPECT_TRUE(free.out.contains("result page: exercise result")) << free.out.toStdString();
}

TEST_F(TypingTestHarness, CustomTestDialogIsFilledGrabbedAndItsMessagesShown)
{
    ASSERT_TRUE(install.ok);
    const QString shot = install.file("dialog.png");
    const QString prefix = install.file("message");
    // The first save uses a text shorter than 20 characters, so the dialog shows its message; the
    // dialog and the message are both grabbed to files.
    const testsupport::CliRun run = runHarness(
        install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--keys", "wait 10", "--chooser-press", "AddTextBtn",
                  "--dialog-field", "edName=Short one", "--dialog-field", "memoText=too short", "--dialog-shot", shot,
                  "--dialog-press", "btnSave", "--dialog-field", "cbPassLimits=1", "--message-shots", prefix});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("message: [Create Custom Typing Test] Test text must be at least 20 characters long."))
        << run.out.toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
    EXPECT_FALSE(QImage(prefix + "1.png").isNull());
    EXPECT_TRUE(run.out.contains("dialog: \"Create Custom Typing Test\" name=\"Short one\"")) << run.out.toStdString();

    // A good one is added and selected in the list.
    const testsupport::CliRun added = runHarness(
        install, {"--line", "EVENT=TEST;0;ASK:*.EXM", "--keys", "wait 10", "--chooser-press", "AddTextBtn",
                  "--dialog-field", "edName=Mine", "--dialog-field", "memoText=" + kText, "--dialog-press", "btnSave"});
    ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
    EXPECT_TRUE(added.out.contains("selected Text1 (Mine)")) << added.out.toStdString();
    EXPECT_TRUE(QFile::exists(install.file("Texts/Text1.exm")));
}

} // namespace
