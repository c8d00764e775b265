// Reading a course for a look (verification, AICC export, lesson plan,
// review database) leaves the learner exactly as they were; making a course
// the learner's current one gives them what the course says.
#include "editor_session/editor_fixture.h"

#include "course_model/aicc_export.h"
#include "course_model/contents.h"
#include "course_model/learner_values.h"
#include "course_model/lesson_plan.h"
#include "course_model/review_build.h"
#include "editor_session/material_verification.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "support/temp_dir.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"

#include <QDir>
#include <gtest/gtest.h>
#include <map>

namespace {

using course_model::LearnerView;
using course_model::TContents;

// A course that has something to say about its learner in every way one can.
const QByteArray kTinyCourse = "$description=Tiny\r\n"
                               "$language=eng\r\n"
                               "\r\n"
                               "load icr=tiny.icr\r\n"
                               "wizardname=tiny\r\n"
                               "nosemicolonreplacement=1\r\n"
                               "keyboard=all\r\n"
                               "\r\n"
                               "begin chapter\r\n"
                               " chapter name=1;One\r\n"
                               " new keys=fj\r\n"
                               " begin exercise\r\n"
                               "   type=First\r\n"
                               "   duration=8\r\n"
                               "    EVENT=KEY2;8;fj jf;ENTER;2;3\r\n"
                               " end exercise\r\n"
                               " new keys=SEMICOLON\r\n"
                               " begin exercise\r\n"
                               "   type=Second\r\n"
                               "   duration=8\r\n"
                               "    EVENT=KEY2;8;f; j;;ENTER;2;3\r\n"
                               " end exercise\r\n"
                               "end chapter\r\n";

// Text 1 (the product name) in a language overlay.
const QByteArray kTinyOverlay = "0=tiny.icr\r\n1=Tinyware\r\n";

// Every file of a folder, by name.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    // Keyed by file name, the map gives a sorted snapshot that compares directly. Only plain files
    // are listed; subfolders are not entered.
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        files[name] = testsupport::readFile(QDir(folder).filePath(name));
    return files;
}

class CourseReading : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(install.ok);
        // The overlay sits at the installation root under the name that the course's "load
        // icr=tiny.icr" line gives.
        install.dir.write(QStringLiteral("tiny.icr"), kTinyOverlay);
        install.dir.write(QStringLiteral("lessons/tiny.cnt"), kTinyCourse);
        texts.setFolder(install.path());
        // Load returns 0 on success. Afterwards text 1 is the installation's product name, which
        // the first test expects to survive every look.
        ASSERT_EQ(texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        // The policy settings are loaded into the shared settings object; learner() passes them on
        // to course reading.
        ASSERT_EQ(settings::OpenPolicySettings(env.ws.settings, install.file(QStringLiteral("policy.dyn"))), 1);

        // LoadFromFile returns 1 on success. The replacement is set to '#' so that a course
        // turning replacement off makes a visible change.
        ASSERT_EQ(layout.LoadFromFile(install.file(QStringLiteral("keyboards/qwerty.kbd")), &texts), 1);
        layout.semicolonReplacement = u'#';
        QString error;
        // The new user's files go into the data folder, the folder whose contents are compared
        // before and after.
        user = typing_data::TUser::createNewUser(env.ws.userContext(typing_data::UserFolders::inFolder(data.path())), QStringLiteral("Ann"),
                                                 &error);
        ASSERT_TRUE(user) << error.toStdString();
        user->KeyData = &layout;
        // Levels, keyboard role, level going and wizard all get values the tiny course would
        // change, so any change made by a mere look shows up.
        user->KeyLevelList = {QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef")};
        user->alternativeKeyboard = QStringLiteral("alt");
        user->vKeyLevelGoing = 2;
        user->SetSetting(QStringLiteral("DefaultWizard"), QStringLiteral("mine"));
        // Progress in two of the courses, as the tutor leaves it.
        user->SetSetting(QStringLiteral("Crs.ENGLISH.Chapter"), 3);
        user->SetSetting(QStringLiteral("Crs.ENGLISH.Exercise"), 2);
        user->SetSetting(QStringLiteral("Crs.ENGLISH.Time"), 600);
        user->SetSetting(QStringLiteral("Crs.KEYPAD.Chapter"), 2);
        user->SetSetting(QStringLiteral("Crs.KEYPAD.Duration"), 20);
        // Writing now puts this baseline into the files before the test takes its snapshot; 1
        // means success.
        ASSERT_EQ(user->updateToDatabase(), 1);
    }

    // The view is built from raw pointers to fixture members, which live until the test ends.
    LearnerView learner() { return {user.get(), &layout, env.ws.settings.PolicySettings.get()}; }
    // Courses are named without extension, for example "tiny" becomes lessons/tiny.cnt.
    QString courseFile(const QString& name) const { return install.file(QStringLiteral("lessons/") + name + ".cnt"); }

    editortest::Installation install;
    editortest::Environment env;
    testsupport::TempDir data;
    testsupport::TempDir out;
    settings::TLocalize& texts = env.ws.texts;
    typing_data::TKeyDataExt layout;
    std::unique_ptr<typing_data::TUser> user;
};

TEST_F(CourseReading, LooksLeaveTheUsersFilesAndObjectsAsTheyWere)
{
    const QStringList courses = {QStringLiteral("deutsch"), QStringLiteral("english"), QStringLiteral("keypad"),
                                 QStringLiteral("tiny")};
    const std::map<QString, QByteArray> filesBefore = filesOf(data.path());
    // Only the English chapter setting is kept as a string; it is compared after all the looks.
    const QString settingsBefore = user->GetSettingSS(QStringLiteral("Crs.ENGLISH.Chapter"));

    for (const QString& name : courses) {
        SCOPED_TRACE(name.toStdString());
        int status = -1;
        // Kept as a learner's course would be: destroying it must still write nothing.
        auto course = TContents::CreateFromFile(courseFile(name), 0, 35, status, learner());
        // The status out-parameter is 0 when reading succeeded.
        ASSERT_EQ(status, 0);
        // SaveResults is on, so destroying the course at the end of each loop pass is the case
        // where progress could be written. The file comparison below checks that nothing was.
        ASSERT_TRUE(course->vBookMark.SaveResults);
        course_model::AiccExportOptions options;
        options.programFolder = install.path();
        // Each course gets three looks: AICC export, lesson plan and review database. Every one
        // must report success.
        EXPECT_EQ(course_model::SaveAICCFile(*course, out.file(name.toUpper()), options), 0);
        EXPECT_EQ(course_model::SaveLessonPlan(*course, out.file(name + QStringLiteral(".txt")), texts), 0);
        EXPECT_TRUE(course_model::GenerateWizardDatabase(courseFile(name), learner()).ok);
    }
    // Then all four courses are verified in one run with the same learner, collecting the log
    // lines through the lambda.
    editor_session::VerificationRun run;
    run.courseFolder = install.file(QStringLiteral("lessons/"));
    run.courses = courses;
    run.learner = learner();
    QStringList log;
    editor_session::verifyMaterial(run, {.log = [&](const QString& line) { log << line; }});
    // A non-empty log shows that verification actually ran.
    ASSERT_FALSE(log.isEmpty());

    // The user object: levels, keyboard role, level going, settings.
    EXPECT_EQ(user->KeyLevelList, (QStringList{"ab", "cd", "ef"}));
    EXPECT_EQ(user->alternativeKeyboard, QStringLiteral("alt"));
    EXPECT_EQ(user->vKeyLevelGoing, 2);
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("DefaultWizard")), QStringLiteral("mine"));
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("Crs.ENGLISH.Chapter")), settingsBefore);
    // The layout and the language texts.
    EXPECT_EQ(layout.semicolonReplacement, QChar(u'#'));
    // Text 1 is still the installation's, so no look loaded the tiny course's overlay.
    EXPECT_EQ(texts.T(1), QStringLiteral("Korvala"));
    // The user's files, once the user is written back.
    ASSERT_EQ(user->updateToDatabase(), 1);
    // The user object is dropped before the folder is read, so anything it writes as it goes away
    // is also in the snapshot.
    user.reset();
    const std::map<QString, QByteArray> filesAfter = filesOf(data.path());
    ASSERT_EQ(filesAfter.size(), filesBefore.size());
    for (const auto& [name, bytes] : filesBefore) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(filesAfter.count(name));
        // Converted to std::string so that a difference prints readably.
        EXPECT_EQ(filesAfter.at(name).toStdString(), bytes.toStdString());
    }
}

TEST_F(CourseReading, TheCurrentCourseGivesTheLearnerWhatItSays)
{
    int status = -1;
    auto course = TContents::CreateFromFile(courseFile(QStringLiteral("tiny")), 0, 35, status, learner());
    ASSERT_EQ(status, 0);
    // Read with the replacement turned off by the course: SEMICOLON is the semicolon itself.
    EXPECT_EQ(course->learnerValues.keyLevels, (QStringList{"fj", ";"}));
    // Reading the course alone leaves the user's own levels untouched.
    EXPECT_EQ(user->KeyLevelList, (QStringList{"ab", "cd", "ef"}));

    // This call is the step that writes the course's values into the user, the layout and the
    // texts.
    course_model::applyToLearner(course->learnerValues, user.get(), &layout, &texts);
    EXPECT_EQ(user->KeyLevelList, (QStringList{"fj", ";"}));
    // For these levels, StudiedKeys(2) gives "fj" followed by ";", that is "fj;".
    EXPECT_EQ(user->StudiedKeys(2), QStringLiteral("fj;"));
    EXPECT_EQ(user->alternativeKeyboard, QStringLiteral("pri"));   // "keyboard=all"
    // The course's wizardname line becomes the DefaultWizard setting.
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("DefaultWizard")), QStringLiteral("tiny"));
    // The course's nosemicolonreplacement line clears the '#' set in SetUp.
    EXPECT_TRUE(layout.semicolonReplacement.isNull());
    // The course's load icr line brought in the overlay, so text 1 now reads Tinyware.
    EXPECT_EQ(texts.T(1), QStringLiteral("Tinyware"));

    // The progress record reaches the user only when the owner keeps it.
    course->vBookMark.Chapter = 1;
    course->vBookMark.Exercise = 2;
    course.reset();
    // Progress settings are keyed "Crs.<course name in capitals>.<field>", like the ENGLISH and
    // KEYPAD entries in SetUp.
    EXPECT_EQ(user->GetSettingIn(QStringLiteral("Crs.TINY.Exercise")), 0);
    course = TContents::CreateFromFile(courseFile(QStringLiteral("tiny")), 0, 35, status, learner());
    course->vBookMark.Exercise = 2;
    // keepProgress copies the bookmark into the user's settings at once, without waiting for the
    // course to be destroyed.
    course->keepProgress(*user);
    EXPECT_EQ(user->GetSettingIn(QStringLiteral("Crs.TINY.Exercise")), 2);
}

} // namespace
