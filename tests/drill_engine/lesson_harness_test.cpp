// Whole lessons through the built editor's harness ("--lesson"), on a copy
// of the sample installation: the lesson page, the exercises the key script
// starts from it, and the lesson-done page.
#include "editor_session/editor_fixture.h"
#include "support/cli_runner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

testsupport::CliRun runHarness(const editortest::Installation& install, const QStringList& args)
{
    testsupport::CliOptions options;
    options.setEnv = {{"QT_QPA_PLATFORM", "offscreen"}, {"KORVALA_ROOT", install.path()}};
    options.unsetEnv = {"KORVALA_XKB_LAYOUT"};
    return testsupport::runProgram(QStringLiteral(KORVALA_BINARY_DIR "/src/apps/coursewright/coursewright"), args,
                                   options);
}

// Two lessons of one message page each.
const QByteArray kMiniCourse = "$description=Mini\r\n$language=eng\r\n$chapters=2\r\n\r\n"
                               "contents name=Mini course\r\nkeyboard=ALL\r\n\r\n"
                               "begin chapter\r\n chapter name=1;First steps\r\n new keys=fj\r\n begin exercise\r\n"
                               "   type=Welcome\r\n   duration=1\r\n"
                               "    EVENT=MESSAGE;0;Sit upright.;Posture;none;left\r\n"
                               " end exercise\r\nend chapter\r\n\r\n"
                               "begin chapter\r\n chapter name=2;Second steps\r\n new keys=dk\r\n begin exercise\r\n"
                               "   type=Again\r\n   duration=1\r\n"
                               "    EVENT=MESSAGE;0;Sit upright.;Posture;none;left\r\n"
                               " end exercise\r\nend chapter\r\n";

const QString kThreeReturns = QStringLiteral("key Return\nwait 300\nkey Return\nwait 300\nkey Return\n");

} // namespace

TEST(LessonHarness, LessonPageOfTheEnglishCourse)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const testsupport::CliRun run =
        runHarness(install, {"--course", "english", "--lesson", "1.2", "--keys", "wait 100", "--dump"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString& out = run.out;
    EXPECT_TRUE(out.contains("page lesson \"Lesson 1: Home row: F, J, D and K\" rows 1.1,1.2,1.3 active 2\n"))
        << out.toStdString();
    // The script ends on the page: the lesson run ends with 0, nothing done.
    EXPECT_TRUE(out.contains("lesson close=0 completed=no lesson=1 exercise=2 checked=0\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("saved=no\n"));
}

TEST(LessonHarness, MessagesThroughToTheLessonDonePage)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    QFile course(install.file(QStringLiteral("lessons/mini.cnt")));
    ASSERT_TRUE(course.open(QIODevice::WriteOnly));
    course.write(kMiniCourse);
    course.close();
    struct Case {
        const char* lesson;
        QString donePage;
        QString outcome;
    };
    const Case cases[] = {
        {"1", "page done \"Lesson Completed\" \"2. Second steps\"\n",
         "lesson close=4 completed=no lesson=1 exercise=1 checked=1\n"},
        {"2", "page done \"Congratulations!\" \"Course completed\"\n",
         "lesson close=4 completed=no lesson=2 exercise=1 checked=2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lesson);
        const QString shots = install.file(QStringLiteral("shots%1").arg(c.lesson));
        ASSERT_TRUE(QDir().mkpath(shots));
        const testsupport::CliRun run = runHarness(install, {"--course", "mini", "--lesson", c.lesson, "--keys",
                                                             kThreeReturns, "--save-results", "--page-shots", shots});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(c.donePage)) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains(c.outcome)) << run.out.toStdString();
        EXPECT_TRUE(run.out.contains("saved=yes\n"));
        // The lesson page and the lesson-done page, each a whole book.
        for (const char* page : {"page1.png", "page2.png"}) {
            const QImage picture(QDir(shots).filePath(QLatin1String(page)));
            EXPECT_FALSE(picture.isNull()) << page;
        }
    }
}

TEST(LessonHarness, ABadLessonIsReported)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    for (const char* lesson : {"0", "15", "1.x", "1.2.3"}) {
        const testsupport::CliRun run = runHarness(install, {"--course", "english", "--lesson", lesson});
        EXPECT_EQ(run.exitCode, 2) << lesson;
        EXPECT_TRUE(run.err.contains("no lesson")) << run.err.toStdString();
    }
}

namespace {

// English lesson 1 from the editor's Preview of exercise 1.2, typed as a
// learner would: 1.2 (its key introduction, two key drills), then 1.3 from
// the lesson page, then the lesson-done page.
QString englishLessonOneFrom12()
{
    QString s = QStringLiteral(
        "key Return\nwait 300\n"                          // lesson page: 1.2 is preselected
        "type f\nwait 1000\ntype j\nwait 1000\n"          // 1.2.1: press the new keys
        "type fff jjj fff jjj\nwait 500\nclick left\nwait 500\n"   // 1.2.2: a few groups, then Next
        // 1.2.3: its one line at 0.45 s a key (30 keys: 13.5 s, more than
        // the 10 s a typed drill needs to count as started), then Enter.
        "interval 450\ntype fff jjj fjf jfj ffj jjf fj jf\ninterval 150\nwait 500\nkey Return\nwait 500\n"
        "key Return\nwait 300\n"                          // lesson page: 1.3 is preselected
        "type f\nwait 1000\ntype j\nwait 1000\ntype d\nwait 1000\ntype k\nwait 1000\n"   // 1.3.1
        "interval 200\n");
    // 1.3.3 is a three-minute drill whose five lines come round again: each
    // line twice is 10 lines of about 33 s, six rounds pass its 180 s.
    const char* lines[] = {"ddd kkk ddd kkk", "dk dk kd kd", "fd jk df kj", "dfd kjk fdf jkj", "dkfj jfkd fjdk kdjf"};
    for (int round = 0; round < 6; ++round)
        for (const char* line : lines)
            for (int twice = 0; twice < 2; ++twice)
                s += QStringLiteral("type %1\nwait 500\n").arg(QLatin1String(line));
    s += QStringLiteral("key Return\nwait 500\n"           // "Time is up!"
                        "key Return\nwait 300\n");         // the lesson-done page: Start
    return s;
}

} // namespace

TEST(LessonHarness, EditorPreviewOfEnglishOneTwoOnTheGermanLayoutReachesTheLessonDonePage)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const QString shots = install.file(QStringLiteral("shots"));
    ASSERT_TRUE(QDir().mkpath(shots));
    const testsupport::CliRun run =
        runHarness(install, {"--preview", "english.cnt:1.2", "--keyboard", "german.kbd", "--seed", "7", "--keys",
                             englishLessonOneFrom12(), "--click", "NextEventBtn", "--page-shots", shots});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QStringList pages;
    for (const QString& line : run.out.split(u'\n'))
        if (line.startsWith(QLatin1String("page ")) && !line.startsWith(QLatin1String("page shot=")))
            pages << line;
    // The QWERTY-only drill 1.2.4 is inactive on this layout: 1.2 ends with
    // 1.2.3, completes, and the lesson page comes back with 1.3 preselected.
    const QString lessonPage = QStringLiteral("page lesson \"Lesson 1: Home row: F, J, D and K\" rows 1.1,1.2,1.3 active %1");
    const QString result = QStringLiteral("page result \"Exercise Results\"");
    EXPECT_EQ(pages, (QStringList{lessonPage.arg(2), "page drill KEYINTRO", "page drill KEY2", result,
                                  "page drill KEY2", result, lessonPage.arg(3), "page drill KEYINTRO",
                                  "page drill KEY2", result,
                                  "page done \"Lesson Completed\" \"2. Home row: S, L, A and semicolon\""}))
        << run.out.toStdString();
    // Start on the lesson-done page: the lesson run ends with 4.
    EXPECT_TRUE(run.out.contains("preview close=4 lesson=1 exercise=3\n")) << run.out.toStdString();
    // Stored for the editor's own user: the two key drills that were typed
    // through (1.2.3 and 1.3.3) check exercises 1.2 and 1.3.
    EXPECT_TRUE(run.out.contains("user Coursewright results=2 checked=1.2,1.3\n")) << run.out.toStdString();
    const QByteArray userFile = testsupport::readFile(install.file(QStringLiteral("Coursewright.usr")));
    EXPECT_TRUE(userFile.contains("Crs.ENGLISH.Exercise=3\r\n")) << userFile.toStdString();
    EXPECT_TRUE(userFile.contains("Crs.ENGLISH.CompExc=2\r\n")) << userFile.toStdString();
    for (int page = 1; page <= 11; ++page) {
        const QImage picture(QDir(shots).filePath(QStringLiteral("page%1.png").arg(page)));
        EXPECT_FALSE(picture.isNull()) << page;
    }
}

TEST(LessonHarness, EditorPreviewOnQwertyCompletesExerciseOneTwoWithItsNewKeysDrill)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    // 1.2 as above up to 1.2.3, then 1.2.4, the QWERTY-only NEWKEYS drill:
    // its four groups, each typed three times (the course's new-keys loops),
    // slowly enough to count as typed; Enter after its end; Esc on the
    // lesson page.
    QString keys = englishLessonOneFrom12();
    keys.truncate(keys.indexOf(QLatin1String("key Return\nwait 300\ntype f\nwait 1000\ntype j\nwait 1000\ntype d")));
    keys += QStringLiteral("interval 450\n");
    for (const char* group : {"fjfj", "jfjf", "ffjj", "jjff"})
        for (int i = 0; i < 3; ++i)
            keys += QStringLiteral("type %1 \n").arg(QLatin1String(group));
    keys += QStringLiteral("interval 150\nwait 500\nkey Return\nwait 500\nkey Escape\nwait 300\n");
    const testsupport::CliRun run = runHarness(install, {"--preview", "english.cnt:1.2", "--seed", "7", "--keys", keys,
                                                         "--click", "NextEventBtn"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count(QLatin1String("page drill ")), 4) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("page drill NEWKEYS\n")) << run.out.toStdString();
    EXPECT_EQ(run.out.count(QLatin1String("sound=3")), 0) << run.out.toStdString();
    // 1.2 is complete: the lesson page comes back with 1.3 preselected.
    EXPECT_TRUE(run.out.contains("page lesson \"Lesson 1: Home row: F, J, D and K\" rows 1.1,1.2,1.3 active 3\n"
                                 "preview close=2 lesson=1 exercise=3\n"))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("checked=1.2\n")) << run.out.toStdString();
}

TEST(LessonHarness, ABadPreviewNodeOrLayoutIsReported)
{
    editortest::Installation install;
    ASSERT_TRUE(install.ok);
    const testsupport::CliRun node = runHarness(install, {"--preview", "english.cnt:99", "--keys", "wait 100"});
    EXPECT_EQ(node.exitCode, 2);
    EXPECT_TRUE(node.err.contains("no course node english.cnt:99")) << node.err.toStdString();
    const testsupport::CliRun layout =
        runHarness(install, {"--preview", "english.cnt:1.2", "--keyboard", "nosuch.kbd", "--keys", "wait 100"});
    EXPECT_EQ(layout.exitCode, 2);
    EXPECT_TRUE(layout.err.contains("no keyboard layout nosuch.kbd")) << layout.err.toStdString();
}
