// The exams' own rules: the story key, the minimum criteria and their tip,
// and the learning-management values.
#include "drill_run/exam_rules.h"

#include "support/test_workspace.h"

#include "typing_data/result_item.h"
#include "typing_data/user.h"
#include "typing_data/user_folders.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(ExamRules, StoryKeyIsASafeSettingsName)
{
    // Each case gives a story parameter and the settings key expected from it.
    struct Case {
        QString parameter;
        QString key;
    } cases[] = {
        {QStringLiteral("FILE:stories\\moby dick.txt"), QStringLiteral("StoryPointer_mobydick")},
        {QStringLiteral("FILE:stories/a/the_sea-2.v1.txt"), QStringLiteral("StoryPointer_the_sea-2.v1")},
        {QStringLiteral("FILE:story.txt"), QStringLiteral("StoryPointer_story")},   // 14 characters
        {QStringLiteral("FILE:a.txt"), QStringLiteral("StoryPointer_xx")},          // 10: inline text
        {QStringLiteral("one two three four"), QStringLiteral("StoryPointer_wothreefour")},   // from the sixth character
        // "=" and line breaks would end the key in a Name=Value file.
        {QStringLiteral("FILE:x=1\r\ny=2.txt"), QStringLiteral("StoryPointer_x1y2")},
        {QStringLiteral("FILE:stories\\\u00e9\u00e9\u00e9.txt"), QStringLiteral("StoryPointer_xx")},
        {QString(), QStringLiteral("StoryPointer_xx")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drill_run::storyPointerKey(c.parameter), c.key) << c.parameter.toStdString();
}

// A speed measure that turns characters per minute into WPM by dividing by 5, so a minimum of 150
// shows as 30 WPM.
struct Measure : drill_run::SpeedMeasure {
    int convert(int cpm) const override { return cpm / 5; }
    QString unit() const override { return QStringLiteral("WPM"); }
};

class ExamRulesTest : public ::testing::Test {
protected:
    ExamRulesTest()
    {
        isolation_.root.write(QStringLiteral("language.eng"),
                              "0=language.eng\r\n261=Accuracy below:\r\n262=Speed below:\r\n263=Rhythm below:\r\n"
                              "265=Type the whole text.\r\n375=Exam passed.\r\n586=net\r\n587=gross\r\n");
        isolation_.texts.setFolder(isolation_.root.path());
        EXPECT_EQ(isolation_.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    }
    testsupport::TestWorkspace isolation_;
};

TEST_F(ExamRulesTest, EachFailedMinimumAddsItsLine)
{
    // The result meets a minimum equal to its own value: accuracy 90, net 140 and gross 160.
    typing_data::TResultItem r;
    r.Accuracy = 90;
    r.NetSpeed = 140;
    r.GrossSpeed = 160;
    r.Completed = true;
    // Each case gives the minimums (accuracy, net, gross, rhythm and a flag), whether the text was
    // typed to its end, the rhythm, whether the exam is in a lesson, and the tip, pass flag and
    // code expected.
    struct Case {
        const char* name;
        drill_run::ExamMinimums minimums;
        bool ended;
        int rhythm;
        bool inLesson;
        QString tip;
        bool passed;
        int examPassed;
    } cases[] = {
        {"all passed in a lesson", {90, 140, 160, 50, true}, true, 50, true, "Exam passed.", true, 2},
        {"all passed, no lesson", {0, 0, 0, 0, false}, false, 0, false, "Exam passed.", true, 0},
        {"left early", {0, 0, 0, 0, true}, false, 100, true, "Type the whole text.\r\r", false, 1},
        {"everything short", {91, 150, 200, 60, true}, false, 59, true,
         "Type the whole text.\r\rAccuracy below:91%\r\rSpeed below:30 WPM (net)\r\r"
         "Speed below:40 WPM (gross)\r\rRhythm below:60%\r\r",
         false, 1},
    };
    for (const Case& c : cases) {
        typing_data::TResultItem result = r;
        // Passed starts true and Tip starts "old", so each case shows that the tip is replaced and
        // that a failure clears Passed.
        result.Passed = true;
        result.Tip = QStringLiteral("old");
        const int examPassed =
            drill_run::applyExamMinimums(result, c.minimums, c.ended, c.rhythm, Measure(), c.inLesson, isolation_.texts);
        EXPECT_EQ(result.Tip, c.tip) << c.name;
        EXPECT_EQ(result.Passed, c.passed) << c.name;
        EXPECT_EQ(examPassed, c.examPassed) << c.name;
    }
}

TEST_F(ExamRulesTest, LmsValuesKeepTheDecimalPointUnderAGermanLocale)
{
    // The current default locale is saved first and restored before any check, so a failing check
    // cannot leave German in place for later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const typing_data::UserFolders folders = typing_data::UserFolders::inFolder(isolation_.root.path());
    QString error;
    std::unique_ptr<typing_data::TUser> user = typing_data::TUser::createNewUser(isolation_.ws.userContext(folders), QStringLiteral("Ann"), &error);
    ASSERT_TRUE(user) << error.toStdString();
    typing_data::TResultItem r;
    r.NetSpeed = 140;
    r.GrossSpeed = 160;
    r.TypingTime = 61;
    r.Errors = 3;
    r.GrossHits = 170;
    // Under German, a locale-aware number would print 97,25. The stored value must keep "97.25",
    // with each value prefixed by its type.
    drill_run::writeLmsValues(*user, r, 97.25);
    QLocale::setDefault(saved);
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("kvlms.netspeed")), "int: 140");
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("kvlms.grossspeed")), "int: 160");
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("kvlms.timespent")), "int: 61");
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("kvlms.errorhits")), "int: 3");
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("kvlms.totalhits")), "int: 170");
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("kvlms.accuracy")), "double: 97.25");
}

} // namespace
