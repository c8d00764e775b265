// The older keyboard drills (KEYBOARD, KEYBROW, KEYBSENTENCE, KEYBPARAGRAPH,
// NEWKEYS, WORD) through the drill harness: the groups and words they show
// after every key, their lamps, how they answer mistakes and line breaks,
// texts with nothing to type, and dead keys on the German layout.
#include "harness_runner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

// The lines the drill printed after each key, without their "shown: ".
QStringList shownLines(const QString& out)
{
    QStringList lines;
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(QLatin1String("shown: ")))
            lines << line.mid(7);
    return lines;
}

// One part of a shown line, e.g. part(line, "group \"([^\"]*)\" at (\\d+)").
QString part(const QString& line, const char* pattern)
{
    const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(pattern)).match(line);
    if (!m.hasMatch())
        return QStringLiteral("?");
    QStringList captured = m.capturedTexts();
    captured.removeFirst();
    return captured.join(u' ');
}

QStringList parts(const QStringList& lines, const char* pattern)
{
    QStringList out;
    for (const QString& line : lines)
        out << part(line, pattern);
    return out;
}

int count(const QString& out, const char* what) { return int(out.count(QString::fromLatin1(what))); }

// The text of a dumped control ("" when it shows none, null when not shown).
QString controlText(const QString& out, const QString& path)
{
    const QRegularExpression line(
        QStringLiteral("^control %1 \\S+ \\S+(?: \"(.*)\")?$").arg(QRegularExpression::escape(path)),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(out);
    if (!m.hasMatch())
        return {};
    return m.captured(1).isNull() ? QStringLiteral("") : m.captured(1);
}

// The miss count of a character in the user's key statistics (set 0).
int missesOf(const editortest::Installation& install, QChar c)
{
    const QStringList files = QDir(install.path()).entryList({QStringLiteral("*.DTA")}, QDir::Files);
    if (files.isEmpty())
        return 0;
    const testsupport::CliRun r = testsupport::runCli({"inspect", "dta", install.path() + files.first()});
    const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^  %1 U\\+%2 total=\\d+ sample=\\d+ errors=(\\d+)")
                               .arg(QRegularExpression::escape(QString(c)), code),
                           QRegularExpression::MultilineOption)
            .match(r.out);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

const char* const kGroupAt = "group \"([^\"]*)\" at (\\d+)";
const char* const kGroupLamps = "group \"([^\"]*)\" at (\\d+) repeats (\\d+) .* lamps (\\d+/\\d+)";

TEST(OlderKeyboardHarness, NewKeysCutsTheTextIntoGroupsOfFourLetters)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* line;
        const char* keys;
        QStringList groups;    // group and position after each key
    } cases[] = {
        // Two four-letter words: two groups, each ending with the row finish key.
        {"EVENT=NEWKEYS;0;asdf jklo;SPACE;1;1", "type asdf jklo \n",
         {"asdf<Space> 2", "asdf<Space> 3", "asdf<Space> 4", "asdf<Space> 5", "jklo<Space> 1", "jklo<Space> 2",
          "jklo<Space> 3", "jklo<Space> 4", "jklo<Space> 5", " 1"}},
        // Six letters: the second group is shorter; line breaks are passed over.
        {"EVENT=NEWKEYS;0;ab%0D%0Acdef;SPACE;1;1", "type abcd ef \n",
         {"abcd<Space> 2", "abcd<Space> 3", "abcd<Space> 4", "abcd<Space> 5", "ef<Space> 1", "ef<Space> 2",
          "ef<Space> 3", " 1"}},
        // Rows end with Enter.
        {"EVENT=NEWKEYS;0;as;ENTER;1;1", "type as\nkey Return\n", {"as<Enter> 2", "as<Enter> 3", " 1"}},
    };
    for (const Case& c : cases) {
        // Enter leaves the ended drill.
        const testsupport::CliRun r =
            runHarness(install, {"--line", c.line, "--keys", QString::fromLatin1(c.keys) + "key Return\n"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(parts(shownLines(r.out), kGroupAt), c.groups) << c.line << '\n' << r.out.toStdString();
        EXPECT_EQ(count(r.out, "sound=3"), 0) << r.out.toStdString();
        EXPECT_TRUE(hasLine(r.out, "close=1")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(" completed=yes ")) << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(" subtype=NK ")) << r.out.toStdString();
    }
}

TEST(OlderKeyboardHarness, NewKeysRepeatsAGroupUntilRightOftenEnoughOrAsOftenAsAllowed)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const char* line = "EVENT=NEWKEYS;0;asdf jklo;SPACE;3;5";
    // Right three times in a row: on after the third, the lamps all lit.
    const testsupport::CliRun right = runHarness(install, {"--line", line, "--keys", "type asdf asdf asdf j\n"});
    ASSERT_EQ(right.exitCode, 0) << right.err.toStdString();
    QStringList lines = shownLines(right.out);
    ASSERT_EQ(lines.size(), 16) << right.out.toStdString();
    EXPECT_EQ(part(lines[4], kGroupLamps), "asdf<Space> 1 1 1/3");
    EXPECT_EQ(part(lines[9], kGroupLamps), "asdf<Space> 1 2 2/3");
    EXPECT_EQ(part(lines[14], kGroupLamps), "jklo<Space> 1 0 3/3");
    // The next key puts them out: the new group counts afresh.
    EXPECT_EQ(part(lines[15], kGroupLamps), "jklo<Space> 2 0 0/3");

    // A mistake at the group's last key each time: five repetitions, then
    // on with the lamps dark. Each mistake sounds once.
    const testsupport::CliRun wrong =
        runHarness(install, {"--line", line, "--keys", "type asdfx asdfx asdfx asdfx asdfx \n"});
    ASSERT_EQ(wrong.exitCode, 0) << wrong.err.toStdString();
    lines = shownLines(wrong.out);
    ASSERT_EQ(lines.size(), 30) << wrong.out.toStdString();
    EXPECT_EQ(part(lines[5], kGroupLamps), "asdf<Space> 1 1 0/3");
    EXPECT_EQ(part(lines[23], kGroupLamps), "asdf<Space> 1 4 0/3");
    EXPECT_EQ(part(lines[29], kGroupLamps), "jklo<Space> 1 0 0/3");
    EXPECT_EQ(count(wrong.out, "sound=3"), 5) << wrong.out.toStdString();

    // A mistake earlier in the group is mended by the right keys after it:
    // those repetitions count.
    const testsupport::CliRun early =
        runHarness(install, {"--line", line, "--keys", "type axsdf asxdf asdxf \n"});
    lines = shownLines(early.out);
    ASSERT_EQ(lines.size(), 18) << early.out.toStdString();
    EXPECT_EQ(part(lines[17], kGroupLamps), "jklo<Space> 1 0 3/3");
}

TEST(OlderKeyboardHarness, ACourseLoopCountMakesEveryFinishedGroupCount)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // The sample course asks for three loops; this copy for two.
    const QString path = install.file(QStringLiteral("lessons/english.cnt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray course = file.readAll();
    file.close();
    ASSERT_TRUE(course.contains("newkeysloops=3\r\n"));
    course.replace("newkeysloops=3\r\n", "newkeysloops=2\r\n");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(course);
    file.close();
    // The line asks for 5 and 9; the course's 2 wins, and a mistake at the
    // last key does not keep a repetition from counting.
    const testsupport::CliRun r = runHarness(install, {"--course", "english", "--line",
                                                       "EVENT=NEWKEYS;0;asdf jklo;SPACE;5;9", "--keys",
                                                       "type asdfx asdfx \n", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = shownLines(r.out);
    ASSERT_EQ(lines.size(), 12) << r.out.toStdString();
    EXPECT_EQ(part(lines[5], kGroupLamps), "asdf<Space> 1 1 1/2");
    EXPECT_EQ(part(lines[11], kGroupLamps), "jklo<Space> 1 0 2/2");
    EXPECT_TRUE(controlText(r.out, "Book/CorrectTitle").isNull()) << "the title is hidden";
}

TEST(OlderKeyboardHarness, SpaceAndEnterStandForEachOtherUnlessEnterIsForced)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* kind;
        const char* text;
        const char* ending;
        const char* keys;
        int sounds;
    } cases[] = {
        // Every word of the model is followed by its blank, the last one too.
        {"KEYBOARD", "ab%0D%0Acd", "SPACE", "type ab cd \n", 0},
        {"KEYBOARD", "ab cd", "SPACE", "type ab\nkey Return\ntype cd \n", 0},
        {"KEYBROW", "ab%0D%0Acd", "SPACE", "type ab cd \n", 0},
        {"KEYBSENTENCE", "ab cd", "SPACE", "type ab\nkey Return\ntype cd \n", 0},
        {"KEYBPARAGRAPH", "ab cd", "SPACE", "type ab\nkey Return\ntype cd \n", 0},
        {"WORD", "ab cd", "SPACE", "type ab\nkey Return\ntype cd\nkey Return\n", 0},
        // With Enter forced, Space is wrong where the line breaks, and the
        // other way round.
        {"KEYBOARD", "ab%0D%0Acd", "ENTER", "type ab \nkey Return\ntype cd \n", 1},
        {"KEYBOARD", "ab cd", "ENTER", "type ab\nkey Return\nkey Space\ntype cd \n", 1},
    };
    for (const Case& c : cases) {
        const QString line = QStringLiteral("EVENT=%1;0;%2;%3;1;1").arg(QLatin1String(c.kind), QLatin1String(c.text),
                                                                       QLatin1String(c.ending));
        const testsupport::CliRun r = runHarness(install, {"--line", line, "--keys", c.keys});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(count(r.out, "sound=3"), c.sounds) << line.toStdString() << '\n' << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(" completed=yes ")) << line.toStdString() << '\n' << r.out.toStdString();
    }
}

TEST(OlderKeyboardHarness, WordShowsLongWordsSmaller)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const testsupport::CliRun r = runHarness(
        install, {"--line", "EVENT=WORD;0;abcdefghijklmn abcdefghijklm;SPACE;1;1", "--keys", "type abcdefghijklmn a\n"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = shownLines(r.out);
    ASSERT_EQ(lines.size(), 16) << r.out.toStdString();
    const char* wordSize = "word \"([^\"]*)\" size (\\d+) at (\\d+)";
    EXPECT_EQ(part(lines[0], wordSize), "abcdefghijklmn 20 2");
    // Thirteen letters are not too long.
    EXPECT_EQ(part(lines[14], wordSize), "abcdefghijklm 36 1");
    EXPECT_EQ(part(lines[15], wordSize), "abcdefghijklm 36 2");
    EXPECT_TRUE(r.out.contains(" subtype=CT ")) << r.out.toStdString();
}

TEST(OlderKeyboardHarness, ThreeWrongKeysAtOnePositionSoundAndCountThreeTimes)
{
    // Twenty "a" typed right besides the three misses keep the key's
    // difficulty under the statistics' cap, which would trim the misses.
    const QString text(20, QLatin1Char('a'));
    for (const char* kind : {"KEYBOARD", "KEYBROW", "KEYBSENTENCE", "KEYBPARAGRAPH", "WORD"}) {
        editortest::Installation install;
        ASSERT_TRUE(install.ok);
        const QString line = QStringLiteral("EVENT=%1;0;%2;SPACE").arg(QLatin1String(kind), text);
        const testsupport::CliRun r = runHarness(install, {"--line", line, "--keys", "type xyz" + text + "\n"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(count(r.out, "sound=3"), 3) << kind << '\n' << r.out.toStdString();
        EXPECT_EQ(missesOf(install, QLatin1Char('a')), 3) << kind;
        EXPECT_EQ(missesOf(install, QLatin1Char('x')), 0) << kind;
    }
}

TEST(OlderKeyboardHarness, TextsWithNothingToTypeEndAtOnce)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    for (const char* line : {"EVENT=KEYBPARAGRAPH;0;%0D%0A   %0D%0A%0D%0A;SPACE", "EVENT=KEYBPARAGRAPH;2;%0D%0A %0D%0A;SPACE",
                             "EVENT=NEWKEYS;0;%0D%0A    %0D%0A;SPACE;2;3", "EVENT=WORD;0;%0D%0A %09 %0D%0A;SPACE;2;3",
                             "EVENT=WORD;2;%0D%0A%0D%0A;SPACE;2;3"}) {
        const testsupport::CliRun r = runHarness(install, {"--line", line, "--keys", "wait 200\n", "--dump"});
        ASSERT_EQ(r.exitCode, 0) << line << '\n' << r.err.toStdString();
        EXPECT_EQ(controlText(r.out, "Book/EventMsg/MsgLabel1"), QStringLiteral("Time is up!"))
            << line << '\n' << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(" completed=yes ")) << line << '\n' << r.out.toStdString();
    }
}

TEST(OlderKeyboardHarness, RepetitionFieldsAreClampedAndNonNumbersCountNothing)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* fields;     // parameters 5 and 6
        const char* lamps;      // lamps after the first group's first key
        const char* afterGroup; // the group shown once the first one was typed right
    } cases[] = {
        // At most 20 lamps; 5000 repetitions are 1000, so "asdf" comes again.
        {"25;5000", "0/20", "asdf<Space> 1 1"},
        // Not numbers: no lamps and no repetitions wanted, on at once.
        {"x;y", "0/0", "jklo<Space> 1 0"},
        {"-3;2x", "0/0", "jklo<Space> 1 0"},
        // Empty fields leave the defaults: none wanted, on at once.
        {";", "0/0", "jklo<Space> 1 0"},
    };
    for (const Case& c : cases) {
        const QString line = QStringLiteral("EVENT=NEWKEYS;0;asdf jklo;SPACE;") + QLatin1String(c.fields);
        const testsupport::CliRun r = runHarness(install, {"--line", line, "--keys", "type asdf \n"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = shownLines(r.out);
        ASSERT_EQ(lines.size(), 5) << c.fields << '\n' << r.out.toStdString();
        EXPECT_EQ(part(lines[0], "lamps (\\d+/\\d+)"), QLatin1String(c.lamps)) << c.fields;
        EXPECT_EQ(part(lines[4], "group \"([^\"]*)\" at (\\d+) repeats (\\d+)"), QLatin1String(c.afterGroup))
            << c.fields;
    }
}

TEST(OlderKeyboardHarness, AParagraphIsTypedLineByLinePassingOverBlankLines)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // "ab", a blank line, "cd": 8 characters; the second line starts at 6,
    // so reading it leaves 2 of 8 to come (75 % done).
    const testsupport::CliRun r = runHarness(
        install, {"--line", "EVENT=KEYBPARAGRAPH;0;ab%0D%0A%0D%0Acd;SPACE", "--keys", "type ab cd \nkey Return\n"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList lines = shownLines(r.out);
    ASSERT_EQ(lines.size(), 6) << r.out.toStdString();
    const char* nextDone = "next (\\S+) .* completed (\\d+)";
    EXPECT_EQ(parts(lines, nextDone), (QStringList{"b 0", "<Space> 0", "c 75", "d 75", "<Space> 75", "<none> 100"}));
    EXPECT_EQ(count(r.out, "sound=3"), 0) << r.out.toStdString();
    EXPECT_TRUE(hasLine(r.out, "close=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(" completed=yes subtype") || r.out.contains(" completed=yes ")) << r.out.toStdString();
}

TEST(OlderKeyboardHarness, ACalendarClockSetBackDoesNotMakeTypingTimesNegative)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // Typing times come from the monotonic tick: the calendar jumping a day
    // back between two keys changes none of them.
    const QString text = QStringLiteral("fff jjj fff jjj fff jjj fff");
    const QString line = QStringLiteral("EVENT=KEYBOARD;0;%1;SPACE").arg(text);
    const QString keys = QStringLiteral("interval 500\ntype fff jjj fff \ntime 2020-01-01T00:00:00\ntype jjj fff jjj fff \n");
    const testsupport::CliRun r = runHarness(install, {"--line", line, "--keys", keys + "key Return\n"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("result: .* duration=(-?\\d+) typing=(-?\\d+) .* gross=(-?\\d+) "))
            .match(r.out);
    ASSERT_TRUE(m.hasMatch()) << r.out.toStdString();
    // 28 keys half a second apart: about 13.5 s of typing.
    EXPECT_GE(m.captured(2).toInt(), 13) << r.out.toStdString();
    EXPECT_LE(m.captured(2).toInt(), 15) << r.out.toStdString();
    EXPECT_GE(m.captured(1).toInt(), 0);
    EXPECT_GT(m.captured(3).toInt(), 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(" subtype=KB ")) << r.out.toStdString();
}

testsupport::CliRun runOnGerman(const editortest::Installation& install, const QStringList& args)
{
    testsupport::CliOptions options;
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}, {"KORVALA_ROOT", install.path()}, {"KORVALA_XKB_LAYOUT", "de"}};
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"),
                                   QStringList{"--keyboard", "german.kbd"} + args, options);
}

TEST(OlderKeyboardHarness, ADeadKeyShowsItsLetterAndTheLettersFinger)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // German has no key for "é": the accent key "´" (right little finger in
    // the layout file) comes first, then "e" (left middle finger).
    for (const char* kind : {"KEYBOARD", "KEYBROW", "KEYBSENTENCE", "KEYBPARAGRAPH", "NEWKEYS", "WORD"}) {
        const QString line = QStringLiteral("EVENT=%1;0;é;SPACE;1;1").arg(QLatin1String(kind));
        const testsupport::CliRun before = runOnGerman(install, {"--line", line, "--keys", "wait 100\n", "--dump"});
        ASSERT_EQ(before.exitCode, 0) << before.err.toStdString();
        if (QLatin1String(kind) == QLatin1String("NEWKEYS"))
            EXPECT_EQ(controlText(before.out, "Book/FingerLbl"), QStringLiteral("right little finger"))
                << before.out.toStdString();

        const testsupport::CliRun r = runOnGerman(install, {"--line", line, "--keys", "type é \n"});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QStringList lines = shownLines(r.out);
        ASSERT_EQ(lines.size(), 3) << kind << '\n' << r.out.toStdString();
        // The dead-key step shows the letter's finger; the letter is then
        // typed right, and its blank ends the drill.
        EXPECT_EQ(part(lines[0], "next (\\S+) finger (-?\\d+) label \"([^\"]*)\""), "é 3 left middle finger") << kind;
        EXPECT_EQ(count(r.out, "sound=3"), 0) << kind << '\n' << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(" completed=yes ")) << kind << '\n' << r.out.toStdString();
    }
}

} // namespace
