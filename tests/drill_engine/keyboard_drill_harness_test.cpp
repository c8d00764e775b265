// The keyboard drills from the first key to the result, through the drill
// harness: key groups, rows, sentences and key introductions as a beginner
// meets them in the sample courses.
#include "harness_runner.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSize>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

// The text of a dumped control ("" when it shows none, null when not shown).
QString controlText(const QString& out, const QString& path)
{
    const QRegularExpression line(QStringLiteral("^control %1 \\S+ \\S+(?: \"(.*)\")?$").arg(QRegularExpression::escape(path)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = line.match(out);
    if (!m.hasMatch())
        return {};
    return m.captured(1).isNull() ? QStringLiteral("") : m.captured(1);
}

QSize controlSize(const QString& out, const QString& path)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^control %1 \\S+ (\\d+)x(\\d+)").arg(QRegularExpression::escape(path)),
                           QRegularExpression::MultilineOption)
            .match(out);
    return m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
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

int count(const QString& out, const char* what) { return int(out.count(QString::fromLatin1(what))); }

TEST(KeyboardDrillHarness, TypingEveryGroupOfAKeyDrillEndsIt)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // "fff jjj fjf jfj ffj jjf fj jf", each group typed right once is enough.
    const QString keys = QStringLiteral("type fff jjj fjf jfj \nwait 500\ntype ffj jjf fj jf\nwait 500\n");
    const testsupport::CliRun r =
        runHarness(install, {"--drill", "1.2.3", "--course", "english", "--keys", keys + "key Return\n", "--dump"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(controlText(r.out, "Book/EventMsg/MsgLabel1"), QStringLiteral("Time is up!")) << r.out.toStdString();
    EXPECT_EQ(controlText(r.out, "Book/EventMsg/MsgLabel2"), QStringLiteral("Press Enter to continue."));
    // Enter is the next key, for the right little finger.
    EXPECT_EQ(controlText(r.out, "Book/FingerLbl"), QStringLiteral("right little finger"));
    EXPECT_EQ(count(r.out, "sound=3"), 0) << r.out.toStdString();
    EXPECT_TRUE(hasLine(r.out, "close=1")) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(" completed=yes ")) << r.out.toStdString();

    // The label names the finger of the key expected now.
    const testsupport::CliRun next =
        runHarness(install, {"--drill", "1.2.3", "--course", "english", "--keys", "type fff \n", "--dump"});
    EXPECT_EQ(controlText(next.out, "Book/FingerLbl"), QStringLiteral("right index finger")) << next.out.toStdString();

    // Without a time limit the time panel shows what is done: all of it.
    const testsupport::CliRun line = runHarness(
        install, {"--line", "EVENT=KEY2;0;fff jjj fjf jfj ffj jjf fj jf;SPACE;1;2", "--keys", keys, "--dump"});
    EXPECT_EQ(controlText(line.out, "Book/TimePanel/TimeLabel"), QStringLiteral("100 %")) << line.out.toStdString();
}

TEST(KeyboardDrillHarness, AGroupComesAgainUntilTypedRightTwice)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // The first line, "fff jjj fff jjj", two right repetitions wanted.
    const QString pass = QStringLiteral("type fff jjj fff jjj\nwait 500\n");
    const testsupport::CliRun once =
        runHarness(install, {"--drill", "1.2.2", "--course", "english", "--keys", pass, "--dump"});
    ASSERT_EQ(once.exitCode, 0) << once.err.toStdString();
    EXPECT_EQ(controlText(once.out, "Book/RepeatLcd"), QStringLiteral("1 of 2 lit")) << once.out.toStdString();
    EXPECT_EQ(controlText(once.out, "Book/CorrectTitle"), QStringLiteral("Correct"));

    // Once is not enough: the group is there again, and the next line is wrong.
    const testsupport::CliRun early =
        runHarness(install, {"--drill", "1.2.2", "--course", "english", "--keys", pass + "type fj\n"});
    EXPECT_EQ(count(early.out, "sound=3"), 1) << early.out.toStdString();

    const testsupport::CliRun twice =
        runHarness(install, {"--drill", "1.2.2", "--course", "english", "--keys", pass + pass + "type fj fj\n", "--dump"});
    EXPECT_EQ(count(twice.out, "sound=3"), 0) << twice.out.toStdString();
    // The next key put the lamps out at once.
    EXPECT_EQ(controlText(twice.out, "Book/RepeatLcd"), QStringLiteral("0 of 2 lit")) << twice.out.toStdString();
    const testsupport::CliRun reached =
        runHarness(install, {"--drill", "1.2.2", "--course", "english", "--keys", pass + pass, "--dump"});
    EXPECT_EQ(controlText(reached.out, "Book/RepeatLcd"), QStringLiteral("2 of 2 lit")) << reached.out.toStdString();
    // A second after the target was reached the lamps are dark.
    const testsupport::CliRun later = runHarness(
        install, {"--drill", "1.2.2", "--course", "english", "--keys", pass + pass + "wait 1000\n", "--dump"});
    EXPECT_EQ(controlText(later.out, "Book/RepeatLcd"), QStringLiteral("0 of 2 lit")) << later.out.toStdString();
}

TEST(KeyboardDrillHarness, OnlyTheFirstWrongKeyCountsInARowDrill)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // One run first, so that the key statistics exist to compare with.
    runHarness(install, {"--line", "EVENT=WORD2;0;fj fj;SPACE", "--keys", "type f\n"});
    const int before = missesOf(install, QLatin1Char('f'));
    const testsupport::CliRun r =
        runHarness(install, {"--line", "EVENT=WORD2;0;fj fj;SPACE", "--keys", "type dddf\ntype j f\n"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(count(r.out, "sound=3"), 1) << r.out.toStdString();
    EXPECT_EQ(missesOf(install, QLatin1Char('f')), before + 1);
}

TEST(KeyboardDrillHarness, SpaceAtALineBreakCountsOnlyWithoutForcedEnter)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    QFile text(install.file(QStringLiteral("lessons/kbbreak.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("fj\r\nfj\r\n");
    text.close();
    const QString keys = QStringLiteral("type fj fj\n");
    const testsupport::CliRun row = runHarness(install, {"--line", "EVENT=WORD2;0;FILE:kbbreak.txt;SPACE", "--course", "english", "--keys", keys});
    EXPECT_EQ(count(row.out, "sound=3"), 0) << row.out.toStdString();
    const testsupport::CliRun sentence =
        runHarness(install, {"--line", "EVENT=SENTENCE2;0;FILE:kbbreak.txt;ENTER", "--course", "english", "--keys", keys});
    // The Space is refused and the rest waits for Enter.
    EXPECT_GE(count(sentence.out, "sound=3"), 1) << sentence.out.toStdString();
    const testsupport::CliRun entered = runHarness(
        install, {"--line", "EVENT=SENTENCE2;0;FILE:kbbreak.txt;ENTER", "--course", "english", "--keys",
                  "type fj\nkey Return\ntype fj\n"});
    EXPECT_EQ(count(entered.out, "sound=3"), 0) << entered.out.toStdString();
}

TEST(KeyboardDrillHarness, KeyIntroductionPraisesCorrectsAndCloses)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QStringList line = {"--line", "EVENT=KEYINTRO;0;intro;fj;PRESS", "--seed", "7", "--dump"};
    const QStringList praise = {"Good!", "Very good!", "Excellent!"};

    const testsupport::CliRun right = runHarness(install, line + QStringList{"--keys", "type f\n"});
    ASSERT_EQ(right.exitCode, 0) << right.err.toStdString();
    EXPECT_TRUE(praise.contains(controlText(right.out, "Book/IntroText"))) << right.out.toStdString();

    const testsupport::CliRun wrong = runHarness(install, line + QStringList{"--keys", "type f\nwait 1000\ntype x\n"});
    EXPECT_EQ(controlText(wrong.out, "Book/IntroText"), QStringLiteral("Wrong key. Try again."));
    EXPECT_EQ(count(wrong.out, "sound=3"), 1);

    const testsupport::CliRun back =
        runHarness(install, line + QStringList{"--keys", "type f\nwait 1000\ntype x\nwait 1000\n"});
    EXPECT_EQ(controlText(back.out, "Book/IntroText"), QStringLiteral("Press \"j\" with your right index finger"))
        << back.out.toStdString();

    const testsupport::CliRun done =
        runHarness(install, line + QStringList{"--keys", "type f\nwait 1000\ntype x\nwait 1000\ntype j\nwait 1000\n"});
    EXPECT_TRUE(hasLine(done.out, "close=3")) << done.out.toStdString();
    EXPECT_TRUE(done.out.contains("format=STD ")) << done.out.toStdString();
    EXPECT_TRUE(done.out.contains("subtype=NK ")) << done.out.toStdString();

    // A key typed within the feedback second is answered after it, not lost:
    // the series is done once the second has passed, and the page closes a
    // second later.
    const testsupport::CliRun rushed = runHarness(install, line + QStringList{"--keys", "type fj\nwait 1000\n"});
    EXPECT_TRUE(hasLine(rushed.out, "close=0")) << rushed.out.toStdString();
    EXPECT_EQ(count(rushed.out, "sound=3"), 0) << rushed.out.toStdString();
    const testsupport::CliRun rushedDone = runHarness(install, line + QStringList{"--keys", "type fj\nwait 2500\n"});
    EXPECT_TRUE(hasLine(rushedDone.out, "close=3")) << rushedDone.out.toStdString();

    const testsupport::CliRun view =
        runHarness(install, {"--line", "EVENT=KEYINTRO;0;Read this page.;fj", "--keys", "key space\n", "--dump"});
    EXPECT_TRUE(hasLine(view.out, "close=3")) << view.out.toStdString();
    EXPECT_EQ(controlText(view.out, "Book/IntroText"), QStringLiteral("Read this page."));
}

// Keys typed while a drill waits are kept and handled when the wait ends:
// however fast the learner types, the drill ends the same way as when each
// key comes after the wait.
TEST(KeyboardDrillHarness, KeysTypedDuringTheDrillsWaitsAreKept)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* line;
        const char* keys;
        const char* close;
        const char* completed;
    };
    const Case cases[] = {
        // The introduction answers each key for a second; the second key
        // falls into that second when typed 300 ms after the first.
        {"EVENT=KEYINTRO;0;hello;fj;PRESS", "interval 300\ntype fj\nwait 2000\n", "close=3", " completed=yes "},
        {"EVENT=KEYINTRO;0;hello;fj;PRESS", "interval 1200\ntype fj\nwait 2000\n", "close=3", " completed=yes "},
        // Two right repetitions of "fj" wanted; the second one is typed
        // inside the 400 ms pause after the first when keys come every 150 ms.
        {"EVENT=KEY2;0;fj;SPACE;2;3", "interval 150\ntype fjfj\nwait 1000\nkey Return\n", "close=1", " completed=yes "},
        {"EVENT=KEY2;0;fj;SPACE;2;3", "interval 500\ntype fjfj\nwait 1000\nkey Return\n", "close=1", " completed=yes "},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun r =
            runHarness(install, {"--line", QString::fromLatin1(c.line), "--keys", QString::fromLatin1(c.keys)});
        const std::string where = std::string(c.line) + " / " + c.keys;
        ASSERT_EQ(r.exitCode, 0) << where << r.err.toStdString();
        EXPECT_TRUE(hasLine(r.out, QString::fromLatin1(c.close))) << where << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QString::fromLatin1(c.completed))) << where << r.out.toStdString();
        EXPECT_EQ(count(r.out, "sound=3"), 0) << where << r.out.toStdString();
    }
}

TEST(KeyboardDrillHarness, CapsLockIsSwitchedOffAtTheNextKey)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const testsupport::CliRun idle =
        runHarness(install, {"--line", "EVENT=KEY2;0;fff jjj;SPACE", "--keys", "wait 100\n", "--caps-lock"});
    EXPECT_TRUE(hasLine(idle.out, "capslock=on")) << idle.out.toStdString();
    const testsupport::CliRun typed =
        runHarness(install, {"--line", "EVENT=KEY2;0;fff jjj;SPACE", "--keys", "type x\n", "--caps-lock"});
    EXPECT_TRUE(hasLine(typed.out, "capslock=off")) << typed.out.toStdString();
}

TEST(KeyboardDrillHarness, OutsizedDrillLinesStayFinite)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString f300(300, QLatin1Char('f'));
    const QString keys500(500, QLatin1Char('f'));
    struct Case {
        QString line;
        QString keys;
    } cases[] = {
        {QStringLiteral("EVENT=KEY2;0;%1;SPACE;2;3").arg(f300), QStringLiteral("type ") + f300 + u'\n'},
        {QStringLiteral("EVENT=KEYINTRO;0;intro;%1;PRESS").arg(keys500), QStringLiteral("type fff\n")},
        {QStringLiteral("EVENT=KEY2;0;;SPACE"), QStringLiteral("type f\n")},
        {QStringLiteral("EVENT=KEY2;0;        ;SPACE"), QStringLiteral("type f\n")},
        {QStringLiteral("EVENT=KEY2;0;f;j;SPACE;2;NOSEMI"), QStringLiteral("type f;\n")},
        {QStringLiteral("EVENT=KEY2;0;fj;SPACE;100000;3"), QStringLiteral("type fj\n")},
    };
    for (const Case& c : cases) {
        const testsupport::CliRun r = runHarness(install, {"--line", c.line, "--keys", c.keys, "--dump"});
        EXPECT_EQ(r.exitCode, 0) << c.line.left(40).toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("close=")) << c.line.left(40).toStdString();
        const QSize lamps = controlSize(r.out, "Book/RepeatLcd");
        if (lamps.isValid()) {
            EXPECT_LE(lamps.width(), 20 * 26) << c.line.left(40).toStdString();
        }
    }
    // 100000 right repetitions wanted: at most twenty lamps.
    const testsupport::CliRun many =
        runHarness(install, {"--line", "EVENT=KEY2;0;fj;SPACE;100000;3", "--keys", "type f\n", "--dump"});
    EXPECT_EQ(controlText(many.out, "Book/RepeatLcd"), QStringLiteral("0 of 20 lit")) << many.out.toStdString();
    // Nothing to type: blanks only end the drill at once.
    const testsupport::CliRun blank =
        runHarness(install, {"--line", "EVENT=KEY2;0;        ;SPACE", "--keys", "wait 100\n", "--dump"});
    EXPECT_EQ(controlText(blank.out, "Book/EventMsg/MsgLabel1"), QStringLiteral("Time is up!")) << blank.out.toStdString();
    EXPECT_EQ(controlText(blank.out, "Book/TimePanel/TimeLabel"), QStringLiteral("100 %")) << blank.out.toStdString();
}

TEST(KeyboardDrillHarness, ResultsCarryTheKindAndNeedEnoughTyping)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // Six words a second apart each key: more than 11 s and 5 words.
    const QString words = QStringLiteral("fj fj fj fj fj fj fj");
    const QString keys = QStringLiteral("interval 1000\ntype ") + words + u'\n';
    struct Case {
        const char* kind;
        const char* sub;
    } cases[] = {{"WORD2", "KR"}, {"SENTENCE2", "KS"}, {"KEY2", "NK"}};
    for (const Case& c : cases) {
        const QString line = QStringLiteral("EVENT=%1;0;%2;SPACE").arg(QLatin1String(c.kind), words);
        const testsupport::CliRun r = runHarness(install, {"--line", line, "--keys", keys});
        EXPECT_TRUE(r.out.contains(QStringLiteral("format=TEXT "))) << c.kind << r.out.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("subtype=%1 ").arg(QLatin1String(c.sub)))) << c.kind;
        EXPECT_FALSE(r.out.contains(QStringLiteral(" gross=0 "))) << c.kind << r.out.toStdString();
    }
    // Four words are too few to judge: nothing is measured.
    const testsupport::CliRun few = runHarness(
        install, {"--line", "EVENT=WORD2;0;fj fj fj fj;SPACE", "--keys", "interval 1000\ntype fj fj fj fj\n"});
    EXPECT_TRUE(few.out.contains(" gross=0 ")) << few.out.toStdString();
}

} // namespace
