// The text drills through the harness: which model word a typed word is
// taken for, the results, the line-break rules and Backspace.
#include "harness_runner.h"
#include "typing_data/dta_bytes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

QString userFile(const editortest::Installation& install) { return install.file("Coursewright.usr"); }

QString userSetting(const editortest::Installation& install, const QString& name)
{
    const testsupport::CliRun r = testsupport::runCli({"inspect", "settings", userFile(install), "get", name});
    return r.out.trimmed();
}

// One key a second, so that a handful of words is more than ten seconds.
QString typed(const QString& text) { return QStringLiteral("interval 1000\ntype ") + text + u'\n'; }

const QString kSeven = QStringLiteral("EVENT=TEXT;0;one two three four five six seven");

TEST(TextEventHarness, WordsTakenForTheRightModelWord)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* name;
        QString keys;
    } cases[] = {
        // "two" left out: "three" is taken for the next word, one error.
        {"skipped", typed("one three four five six seven ") + "key Return\n"},
        // "one" twice: the repeat leaves the model where it is, one error.
        {"repeated", typed("one one two three four five six seven ") + "key Return\n"},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run = runHarness(install, {"--line", kSeven, "--keys", c.keys});
        ASSERT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
        // The model reached its end with the last word: the drill ended and
        // Return closed it.
        EXPECT_TRUE(hasLine(run.out, "close=1")) << c.name << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(" errors=1 ")) << c.name << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(" completed=yes ")) << c.name << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(" format=TEXT ")) << c.name << "\n" << run.out.toStdString();
        EXPECT_EQ(run.out.count("sound=2"), 1) << c.name << "\n" << run.out.toStdString();
    }
}

TEST(TextEventHarness, FewerThanFiveWordsIsNotStarted)
{
    editortest::Installation install;
    const testsupport::CliRun run =
        runHarness(install, {"--line", QStringLiteral("EVENT=TEXT;0;a b c d"), "--keys", typed("a b c d ") + "key Return\n"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" typing=1 ")) << run.out.toStdString();
}

TEST(TextEventHarness, LineBreaksAndBackspaceInText2)
{
    editortest::Installation install;
    const QString line = QStringLiteral("EVENT=TEXT2;0;one two three%0D%0Afour five six");
    struct Case {
        const char* name;
        QString keys;
        QStringList extra;
        int errorSounds;
        int errors;
    } cases[] = {
        {"Enter at the line end", typed("one two three") + "key Return\n" + typed("four five six ") + "key Return\n", {}, 0, 0},
        // Space where the line breaks: sound 3 and the word counts as wrong.
        {"Space at the line end", typed("one two three four five six ") + "key Return\n", {}, 1, 1},
        // Enter in mid-line: sound 3, the word itself is right.
        {"Enter in mid-line", typed("one") + "key Return\n" + typed("two three") + "key Return\n" +
                                  typed("four five six ") + "key Return\n", {}, 1, 0},
        {"Backspace corrects", typed("onx") + "key BackSpace\n" + typed("e two three") + "key Return\n" +
                                   typed("four five six ") + "key Return\n", {}, 0, 0},
        {"Backspace refused", typed("onx") + "key BackSpace\n" + typed("e two three") + "key Return\n" +
                                  typed("four five six ") + "key Return\n",
         {"--policy", "Prevent_Backspace=1"}, 1, 1},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun run = runHarness(install, QStringList{"--line", line, "--keys", c.keys} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << c.name << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out, "close=1")) << c.name << "\n" << run.out.toStdString();
        EXPECT_EQ(run.out.count("sound=3"), c.errorSounds) << c.name << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(QStringLiteral(" errors=%1 ").arg(c.errors))) << c.name << "\n" << run.out.toStdString();
    }
}

TEST(TextEventHarness, CreditLinesInBothSpellings)
{
    editortest::Installation install;
    // "©|w"Jane (and the editor's "¤|w"Jane), then the line to type.
    for (const char* sign : {"%C2%A9", "%C2%A4"}) {
        // Put together, not formatted: the escapes look like place markers.
        const QString line = QStringLiteral("EVENT=PARAGRAPH;0;%22") + QLatin1String(sign)
                             + QStringLiteral("%7Cw%22Jane%0D%0Aone two three four five six");
        const testsupport::CliRun run =
            runHarness(install, {"--line", line, "--keys", typed("one two three four five six ") + "key Return\n", "--dump"});
        ASSERT_EQ(run.exitCode, 0) << sign << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QRegularExpression(QStringLiteral("control \\S*CopyrightLbl \\S+ \\S+ \"\u00A9 Jane\""))))
            << sign << "\n" << run.out.toStdString();
        // The model started at the first line to type: every word was right.
        EXPECT_TRUE(hasLine(run.out, "close=1")) << sign << "\n" << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(" errors=0 ")) << sign << "\n" << run.out.toStdString();
    }
}

TEST(TextEventHarness, ATextOfEmptyLinesStopsAtOnce)
{
    editortest::Installation install;
    // With a time limit the text would start again at its end: without a
    // line to type the drill stops instead.
    for (const char* kind : {"PARAGRAPH", "SENTENCE", "PARAGRAPH2"}) {
        const QString line = QStringLiteral("EVENT=") + QLatin1String(kind)
                             + QStringLiteral(";2;%0D%0A %0D%0A%22%C2%A9%7Cw%22Jane%0D%0A");
        const testsupport::CliRun run = runHarness(install, {"--line", line, "--keys", "key Return\n"});
        ASSERT_EQ(run.exitCode, 0) << kind << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out, "close=1")) << kind << "\n" << run.out.toStdString();
        EXPECT_EQ(run.out.count("sound=2"), 1) << kind << "\n" << run.out.toStdString();
    }
}

TEST(TextEventHarness, Paragraph2TypesPagesWithEnter)
{
    editortest::Installation install;
    const QString line = QStringLiteral("EVENT=PARAGRAPH2;0;one two three%0D%0Afour five six%0D%0A%0D%0Aseven eight");
    const testsupport::CliRun run = runHarness(
        install, {"--line", line, "--keys",
                  typed("one two three") + "key Return\n" + typed("four five six") + "key Return\n" +
                      typed("seven eight") + "key Return\nkey Return\n", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" errors=0 ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" completed=yes ")) << run.out.toStdString();
}

// The typed-text records in the installation's user folder.
QStringList typedTextFiles(const editortest::Installation& install)
{
    return QDir(install.path()).entryList({QStringLiteral("Coursewright.TT*")}, QDir::Files);
}

TEST(TextEventHarness, ExamWritesItsTypedTextOnlyWithTheSavedResult)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString line = QStringLiteral("EVENT=EXAM;0;one two%0D%0Athree four five six");
    const QString keys = typed("one tow") + "key Return\n" + typed("three four five six ") + "key Return\n";

    const testsupport::CliRun unsaved = runHarness(install, {"--line", line, "--keys", keys});
    ASSERT_EQ(unsaved.exitCode, 0) << unsaved.err.toStdString();
    EXPECT_TRUE(hasLine(unsaved.out, "saved=no")) << unsaved.out.toStdString();
    EXPECT_TRUE(typedTextFiles(install).isEmpty()) << typedTextFiles(install).join(u',').toStdString();

    const testsupport::CliRun saved = runHarness(install, {"--line", line, "--keys", keys, "--save-results"});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_TRUE(hasLine(saved.out, "saved=yes")) << saved.out.toStdString();
    EXPECT_TRUE(saved.out.contains(" format=TEST ")) << saved.out.toStdString();
    const QStringList files = typedTextFiles(install);
    ASSERT_EQ(files.size(), 1) << files.join(u',').toStdString();
    QFile file(QDir(install.path()).filePath(files.first()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 3, 5, 5, 5, 5 and seven pairs: "one" right (#11), "tow" for "two",
    // the line break (owed until the next word), then four words right.
    const QString same(QChar(11));
    QByteArray expected = dtabytes::i32(3) + dtabytes::i32(5) + dtabytes::i32(5) + dtabytes::i32(5) + dtabytes::i32(5) + dtabytes::i32(7);
    expected += dtabytes::utf16Word("one") + dtabytes::utf16Word(same) + dtabytes::utf16Word("two") + dtabytes::utf16Word("tow");
    expected += dtabytes::utf16Word("\r") + dtabytes::utf16Word("\r");
    for (const char* w : {"three", "four", "five", "six"})
        expected += dtabytes::utf16Word(QString::fromLatin1(w)) + dtabytes::utf16Word(same);
    EXPECT_EQ(file.readAll().toHex(' '), expected.toHex(' '));
}

// The key script that types the lines of a text file, each ended with
// Enter (an empty line is Enter alone), as a learner copies it.
QString scriptTyping(const QString& file, qsizetype lines = -1)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList all = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (lines >= 0)
        all = all.mid(0, lines);
    QString script = QStringLiteral("interval 150\n");
    for (const QString& line : all)
        script += (line.isEmpty() ? QString() : QStringLiteral("type ") + line + u'\n') + QStringLiteral("key Return\n");
    return script;
}

TEST(TextEventHarness, ATimedExamTypedToItsEndIsCompleted)
{
    // The final exam of the English course: five minutes, its text typed
    // whole in a little over one, then Next. The time limit starts the text
    // again, but the result is complete; the exam passed. Half of it, then
    // Next, passes the minimums without being complete.
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString text = install.file(QStringLiteral("lessons/english014041exam.txt"));
    struct Case {
        qsizetype lines;
        const char* completed;
        const char* status;
    } cases[] = {
        {-1, " completed=yes ", "result status: Test passed | You passed the test."},
        {3, " completed=no ", "result status: Requirements met | You met the requirements, but you did not type until the end."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const QString keys = scriptTyping(text, c.lines);
        ASSERT_FALSE(keys.isEmpty());
        const testsupport::CliRun run = runHarness(
            install, {"--drill", "14.4.1", "--course", "english", "--keys", keys + "click left\n", "--click", "NextEventBtn"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out, c.status)) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(c.completed)) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(" full=300 ")) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(" passed=yes ")) << run.out.toStdString();
    }
}

TEST(TextEventHarness, ExamLeftEarlyWithMustTypeAllFails)
{
    editortest::Installation install;
    const QString line = QStringLiteral("EVENT=EXAM;0;one two three four five six seven eight nine ten");
    const testsupport::CliRun run =
        runHarness(install, {"--line", line, "--course", "english", "--policy", "english.chapter_must_type_all=1",
                             "--keys", typed("one two three four five six ") + "key Escape\n", "--save-results"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=2")) << run.out.toStdString();
    EXPECT_EQ(userSetting(install, "kvlms.exampassed"), "0");
    EXPECT_TRUE(run.out.contains(" passed=no ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" tip=\"The whole text must be typed to pass.\\r\\r")) << run.out.toStdString();
    // Typed to its end, the same exam passes.
    const testsupport::CliRun full = runHarness(
        install, {"--line", line, "--course", "english", "--policy", "english.chapter_must_type_all=1", "--keys",
                  typed("one two three four five six seven eight nine ten ") + "key Return\n"});
    EXPECT_TRUE(full.out.contains(" passed=yes ")) << full.out.toStdString();
    EXPECT_TRUE(full.out.contains(" tip=\"All requirements are met. Well done!\"")) << full.out.toStdString();
}

TEST(TextEventHarness, ExamResumesAtTheTestPointerAndStoresItsStory)
{
    editortest::Installation install;
    ASSERT_TRUE(testsupport::cliBuilt());
    ASSERT_EQ(testsupport::runCli({"inspect", "settings", userFile(install), "set", "CurrentTestPointer", "8"}).exitCode, 0);
    const QString line = QStringLiteral("EVENT=EXAM;0;one two three four five six seven eight nine ten");
    // Eight characters done: the model starts at "three".
    const testsupport::CliRun run = runHarness(
        install, {"--line", line, "--keys", typed("three four five six seven ") + "key Escape\n", "--save-results"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "saved=yes")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" errors=0 ")) << run.out.toStdString();
    EXPECT_EQ(userSetting(install, "CurrentTestPointer"), "0");
    // The model stands at "eight": the characters up to its end, 39, under
    // the story's key (the parameter from its sixth character on, letters
    // and digits only).
    EXPECT_EQ(userSetting(install, "StoryPointer_wothreefourfivesixseveneightnineten"), "39");
    // Not in a lesson: 0 whatever the criteria.
    EXPECT_EQ(userSetting(install, "kvlms.exampassed"), "0");
}

TEST(TextEventHarness, IntervalsIgnoreAClockChange)
{
    editortest::Installation install;
    const QString line = QStringLiteral("EVENT=TEXT;0;one two three four five six");
    const QString first = typed("one two thr");
    const QString rest = typed("ee four five six ") + "key Return\n";
    // The calendar clock jumps a year back in the middle of a word; the
    // keystroke intervals come from the tick count and do not see it.
    const testsupport::CliRun steady = runHarness(install, {"--line", line, "--keys", first + rest});
    const testsupport::CliRun jumped =
        runHarness(install, {"--line", line, "--keys", first + "time 2025-06-01T10:00:00\n" + rest});
    ASSERT_EQ(steady.exitCode, 0) << steady.err.toStdString();
    ASSERT_EQ(jumped.exitCode, 0) << jumped.err.toStdString();
    const QRegularExpression figures(QStringLiteral("typing=\\d+ .* errors=\\S+ .* rhythm=\\d+"));
    const QString a = figures.match(steady.out).captured(0);
    EXPECT_FALSE(a.isEmpty()) << steady.out.toStdString();
    EXPECT_EQ(a, figures.match(jumped.out).captured(0));
}

TEST(TextEventHarness, RhythmLightOnlyWithThePolicy)
{
    editortest::Installation install;
    const QString line = QStringLiteral("EVENT=TEXT;0;one two three four five six");
    const testsupport::CliRun off = runHarness(install, {"--line", line, "--keys", typed("one "), "--dump"});
    const testsupport::CliRun on =
        runHarness(install, {"--line", line, "--keys", typed("one "), "--dump", "--policy", "Rhythm=1"});
    EXPECT_FALSE(off.out.contains("TrafficLight")) << off.out.toStdString();
    EXPECT_FALSE(off.out.contains("RhythmTitle")) << off.out.toStdString();
    // At 590,280 in the book (6 pixels in from its edge), 130 wide.
    EXPECT_TRUE(on.out.contains("TrafficLight 596,286 130x110")) << on.out.toStdString();
    EXPECT_TRUE(on.out.contains("RhythmTitle")) << on.out.toStdString();
}

TEST(TextEventHarness, LessonExamWritesLmsValuesWithADecimalPoint)
{
    editortest::Installation install;
    testsupport::CliOptions options;
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}, {"KORVALA_ROOT", install.path()},
                      {"LC_ALL", "de_DE.UTF-8"}, {"LANG", "de_DE.UTF-8"}};
    options.unsetEnv = {"KORVALA_XKB_LAYOUT"};
    // The final exam of the English course (lesson 14), one word mistyped.
    const testsupport::CliRun run = testsupport::runProgram(
        QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"),
        {"--course", "english", "--drill", "14.4.1", "--save-results", "--keys",
         typed("Touch typign is a skill that lasts ") + "key Escape\n"},
        options);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "saved=yes")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" format=TEST ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" errors=1 ")) << run.out.toStdString();
    const QString accuracy = userSetting(install, "kvlms.accuracy");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^double: \\d+\\.\\d+$")).match(accuracy).hasMatch())
        << accuracy.toStdString();
    EXPECT_EQ(userSetting(install, "kvlms.errorhits"), "int: 1");
    EXPECT_EQ(userSetting(install, "kvlms.timespent"), "int: 35");
    // Left before the end of a lesson exam that did not require the whole text.
    EXPECT_EQ(userSetting(install, "kvlms.exampassed"), "2");
}

TEST(TextEventHarness, Exam2TakesItsDurationFromTheCourse)
{
    editortest::Installation install;
    const testsupport::CliRun run = runHarness(
        install, {"--line", QStringLiteral("EVENT=EXAM2;0;one two three"), "--course", "english", "--policy",
                  "english.chapter_exam_duration=3", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("TimeLabel") && run.out.contains("\"[3:00]\"")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" full=180 ")) << run.out.toStdString();
}

TEST(TextEventHarness, EasyExamIsATestOnParagraphPages)
{
    editortest::Installation install;
    const QString line = QStringLiteral("EVENT=EASYEXAM;0;one two three%0D%0Afour five six");
    const testsupport::CliRun run = runHarness(
        install, {"--line", line, "--save-results", "--keys",
                  typed("one two three") + "key Return\n" + typed("four five six") + "key Return\nkey Return\n"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "saved=yes")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" format=TEST ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" subtype=PG ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" errors=0 ")) << run.out.toStdString();
    EXPECT_EQ(typedTextFiles(install).size(), 1);
    EXPECT_EQ(userSetting(install, "StoryPointer").isEmpty(), false);
}

TEST(TextEventHarness, SentenceShowsOneLineAtATime)
{
    editortest::Installation install;
    const QString line = QStringLiteral("EVENT=SENTENCE;0;one two three%0D%0A%0D%0Afour five six");
    // Each line ends the drill's block: Space after its last word moves on.
    const testsupport::CliRun run = runHarness(
        install, {"--line", line, "--keys", typed("one two three four five six ") + "key Return\n"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" errors=0 ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" completed=yes ")) << run.out.toStdString();
}

TEST(TextEventHarness, AWordLongerThanTheLineIsJudgedWhole)
{
    editortest::Installation install;
    // Sixty letters do not fit on a line of the typing area, which breaks
    // the word over two rows; the word judged is still all sixty.
    const QString longWord(60, u'w');
    const QString line = QStringLiteral("EVENT=TEXT;0;") + longWord + QStringLiteral(" one two three four");
    const testsupport::CliRun run =
        runHarness(install, {"--line", line, "--keys", typed(longWord + " one two three four ") + "key Return\n"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, "close=1")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" errors=0 ")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(" completed=yes ")) << run.out.toStdString();
}

} // namespace
