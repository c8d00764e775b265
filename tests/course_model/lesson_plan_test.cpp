// The lesson plan of a course: its lines for the sample keypad course, hour
// formats, notes on one line, and the file's bytes.
#include "course_model/contents.h"
#include "support/current_learner.h"
#include "course_model/lesson_plan.h"
#include "course_test_env.h"

#include "settings/localize.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

using namespace course_model;

namespace {

const QString kSample = QStringLiteral(KORVALA_SOURCE_DIR "/data/install");

class LessonPlan : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The product name (text 1) and the word for minutes (text 372, " min") are language texts.
        env.texts.setFolder(kSample);
        ASSERT_EQ(env.texts.LoadAuto(), 0);
        const QString copy = env.dir.write(QStringLiteral("keypad.cnt"),
                                           testsupport::readFile(kSample + QStringLiteral("/lessons/keypad.cnt")));
        int status = -9;
        course = testsupport::readAsCurrentCourse(env.ws, copy, status);
        course->vBookMark.SaveResults = false;
        ASSERT_EQ(status, 0);
    }

    coursetest::CourseTestEnv env;   // the clock says 2020-01-01
    std::unique_ptr<TContents> course;
};

TEST_F(LessonPlan, KeypadCourseLines)
{
    const QString date = QLocale::system().toString(QDate(2020, 1, 1), QLocale::ShortFormat);
    // Lessons of 35 minutes; each lesson's 58 % (20 minutes) shared by the exercises' weights.
    const QStringList expected{
        "Korvala - LESSON PLAN " + date, "", "COURSE: Numeric Keypad", "Duration: 1 h 45 min", "", "DESCRIPTION:",
        "Enter numbers quickly with the numeric keypad.", "",
        "", "LESSON 1: Home keys", " Duration: 35 min", "", " EXERCISES:",
        "  1.1: Home keys 4, 5 and 6", "    Duration 8 min",
        "  1.2: Numbers with 4, 5 and 6", "    Duration 8 min",
        "  1.3: Amounts", "    Duration 4 min",
        "", "LESSON 2: Upper and lower row", " Duration: 35 min", "", " EXERCISES:",
        "  2.1: Keys 7, 8 and 9", "    Duration 4 min",
        "  2.2: Keys 1, 2 and 3", "    Duration 4 min",
        "  2.3: All digits 1 to 9", "    Duration 8 min",
        "  2.4: Prices", "    Duration 4 min",
        "", "LESSON 3: Zero, decimal point and operators", " Duration: 35 min", "", " EXERCISES:",
        "  3.1: Zero and decimal point", "    Duration 4 min",
        "  3.2: Operators", "    Duration 8 min",
        "  3.3: Columns of amounts", "    Duration 8 min",
    };
    EXPECT_EQ(LessonPlanLines(*course, env.texts), expected);
}

TEST_F(LessonPlan, HoursOnlyFromSixtyMinutesAndNotesOnOneLine)
{
    struct Case {
        int minutes;
        QString shown;
    };
    const Case cases[] = {{45, "45 min"}, {0, "0 min"}, {59, "59 min"}, {60, "1 h 0 min"}, {95, "1 h 35 min"},
                          {125, "2 h 5 min"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        course->Chapters[0]->PractiseTime = c.minutes;
        course->Chapters[0]->Exercises[0]->VDuration = c.minutes;
        const QStringList lines = LessonPlanLines(*course, env.texts);
        EXPECT_EQ(lines[10], " Duration: " + c.shown);
        EXPECT_EQ(lines[14], "    Duration " + c.shown);
    }
    course->Chapters[0]->Exercises[1]->Notes = QStringLiteral("Watch the\r\nthumb\nposition");
    course->Description = QStringLiteral("Two\nlines");
    const QStringList lines = LessonPlanLines(*course, env.texts);
    EXPECT_EQ(lines[6], "Two lines");
    EXPECT_EQ(lines[17], "    Notes: Watch the thumb position");
    EXPECT_EQ(lines[18], "  1.3: Amounts");
}

TEST_F(LessonPlan, FileIsCodePageWithCrLfUnlessACharacterDoesNotFit)
{
    course->Chapters.resize(1);
    course->Chapters[0]->Exercises.resize(1);
    course->Name = QString::fromUtf8("Caf\xC3\xA9 keys");   // é is E9 in the code page
    const QString out = env.dir.file(QStringLiteral("plan.txt"));
    ASSERT_EQ(SaveLessonPlan(*course, out, env.texts), 0);
    QByteArray bytes = testsupport::readFile(out);
    EXPECT_TRUE(bytes.startsWith("Korvala - LESSON PLAN "));
    EXPECT_TRUE(bytes.contains("\r\n\r\nCOURSE: Caf\xE9 keys\r\nDuration: 35 min\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n  1.1: Home keys 4, 5 and 6\r\n    Duration 8 min\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));

    // Ω is not in the code page: the whole plan is UTF-8, without a byte-order mark.
    course->Name = QString::fromUtf8("Caf\xC3\xA9 \xCE\xA9");
    ASSERT_EQ(SaveLessonPlan(*course, out, env.texts), 0);
    bytes = testsupport::readFile(out);
    EXPECT_TRUE(bytes.startsWith("Korvala - LESSON PLAN "));
    EXPECT_TRUE(bytes.contains("\r\nCOURSE: Caf\xC3\xA9 \xCE\xA9\r\n"));

    // A file that cannot be written is reported and the old one stays.
    EXPECT_LT(SaveLessonPlan(*course, env.dir.file(QStringLiteral("missing/plan.txt")), env.texts), 0);
}

} // namespace
