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
