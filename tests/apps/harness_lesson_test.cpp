// "coursewright --lesson L.E" runs a lesson as the editor's Preview does:
// Return on the lesson page starts the preselected exercise, whose drills
// are taught and studied at its key level, and each drill is printed.
#include "programs.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using appstest::Install;

TEST(HarnessLesson, ReturnStartsTheExerciseAndItsFirstDrillIsFinished)
{
    Install setup;
    ASSERT_TRUE(setup.ok);
    // Exercise 1.2 of the sample course introduces F and J, then drills them.
    const QString script = QStringLiteral("key Return\ntype fjfjfjfjfjfjfjfjfjfjfjfjfj\n");
    for (const QString& source : {QStringLiteral("--lesson"), QStringLiteral("--preview")}) {
        const QStringList args = source == QLatin1String("--lesson")
                                     ? QStringList{"--lesson", "1.2", "--course", "english", "--keys", script}
                                     : QStringList{"--preview", "english.cnt:1.2", "--keys", script};
        const testsupport::CliRun r = setup.editor(args);
        const std::string what = source.toStdString() + "\n" + r.out.toStdString() + r.err.toStdString();
        ASSERT_EQ(r.exitCode, 0) << what;
        const qsizetype lessonPage = r.out.indexOf(QStringLiteral("page lesson \"Lesson 1: Home row: F, J, D and K\""));
        const qsizetype intro = r.out.indexOf(QStringLiteral("page drill KEYINTRO"));
        const qsizetype next = r.out.indexOf(QStringLiteral("page drill KEY2"));
        EXPECT_GE(lessonPage, 0) << what;
        EXPECT_GT(intro, lessonPage) << what;
        EXPECT_GT(next, intro) << what;
    }
    // The lesson run also tells each drill's result as it ends.
    const testsupport::CliRun r = setup.editor({"--lesson", "1.2", "--course", "english", "--keys", script});
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\nresult: [^\n]* lesson=1 exercise=2 event=1 [^\n]*completed=yes"))
                    .match(r.out)
                    .hasMatch())
        << r.out.toStdString();
}

} // namespace
