// The review-wizard drill through the harness on the English sample (its
// review database built by coursewright-cli first): each of the five methods
// on the keys "fj" stores one result marked as a review and ends on the
// review-wizard result page showing "fj"; the one-time review skips the page
// and runs the keyboard, then the text exercise, and clears its setting; the
// page's offer follows the course and the policy; keys the layout cannot type
// are refused on the page; a missing database is said on screen.
#include "harness_runner.h"

#include "support/cli_runner.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using harnesstest::hasLine;
using harnesstest::runHarness;

constexpr const char* kReviewDrill = "13.1.2";

bool buildReviewDatabase(const editortest::Installation& install)
{
    testsupport::CliOptions options;
    options.workingDirectory = install.path();
    const testsupport::CliRun run =
        testsupport::runCli({QStringLiteral("wizard"), QStringLiteral("build"), QStringLiteral("--quiet"),
                             install.file(QStringLiteral("lessons/english.cnt"))},
                            options);
    return run.exitCode == 0;
}

// Wrong keys, one every 0.9 s: the keyboard drills wait for the right key
// while their typing time runs on, so each ends by its time.
QString typingFor(int seconds)
{
    QString keys;
    for (int i = 0; i < seconds * 10 / 9 + 10; ++i)
        keys += QStringLiteral("type f\nwait 900\n");
    return keys + QStringLiteral("key Return\n");
}

// The output without the games' frame lines, for failure messages.
std::string brief(const QString& out)
{
    QStringList kept;
    for (const QString& line : out.split(u'\n'))
        if (!line.startsWith(QLatin1String("t=")))
            kept << line;
    return kept.join(u'\n').toStdString();
}

QStringList lines(const QString& out, const QString& start)
{
    QStringList found;
    for (const QString& line : out.split(u'\n'))
        if (line.startsWith(start))
            found << line;
    return found;
}

TEST(ReviewWizardHarness, EachMethodStoresOneReviewAndEndsOnTheReviewPage)
{
    struct Case {
        const char* method;
        QString keys;
        QStringList drills;   // what the review runs, in order
    };
    // Keyboard: 150 s of key practice (half the 5 minutes), then the words
    // for 3 minutes (two keys: round(2 2/3)); text: the 3 minutes alone;
    // the games play the drill's 5 minutes on their frames.
    const QString game = QStringLiteral("type fj\nwait 400000\nkey Return\n");
    const Case cases[] = {
        {"keyboard", typingFor(150) + typingFor(180), {"review: runs KEY2 for 150 s", "review: runs WORD2 for 180 s"}},
        {"text", typingFor(180), {"review: runs WORD2 for 180 s"}},
        {"clouds", game, {"review: runs CLOUDS for 300 s"}},
        {"wordtris", game, {"review: runs WORDTRIS for 300 s"}},
        {"race", game, {"review: runs CLOUDRACE for 300 s"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        editortest::Installation install;
        ASSERT_TRUE(install.ok);
        ASSERT_TRUE(buildReviewDatabase(install));
        const testsupport::CliRun run =
            runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--builder",
                                 QStringLiteral("keys=chosen:fj method=") + QLatin1String(c.method), "--trace",
                                 "--save-results", "--keys", c.keys});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QString& out = run.out;
        EXPECT_TRUE(hasLine(out, QStringLiteral("review: keys=fj level=22 method=") +
                                     QLatin1String(c.method == QLatin1String("race") ? "cloudrace" : c.method)))
            << brief(out);
        EXPECT_EQ(lines(out, QStringLiteral("review: runs ")), c.drills) << brief(out);
        EXPECT_TRUE(hasLine(out, QStringLiteral("result page: review wizard"))) << brief(out);
        EXPECT_EQ(lines(out, QStringLiteral("review result: ")).value(0).section(u' ', 2, 2),
                  QStringLiteral("keys=\"fj\""))
            << brief(out);
        EXPECT_TRUE(hasLine(out, QStringLiteral("close=1"))) << brief(out);
        EXPECT_TRUE(hasLine(out, QStringLiteral("saved=yes"))) << brief(out);
        const QStringList stored = lines(out, QStringLiteral("stored result: "));
        ASSERT_EQ(stored.size(), 1) << brief(out);
        EXPECT_TRUE(stored[0].contains(QStringLiteral(" subtype=REV "))) << stored[0].toStdString();
        EXPECT_TRUE(stored[0].contains(QStringLiteral(" lesson=13 exercise=1 event=2 "))) << stored[0].toStdString();
    }
}

TEST(ReviewWizardHarness, TheOneTimeReviewSkipsThePageAndClearsItsSetting)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    ASSERT_TRUE(buildReviewDatabase(install));
    const QString userFile = install.file(QStringLiteral("Coursewright.usr"));
    {
        QFile file(userFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("CustomReviewKeysOnce=fj\r\n");
    }
    const testsupport::CliRun run =
        runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--trace", "--save-results", "--keys",
                             typingFor(150) + typingFor(180)});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString& out = run.out;
    EXPECT_TRUE(lines(out, QStringLiteral("review page")).isEmpty()) << out.toStdString();
    EXPECT_TRUE(hasLine(out, QStringLiteral("review: one-time review of fj"))) << out.toStdString();
    EXPECT_TRUE(hasLine(out, QStringLiteral("review: keys=fj level=22 method=keyboard"))) << out.toStdString();
    EXPECT_EQ(lines(out, QStringLiteral("review: runs ")),
              (QStringList{"review: runs KEY2 for 150 s", "review: runs WORD2 for 180 s"}))
        << out.toStdString();
    EXPECT_EQ(lines(out, QStringLiteral("stored result: ")).size(), 1) << out.toStdString();
    EXPECT_FALSE(testsupport::readFile(userFile).contains("CustomReviewKeysOnce"));
}

TEST(ReviewWizardHarness, ThePageOffersWhatTheCourseAndThePolicyAllow)
{
    struct Case {
        const char* name;
        bool withoutDatabaseName;
        QStringList extra;
        QString page;
    };
    const Case cases[] = {
        {"as installed", false, {},
         "review page: difficult=\"\" off studied=\"$%&@#*+\" on chosen=on | keyboard=on text=on game=on games=3"},
        // Without a review-database name only the keyboard exercise is offered.
        {"no database name", true, {},
         "review page: difficult=\"\" off studied=\"$%&@#*+\" on chosen=on | keyboard=on text=off game=off games=3"},
        {"games disabled", false, {"--policy", "Games.Review.Disable=1"},
         "review page: difficult=\"\" off studied=\"$%&@#*+\" on chosen=on | keyboard=on text=on game=off games=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editortest::Installation install;
        ASSERT_TRUE(install.ok);
        if (c.withoutDatabaseName) {
            const QString course = install.file(QStringLiteral("lessons/english.cnt"));
            QByteArray text = testsupport::readFile(course);
            ASSERT_TRUE(text.contains("wizardname=english"));
            text.replace("wizardname=english", "wizardname=");
            QFile file(course);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(text);
        }
        // The choices asked for where they are offered; the first game otherwise.
        const testsupport::CliRun run = runHarness(
            install, QStringList{"--drill", kReviewDrill, "--course", "english", "--builder",
                                 "keys=chosen:fj method=wordtris", "--keys", "type fj\n"} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out, c.page)) << run.out.toStdString();
    }
}

TEST(ReviewWizardHarness, TheKeyEditAndTheGameListCheckTheirChoice)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    struct Case {
        const char* answer;
        const char* choice;
    };
    // Typed keys check "Choose keys" and keep six keys, each once; a game
    // picked from the list checks "Game".
    const Case cases[] = {
        {"keys=chosen:ffjjkkllaassdd method=race", "review choice: keys=chosen \"fjklas\" method=game:Cloud Race"},
        {"keys=chosen:jjj method=wordtris", "review choice: keys=chosen \"j\" method=game:WordTris"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // No review database here: the page is only looked at, and the
        // review ends with its message.
        const testsupport::CliRun run = runHarness(
            install, {"--drill", kReviewDrill, "--course", "english", "--builder", c.answer, "--keys", "type f\n"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out, QString::fromUtf8(c.choice))) << run.out.toStdString();
    }
}

TEST(ReviewWizardHarness, KeysTheLayoutCannotTypeAreRefusedOnThePage)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    ASSERT_TRUE(buildReviewDatabase(install));
    const testsupport::CliRun run =
        runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--builder",
                             QStringLiteral("keys=chosen:f\u0436 method=text"), "--keys", "type fj\n"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(hasLine(run.out, QStringLiteral("review page refused: These keys cannot be typed on the keyboard "
                                                "layout: \u0436 Please choose other keys.")))
        << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, QStringLiteral("close=2"))) << run.out.toStdString();
    EXPECT_TRUE(lines(run.out, QStringLiteral("review: runs")).isEmpty());
}

TEST(ReviewWizardHarness, AMissingDatabaseIsSaidOnScreen)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // No "wizard build": the course names a database that is not there.
    for (const char* method : {"text", "clouds"}) {
        SCOPED_TRACE(method);
        const testsupport::CliRun run =
            runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--builder",
                                 QStringLiteral("keys=chosen:fj method=") + QLatin1String(method), "--keys",
                                 "type fj\n"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(hasLine(run.out,
                            QStringLiteral("message: [Review Wizard] No exercise could be made from the chosen keys.\\n"
                                           "The review database of this course is missing (english.hdr, english.wzd). "
                                           "Update the review data of the course in the course editor first. -> ok")))
            << run.out.toStdString();
        EXPECT_TRUE(hasLine(run.out, QStringLiteral("close=2"))) << run.out.toStdString();
        EXPECT_TRUE(hasLine(run.out, QStringLiteral("saved=no"))) << run.out.toStdString();
    }
    // The keyboard exercise needs no database.
    const testsupport::CliRun keyboard =
        runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--builder",
                             "keys=chosen:fj method=keyboard", "--trace", "--keys", typingFor(150) + typingFor(180)});
    EXPECT_EQ(lines(keyboard.out, QStringLiteral("review: runs ")), QStringList{"review: runs KEY2 for 150 s"})
        << keyboard.out.toStdString();
    EXPECT_TRUE(hasLine(keyboard.out, QStringLiteral("result page: review wizard"))) << keyboard.out.toStdString();
}

} // namespace

namespace {

TEST(ReviewWizardHarness, TheAmountOfMaterialFollowsTheNumberOfKeys)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    ASSERT_TRUE(buildReviewDatabase(install));
    struct Case {
        const char* choice;
        const char* material;   // the start of the traced material line
        const char* drill;
    };
    // Four keys by text: 20 words a key for 4 minutes (the drill's time
    // follows the keys); five keys in a game: 40 words a key, the drill's 5 minutes.
    const Case cases[] = {
        {"keys=chosen:fjdk method=text", "review: words per key=20 lines=4 seconds=240", "review: runs WORD2 for 240 s"},
        {"keys=chosen:fjdks method=clouds", "review: words per key=40 words=", "review: runs CLOUDS for 300 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        const testsupport::CliRun run =
            runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--builder", c.choice, "--trace",
                                 "--keys", "type f\n"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(lines(run.out, QStringLiteral("review: words per key=")).value(0).left(int(qstrlen(c.material))),
                  QLatin1String(c.material))
            << brief(run.out);
        EXPECT_TRUE(hasLine(run.out, QLatin1String(c.drill))) << brief(run.out);
    }
}

TEST(ReviewWizardHarness, KeysWithoutWordsAreSaidOnScreen)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    ASSERT_TRUE(buildReviewDatabase(install));
    // A semicolon is neither a letter nor a mark that ends words: the
    // difficult keys would stand in, there are none, so the keys of the
    // drill's level do; the database has no words for them.
    const testsupport::CliRun run =
        runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--builder", "keys=chosen:; method=text",
                             "--keys", "type f\n"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(lines(run.out, QStringLiteral("message: ")),
              (QStringList{"message: [Review Wizard] No exercise could be made from the chosen keys.\\nYour difficult "
                           "keys are reviewed instead. -> ok",
                           "message: [Review Wizard] No exercise could be made from the chosen keys.\\nThe review "
                           "database holds no words for the keys $%&@#*+ (or it is damaged). -> ok"}))
        << run.out.toStdString();
    EXPECT_TRUE(hasLine(run.out, QStringLiteral("close=2"))) << run.out.toStdString();

    // A damaged database gives no words either, and says so.
    for (const char* file : {"lessons/english.hdr", "lessons/english.wzd"}) {
        QFile damaged(install.file(QLatin1String(file)));
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("\x01\x02\x03");
    }
    const testsupport::CliRun broken =
        runHarness(install, {"--drill", kReviewDrill, "--course", "english", "--builder",
                             "keys=chosen:fj method=wordtris", "--keys", "type f\n"});
    ASSERT_EQ(broken.exitCode, 0) << broken.err.toStdString();
    EXPECT_TRUE(hasLine(broken.out, QStringLiteral("message: [Review Wizard] No exercise could be made from the chosen "
                                                   "keys.\\nThe review database holds no words for the keys fj (or it "
                                                   "is damaged). -> ok")))
        << broken.out.toStdString();
    EXPECT_TRUE(hasLine(broken.out, QStringLiteral("close=2"))) << broken.out.toStdString();
}

} // namespace
