// The edit commands on a copy of the sample installation: new, delete, move,
// Save All with its backups and failures, undo and make editable. Results are
// read from the files' bytes; expected lines are taken from
// data/install/lessons/english.cnt by hand.
#include "editor_session/edit_commands.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/editor_session.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "fileio/byte_stream.h"
#include "platform/dialogs.h"
#include "platform/random.h"
#include "platform/shared_file.h"
#include "platform/services.h"
#include "settings/dynamic_settings.h"
#include "settings/kv_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using editortest::FailingStream;
using editortest::lessonBlock;

using editor_session::EditCommands;
using editor_session::EditorSession;
using editortest::Environment;
using editortest::Installation;
using platform::mrNo;
using platform::mrYes;

// Always the same "random" number, so that a test knows the new course's name.
class FixedRandom : public platform::RandomSource {
public:
    // Every call to random returns the value given here, whatever range is asked for. This makes
    // the new course's file name known in advance: 17 leads to zcrs17.cnt below, and 42 leads to
    // zcrs42.cnt.
    explicit FixedRandom(int value) : value_(value) {}
    // Seeding does nothing, so no randomize or setSeed call made by the code under test can change
    // the fixed answer.
    void randomize() override {}
    void setSeed(quint32) override {}
    int random(int) override { return value_; }
    double randomReal() override { return 0.0; }

private:
    int value_;
};

// Each test gets its own copy of the sample installation and its own environment. SetUp starts an
// EditorSession on them and builds EditCommands over it, so every test begins with the sample
// courses loaded.
class EditCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here stops SetUp, and gtest then skips the test body. No test runs
        // against a half-copied installation.
        ASSERT_TRUE(install.ok);
        // This runs before the session exists, so any change made to the course files, as
        // MakeEditable does, is what the session reads when it starts.
        prepareInstallation();
        session = std::make_unique<EditorSession>(env.ws, install.options());
        // If the start fails, every dialog text shown so far is printed, one per line, to say why.
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
        // EditCommands is given the session by reference. session is declared before commands, so
        // commands is destroyed first and never outlives the session it points to.
        commands = std::make_unique<EditCommands>(*session);
    }
    // Does nothing by default; a subclass overrides it to edit the copied files before the session
    // reads them.
    virtual void prepareInstallation() {}

    // Resolves a path such as "english.cnt:1.2.3" (course, lesson 1, exercise 2, drill 3) in the
    // session's tree. An unknown path gives an invalid index, which the tests check for.
    QModelIndex node(const QString& path) const { return editor_session::nodeForPath(session->tree(), path); }
    // A path that leads nowhere fails the test with the path printed and leaves the current
    // selection as it was.
    void select(const QString& path)
    {
        const QModelIndex n = node(path);
        ASSERT_TRUE(n.isValid()) << path.toStdString();
        session->select(n);
    }
    // With no name this gives the lessons folder itself, which SaveFailure makes read-only and
    // then restores.
    QString lessons(const QString& name = {}) const { return install.file(QStringLiteral("lessons/") + name); }
    QByteArray bytes(const QString& name) const { return testsupport::readFile(lessons(name)); }
    // Reaches the course object through its tree node, so flags such as EditorChanges are read
    // from the session's own objects and not from a copy.
    course_model::TContents& courseNamed(const QString& file) const
    {
        return *editor_session::CourseTreeModel::courseOf(node(file));
    }
    // Writes into the same PolicySettings the session reads. The nexlanmode and aiccmode switches
    // therefore take effect on later commands without restarting the session.
    void setPolicy(const char* name, bool on)
    {
        env.ws.settings.PolicySettings->SetSetting(QString::fromLatin1(name), on);
    }

    // install is constructed before env, and session and commands are built in SetUp on top of
    // both. Destruction runs in the reverse order: commands, session, env, then install.
    Installation install;
    Environment env;
    std::unique_ptr<EditorSession> session;
    std::unique_ptr<EditCommands> commands;
};

// --- New --------------------------------------------------------------------

TEST_F(EditCommandsTest, NewExerciseIsSavedWithItsBubblesDrillAndTheFirstBackupIsKept)
{
    // Taken before any change, so that both saves below can be compared with what the very first
    // backup must hold.
    const QByteArray original = bytes(QStringLiteral("english.cnt"));
    select(QStringLiteral("english.cnt:1"));
    // With a lesson selected, the command appends an exercise to it. Lesson 1 holds three
    // exercises, so the new one becomes 1.4 with VID 4.
    const QModelIndex added = commands->FileNew2Execute();
    ASSERT_TRUE(added.isValid());
    EXPECT_EQ(added, node(QStringLiteral("english.cnt:1.4")));
    EXPECT_EQ(QModelIndex(session->selectedNode), added);
    EXPECT_EQ(session->currentExercise->VID, 4);
    ASSERT_EQ(session->currentExercise->EventLoaders.size(), 1u);
    // duration=2 in the saved file is in minutes: 2 × 60 = 120.
    EXPECT_EQ(session->currentExercise->EventLoaders[0]->VDuration, 120);   // a bubbles game of 2 minutes
    EXPECT_TRUE(courseNamed(QStringLiteral("english.cnt")).EditorChanges);

    // Queues the answer to the save question. Only English has changed, so exactly one question is
    // asked.
    env.dialogs.pushAnswer(mrYes);
    commands->SaveChanges1Click();
    EXPECT_EQ(env.dialogs.messages(),
              QStringList{QStringLiteral("Do you want to save the changes to course: Touch Typing in English")});
    EXPECT_EQ(bytes(QStringLiteral("english.cnt.bak")), original);
    const QByteArray saved = bytes(QStringLiteral("english.cnt"));
    const QByteArray lesson1 = lessonBlock(saved, 1);
    // The three exercises already there plus the new one give 4 "begin exercise" lines.
    EXPECT_EQ(lesson1.count(" begin exercise\r\n"), 4);
    EXPECT_TRUE(lesson1.endsWith(" begin exercise\r\n"
                                 "   type=New Exercise\r\n"
                                 "   duration=2\r\n"
                                 "    EVENT=BUBBLES;2;asdfjkl;0;0;0;0;0;0;0;0;0;0;0;0\r\n"
                                 " end exercise\r\n"
                                 "\r\n"))
        << lesson1.toStdString();
    // A successful save clears every change mark, so closing now would ask nothing.
    EXPECT_FALSE(session->hasUnsavedChanges());

    // A second change and save: the backup still holds the original.
    select(QStringLiteral("english.cnt:2"));
    // A second save over an existing backup must keep it: the .bak file still holds the bytes from
    // before the first save, not those of the first save.
    commands->FileNew2Execute();
    env.dialogs.pushAnswer(mrYes);
    commands->SaveChanges1Click();
    EXPECT_EQ(bytes(QStringLiteral("english.cnt.bak")), original);
    EXPECT_EQ(lessonBlock(bytes(QStringLiteral("english.cnt")), 2).count(" begin exercise\r\n"),
              lessonBlock(original, 2).count(" begin exercise\r\n") + 1);
}

// Something planted under the backup's name -- a link leading out of the
// installation, even one that leads nowhere yet, or a folder -- is never
// followed or replaced: it is reported, and the course itself is saved.
TEST_F(EditCommandsTest, SaveAllNeverWritesTheBackupThroughWhatIsPlantedUnderItsName)
{
    // The outside path lies in the installation's parent folder. It is removed first, so that its
    // existence afterwards could only come from a write through the link.
    const QString outside = install.file(QStringLiteral("../outside-of-the-installation.cnt"));
    QFile::remove(outside);
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a dangling symbolic link", [&] { ASSERT_TRUE(QFile::link(outside, lessons(QStringLiteral("english.cnt.bak")))); }},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(lessons(QStringLiteral("english.cnt.bak")))); }},
    };
    for (const auto& c : cases) {
        // A failing ASSERT inside the lambda returns only from the lambda, so the round then goes
        // on with whatever was planted.
        c.plant();
        select(QStringLiteral("english.cnt:1"));
        // Every round adds one more exercise to lesson 1. That is why the check below asks for
        // more than three exercises rather than an exact count.
        ASSERT_TRUE(commands->FileNew2Execute().isValid());
        env.dialogs.pushAnswer(mrYes);
        // The refused backup is reported, but the course file is still written, so one course
        // counts as saved.
        const auto outcome = commands->SaveChanges1Click();
        EXPECT_EQ(outcome.savedCourses, 1) << c.what;
        EXPECT_FALSE(QFileInfo::exists(outside)) << c.what;
        const QFileInfo planted(lessons(QStringLiteral("english.cnt.bak")));
        // Whatever was planted is still there, with the same kind as before.
        EXPECT_TRUE(planted.isSymLink() || planted.isDir()) << c.what;
        EXPECT_TRUE(env.dialogs.messages().join(u'|').contains(QStringLiteral("is not a backup file")))
            << c.what << ": " << env.dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(lessonBlock(bytes(QStringLiteral("english.cnt")), 1).count(" begin exercise\r\n") > 3, true) << c.what;
        // QFile::remove deletes the link itself and removeRecursively deletes the folder, so the
        // next round plants into an empty name.
        QFile::remove(lessons(QStringLiteral("english.cnt.bak")));
        QDir(lessons(QStringLiteral("english.cnt.bak"))).removeRecursively();
    }
    QFile::remove(outside);
}

TEST_F(EditCommandsTest, InsertingALessonBeforeTheFirstRenumbersAllLessons)
{
    select(QStringLiteral("english.cnt:1"));
    // With a lesson selected, this command inserts a new lesson before it. Here that is before
    // lesson 1.
    const QModelIndex added = commands->FileNew1Execute();
    EXPECT_EQ(added, node(QStringLiteral("english.cnt:1")));
    const course_model::TContents& english = courseNamed(QStringLiteral("english.cnt"));
    // The 14 sample lessons plus the new one make 15. Each is renumbered from 1, so the former
    // first lesson now carries number 2.
    ASSERT_EQ(english.Chapters.size(), 15u);
    EXPECT_EQ(english.Chapters[0]->Title, "My New Lesson");
    EXPECT_EQ(english.Chapters[0]->PictureFile, "none");
    EXPECT_EQ(english.Chapters[1]->Title, "Home row: F, J, D and K");
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(english.Chapters[size_t(i)]->ChapterNumber, i + 1);
}

// With a drill selected, FileNew1 inserts before that drill and FileNew2 appends after the last
// one.
TEST_F(EditCommandsTest, NewDrillGoesBeforeTheSelectedDrillOrAtTheEnd)
{
    // Lesson 1, exercise 2 holds four drills.
    select(QStringLiteral("english.cnt:1.2.2"));
    // The new bubbles drill takes index 1. The former drill 2, whose text lives in
    // english01022key2.txt, moves to index 2, and all five drills are renumbered 1 to 5.
    commands->FileNew1Execute();
    course_model::TExercise& exercise = *session->currentExercise;
    ASSERT_EQ(exercise.EventLoaders.size(), 5u);
    EXPECT_EQ(exercise.EventLoaders[1]->EventType, "BUBBLES");
    EXPECT_EQ(exercise.EventLoaders[2]->field(3), "FILE:english01022key2.txt");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(exercise.EventLoaders[size_t(i)]->EventNumber, i + 1);
    select(QStringLiteral("english.cnt:1.2.1"));
    // The exercise now holds five drills, so the appended one becomes drill 6.
    const QModelIndex last = commands->FileNew2Execute();
    EXPECT_EQ(last, node(QStringLiteral("english.cnt:1.2.6")));
    // A new drill gets the same default bubbles line that a new exercise gets.
    EXPECT_EQ(exercise.EventLoaders.back()->UpdateString(), "EVENT=BUBBLES;2;asdfjkl;0;0;0;0;0;0;0;0;0;0;0;0");
}

TEST_F(EditCommandsTest, NewCourseIsSavedLoadedAndSelected)
{
    // fixed is declared before services, so the scoped services are torn down first and never
    // point to a destroyed source.
    FixedRandom fixed(17);
    platform::ScopedServices services;
    services->random = &fixed;
    select(QStringLiteral("english.cnt"));
    const QModelIndex added = commands->FileNew1Execute();
    ASSERT_TRUE(added.isValid());
    // The three sample courses plus the new one make 4.
    EXPECT_EQ(session->tree().courseCount(), 4);
    EXPECT_TRUE(QFileInfo::exists(lessons(QStringLiteral("zcrs17.cnt"))));
    EXPECT_EQ(session->currentCourse->Name, "New course");
    EXPECT_TRUE(bytes(QStringLiteral("zcrs17.cnt")).contains("\r\nkeyboard=all\r\n"));
    // The same name again, in other letters: nothing happens.
    QFile::rename(lessons(QStringLiteral("zcrs17.cnt")), lessons(QStringLiteral("ZCRS17.CNT")));
    EXPECT_FALSE(commands->AddNewCourse1Click().isValid());
    EXPECT_EQ(session->tree().courseCount(), 4);
}

TEST_F(EditCommandsTest, NewCourseWhoseSaveFailsIsReportedAndNotAdded)
{
    FixedRandom fixed(42);
    platform::ScopedServices services;
    services->random = &fixed;
    // The name leads nowhere writable, even for the super-user.
    ASSERT_TRUE(QFile::link(install.file(QStringLiteral("no/such/folder/x.cnt")), lessons(QStringLiteral("zcrs42.cnt"))));
    // A failed save must leave both the course list and the tree as they were, and show exactly
    // one message.
    const int before = int(session->ContList.size());
    EXPECT_FALSE(commands->AddNewCourse1Click().isValid());
    EXPECT_EQ(int(session->ContList.size()), before);
    EXPECT_EQ(session->tree().courseCount(), before);
    ASSERT_EQ(env.dialogs.messages().size(), 1) << env.dialogs.messages().join('|').toStdString();
    EXPECT_TRUE(env.dialogs.messages()[0].contains(QStringLiteral("could not be saved")));
}

// --- Delete -----------------------------------------------------------------

TEST_F(EditCommandsTest, AnsweringNoToADeleteStillMarksTheCourseChanged)
{
    select(QStringLiteral("english.cnt:1.2"));
    // Answering No keeps all three exercises, yet the course and the session are still marked as
    // changed.
    env.dialogs.pushAnswer(mrNo);
    EXPECT_FALSE(commands->DeleteNode().isValid());
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(env.dialogs.shown()[0].caption, "Deleting The keys F and J");
    EXPECT_EQ(session->currentLesson->ExerciseItems(), 3);
    EXPECT_TRUE(courseNamed(QStringLiteral("english.cnt")).EditorChanges);
    EXPECT_TRUE(session->G_CRSChanged);
}

TEST_F(EditCommandsTest, DeletedDrillLeavesItsNeighbourSelectedAndTheRestRenumbered)
{
    select(QStringLiteral("english.cnt:1.2.2"));
    course_model::TExercise* exercise = session->currentExercise;
    // Makes it look as if the drill's text file is open and edited. Deleting the drill must then
    // drop both the file name and the change mark.
    session->g_EditorFileName = QStringLiteral("english01022key2.txt");
    session->g_Changed = true;
    env.dialogs.pushAnswer(mrYes);
    const QModelIndex next = commands->DeleteNode();
    EXPECT_EQ(env.dialogs.shown()[0].caption, "Deleting Drill KEY2");
    // The drill before the deleted one becomes selected. The former third drill moves to index 1
    // with number 2.
    EXPECT_EQ(next, node(QStringLiteral("english.cnt:1.2.1")));
    EXPECT_EQ(session->currentDrill, exercise->EventLoaders[0].get());
    ASSERT_EQ(exercise->EventLoaders.size(), 3u);
    EXPECT_EQ(exercise->EventLoaders[1]->field(3), "fff jjj fjf jfj ffj jjf fj jf");
    EXPECT_EQ(exercise->EventLoaders[1]->EventNumber, 2);
    // The open text belonged to the deleted drill.
    EXPECT_TRUE(session->g_EditorFileName.isEmpty());
    EXPECT_FALSE(session->g_Changed);
}

TEST_F(EditCommandsTest, DeletingTheFirstCourseRemovesItsFileAndShowsTheNext)
{
    ASSERT_EQ(session->tree().courseCount(), 3);
    select(QStringLiteral("deutsch.cnt"));
    // Deleting a course asks twice: first the usual "Deleting ..." question, then "Deleting a
    // course". Both answers here are Yes.
    env.dialogs.pushAnswer(mrYes);
    env.dialogs.pushAnswer(mrYes);
    const QModelIndex next = commands->DeleteNode();
    EXPECT_FALSE(QFileInfo::exists(lessons(QStringLiteral("deutsch.cnt"))));
    EXPECT_EQ(session->tree().courseCount(), 2);
    EXPECT_EQ(session->ContList.size(), 2u);
    // Once the first course is gone, the next course, English, is selected and shown.
    EXPECT_EQ(next, node(QStringLiteral("english.cnt")));
    EXPECT_EQ(session->currentCourse, &courseNamed(QStringLiteral("english.cnt")));
    EXPECT_TRUE(env.dialogs.shown()[0].caption.startsWith(QStringLiteral("Deleting ")));
    EXPECT_EQ(env.dialogs.shown()[1].caption, "Deleting a course");
    // The rest still works on what is left.
    select(QStringLiteral("english.cnt:1"));
    // One more exercise in English's lesson 1 makes 4, which shows the remaining course still
    // works after the delete.
    commands->FileNew2Execute();
    EXPECT_EQ(session->currentLesson->ExerciseItems(), 4);
}

TEST_F(EditCommandsTest, CourseWhoseFileCannotBeDeletedStaysAndTheAuthorIsTold)
{
    // A folder with something in it stands where the course file was.
    ASSERT_TRUE(QFile::remove(lessons(QStringLiteral("keypad.cnt"))));
    // A folder with a file inside cannot be deleted as a file would be. The course therefore
    // stays, and a third message follows the two questions.
    install.dir.write(QStringLiteral("lessons/keypad.cnt/inside.txt"), "x");
    select(QStringLiteral("keypad.cnt"));
    env.dialogs.pushAnswer(mrYes);
    env.dialogs.pushAnswer(mrYes);
    EXPECT_FALSE(commands->DeleteNode().isValid());
    EXPECT_EQ(session->tree().courseCount(), 3);
    EXPECT_EQ(session->currentCourse, &courseNamed(QStringLiteral("keypad.cnt")));
    ASSERT_EQ(env.dialogs.messages().size(), 3);
    EXPECT_TRUE(env.dialogs.messages()[2].contains(QStringLiteral("could not be deleted")));
}

TEST_F(EditCommandsTest, CourseStaysWhenTheSecondAnswerIsNo)
{
    select(QStringLiteral("keypad.cnt"));
    env.dialogs.pushAnswer(mrYes);
    // No to the second question keeps both the course file and its node in the tree.
    env.dialogs.pushAnswer(mrNo);
    EXPECT_FALSE(commands->DeleteNode().isValid());
    EXPECT_TRUE(QFileInfo::exists(lessons(QStringLiteral("keypad.cnt"))));
    EXPECT_EQ(session->tree().courseCount(), 3);
}

// The export folder is two levels above the installation, so this test builds its own deep copy
// rather than using the fixture.
TEST(EditCommandsNexlan, DeletingACourseRemovesItsExportFilesToo)
{
    // The export folder lies two levels above the installation, so the
    // installation is copied two levels down into a private folder.
    testsupport::TempDir top;
    const QString root = top.file(QStringLiteral("a/b/install"));
    ASSERT_TRUE(testsupport::copyTree(editortest::sampleInstallation(), root));
    Environment env;
    EditorSession::Options options;
    options.installationFolder = root;
    EditorSession session(env.ws, options);
    ASSERT_TRUE(session.start());
    EditCommands commands(session);
    env.ws.settings.PolicySettings->SetSetting(QStringLiteral("nexlanmode"), true);
    // "..\..\appdata\courses\" from a/b/install.
    const QString exports = top.file(QStringLiteral("a/appdata/courses/"));
    // Three export files carry the course's upper-case base name. ENGLISH.crs belongs to another
    // course and must survive.
    for (const char* ext : {".crs", ".au", ".2.def"})
        top.write(QStringLiteral("a/appdata/courses/KEYPAD") + QLatin1String(ext), "x");
    top.write(QStringLiteral("a/appdata/courses/ENGLISH.crs"), "x");
    session.select(editor_session::nodeForPath(session.tree(), QStringLiteral("keypad.cnt")));
    env.dialogs.pushAnswer(mrYes);
    env.dialogs.pushAnswer(mrYes);
    commands.DeleteNode();
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/lessons/keypad.cnt")));
    for (const char* ext : {".crs", ".au", ".2.def"})
        EXPECT_FALSE(QFileInfo::exists(exports + QStringLiteral("KEYPAD") + QLatin1String(ext))) << ext;
    EXPECT_TRUE(QFileInfo::exists(exports + QStringLiteral("ENGLISH.crs")));
}

// --- Move -------------------------------------------------------------------

TEST_F(EditCommandsTest, MovingKeepsTheSelectionAndMarksTheCourse)
{
    select(QStringLiteral("english.cnt:1.2.4"));
    course_model::TEventLoader* last = session->currentDrill;
    // The last drill cannot go down, but the course counts as changed.
    const QModelIndex stayed = commands->ArrowUpDown(true);
    EXPECT_EQ(stayed, node(QStringLiteral("english.cnt:1.2.4")));
    EXPECT_TRUE(courseNamed(QStringLiteral("english.cnt")).EditorChanges);
    EXPECT_EQ(session->currentExercise->EventLoaders[3].get(), last);

    // Moving up puts the drill at position 3 with number 3. The drill that was third becomes index
    // 3.
    const QModelIndex moved = commands->ArrowUpDown(false);
    EXPECT_EQ(moved, node(QStringLiteral("english.cnt:1.2.3")));
    EXPECT_EQ(session->currentDrill, last);
    EXPECT_EQ(last->EventNumber, 3);
    EXPECT_EQ(session->currentExercise->EventLoaders[3]->field(3), "fff jjj fjf jfj ffj jjf fj jf");

    select(QStringLiteral("english.cnt:1.1"));
    course_model::TExercise* first = session->currentExercise;
    // Exercise 1 moves down to position 2 and gets VID 2. The former exercise 2 is now the first
    // in the lesson.
    const QModelIndex down = commands->ArrowUpDown(true);
    EXPECT_EQ(down, node(QStringLiteral("english.cnt:1.2")));
    EXPECT_EQ(QModelIndex(session->selectedNode), down);
    EXPECT_EQ(first->VID, 2);
    EXPECT_EQ(session->currentLesson->Exercises[0]->ExerciseType, "The keys F and J");
}

// --- Save All ---------------------------------------------------------------

class SaveFailure : public EditCommandsTest {
protected:
    void TearDown() override
    {
        // Gives the owner full rights on the lessons folder again, so the temporary copy can be
        // cleaned up after the test.
        QFile::setPermissions(lessons(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
};

TEST_F(SaveFailure, ReadOnlyLessonsKeepTheChangeMarksAndAskAgainOnClose)
{
    select(QStringLiteral("english.cnt:1"));
    commands->FileNew2Execute();
    select(QStringLiteral("keypad.cnt:1"));
    commands->FileNew2Execute();
    const QByteArray english = bytes(QStringLiteral("english.cnt"));
    // The owner can read and enter the lessons folder but can no longer write into it.
    ASSERT_TRUE(QFile::setPermissions(lessons(), QFile::ReadOwner | QFile::ExeOwner));
    // The super-user writes into a read-only folder: its course files are
    // then made to fail where they are written.
    if (::geteuid() == 0)
        for (const auto& course : session->ContList)
            course->saveStreamWrapper = [](std::unique_ptr<fileio::ByteStream>) {
                return std::make_unique<FailingStream>();
            };
    // One answer for each of the two changed courses. Two questions plus the failure summary make
    // three messages, and the summary counts 2 failures.
    env.dialogs.pushAnswer(mrYes);
    env.dialogs.pushAnswer(mrYes);
    commands->SaveChanges1Click();
    const QStringList shown = env.dialogs.messages();
    ASSERT_EQ(shown.size(), 3) << shown.join('|').toStdString();
    EXPECT_EQ(shown[2], "Failed to save the course Files\nThe files are in use!\namount of failures: 2");
    // Nothing was written, so every change mark stays and the window caption ends with '*'.
    EXPECT_EQ(bytes(QStringLiteral("english.cnt")), english);
    EXPECT_TRUE(courseNamed(QStringLiteral("english.cnt")).EditorChanges);
    EXPECT_TRUE(session->G_CRSChanged);
    EXPECT_TRUE(session->select(node(QStringLiteral("english.cnt"))).windowCaption.endsWith(u'*'));

    env.dialogs.clear();
    // Closing asks about the unsaved English course again.
    session->close();
    EXPECT_EQ(env.dialogs.messages().value(0), "Do you want to save the changes to course: Touch Typing in English");
}

TEST_F(EditCommandsTest, ExportHooksGetTheirFoldersAndFailuresAreCounted)
{
    QStringList bases;
    // Records each folder it is handed. The first call succeeds with 0 and every later call fails
    // with -1.
    commands->exportHooks.SaveAICCFile = [&bases](course_model::TContents&, const QString& base) {
        bases << base;
        return bases.size() == 1 ? 0 : -1;
    };
    select(QStringLiteral("keypad.cnt:1"));
    commands->FileNew2Execute();
    env.dialogs.pushAnswer(mrYes);
    commands->SaveChanges1Click();
    // With neither policy on, saving never calls the hook.
    EXPECT_TRUE(bases.isEmpty());   // neither mode is on

    setPolicy("nexlanmode", true);
    setPolicy("aiccmode", true);
    commands->FileNew2Execute();
    env.dialogs.clear();
    env.dialogs.pushAnswer(mrYes);
    commands->SaveChanges1Click();
    // Two folders up from the installation.
    const QString up = QFileInfo(QFileInfo(install.dir.path()).path()).path();
    const QString root = up.endsWith(u'/') ? up : up + u'/';
    // The appdata export comes first and succeeds. The aicc export comes second and fails, which
    // gives "amount of failures: 1".
    EXPECT_EQ(bases, (QStringList{root + QStringLiteral("appdata/courses/KEYPAD"), root + QStringLiteral("aicc/KEYPAD")}));
    EXPECT_EQ(env.dialogs.messages().value(1), "Failed to save the course Files\nThe files are in use!\namount of failures: 1");
    // The course file itself was written.
    EXPECT_FALSE(courseNamed(QStringLiteral("keypad.cnt")).EditorChanges);
}

TEST_F(EditCommandsTest, DrillTextIsWrittenOnlyWhenChangedAndAFailureKeepsTheMark)
{
    select(QStringLiteral("english.cnt:1.2.2"));
    const QString name = QStringLiteral("english01022key2.txt");
    const QByteArray original = bytes(name);
    // Drill text is in place, but g_Changed is false, so saving must leave the file's bytes alone.
    session->g_EditorFileName = name;
    session->drillText.kind = QStringLiteral("KEY2");
    session->drillText.text = QStringLiteral("something else");
    // Not marked changed: the file is not touched.
    commands->SaveChanges1Click();
    EXPECT_EQ(bytes(name), original);

    session->g_Changed = true;
    // With wrap off, each line is trimmed and its spaces collapsed, and the trailing empty lines
    // are dropped. The "(C)" line goes back to the marker in the file, and the area then holds the
    // two lines without a final line break.
    session->drillText.text = QStringLiteral("(C)  Korvala\nfff  jjj\n\n");
    commands->SaveChanges1Click();
    EXPECT_EQ(bytes(name), QByteArray("\"\xA4|w\"Korvala\r\nfff jjj\r\n"));
    EXPECT_EQ(session->drillText.text, "(C) Korvala\nfff jjj");
    EXPECT_FALSE(session->g_Changed);

    // A flowing text keeps one space at each line end.
    session->g_EditorFileName = QStringLiteral("english012012text2.txt");
    // With wrap on, "A  text" is stored as "A text " and "known" as "known ". "well-" gets no
    // space because it ends in a hyphen.
    session->drillText.text = QStringLiteral("A  text\nwell-\nknown\n");
    session->drillText.kind = QStringLiteral("TEXT2");
    session->drillText.wordWrap = true;
    session->g_Changed = true;
    commands->SaveChanges1Click();
    EXPECT_EQ(bytes(QStringLiteral("english012012text2.txt")), QByteArray("A text \r\nwell-\r\nknown \r\n"));

    // Writing into a missing folder fails. The change mark stays, and the failure is recorded in
    // the installation's error log.
    session->g_EditorFileName = QStringLiteral("nosuchfolder/text.txt");
    session->g_Changed = true;
    commands->SaveChanges1Click();
    EXPECT_TRUE(session->g_Changed);
    EXPECT_TRUE(install.errorLog().contains("-501")) << install.errorLog().toStdString();
}

// --- Undo -------------------------------------------------------------------

TEST_F(EditCommandsTest, UndoReadsTheFileBackOrReportsItMissing)
{
    const QString name = QStringLiteral("english01022key2.txt");
    session->g_EditorFileName = name;
    session->g_Changed = true;
    session->drillText.text = QStringLiteral("typed");
    // Undo reads the file back with each CR LF turned into LF and clears the change mark.
    EXPECT_TRUE(commands->UndoChanges1Click());
    EXPECT_EQ(session->drillText.text.toUtf8(), bytes(name).replace("\r\n", "\n"));
    EXPECT_FALSE(session->g_Changed);

    // A missing file returns false, keeps the change mark and names the file in a message.
    session->g_EditorFileName = QStringLiteral("gone.txt");
    session->g_Changed = true;
    EXPECT_FALSE(commands->UndoChanges1Click());
    EXPECT_TRUE(session->g_Changed);
    EXPECT_TRUE(env.dialogs.messages().join('\n').contains(QStringLiteral("File gone.txt is missing!")))
        << env.dialogs.messages().join('\n').toStdString();

    // A file another program holds for itself cannot be read.
    platform::SharedFile holder;
    ASSERT_EQ(holder.open(lessons(name), platform::FileAccess::ReadWrite, platform::FileShare::Exclusive),
              platform::OpenOutcome::Ok);
    session->g_EditorFileName = name;
    session->drillText.text = QStringLiteral("typed");
    env.dialogs.clear();
    EXPECT_FALSE(commands->UndoChanges1Click());
    EXPECT_EQ(session->drillText.text, "typed");
    EXPECT_TRUE(session->g_Changed);
    EXPECT_TRUE(env.dialogs.messages().join('\n').contains(QStringLiteral("File english01022key2.txt read error")));
}

// --- Make editable ----------------------------------------------------------

class MakeEditable : public EditCommandsTest {
protected:
    // Lesson 1, exercise 2, drill 3 gets generated sources instead of its inline text.
    void prepareInstallation() override
    {
        // Drill 1.2.3 loses its inline text to a TOUCHING source. Drill 1.3.3 loses its file to a
        // KEYBUILDER source.
        QByteArray course = testsupport::readFile(lessons(QStringLiteral("english.cnt")));
        course.replace("EVENT=KEY2;1;fff jjj fjf jfj ffj jjf fj jf;SPACE;1;2", "EVENT=KEY2;1;TOUCHING:asdfghjk;SPACE;1;2");
        course.replace("EVENT=KEY2;3;FILE:english01033key2.txt;SPACE;2;3", "EVENT=KEY2;3;KEYBUILDER:fjdk;SPACE;2;3");
        QFile file(lessons(QStringLiteral("english.cnt")));
        // Opened without text mode, so the CR LF line ends read from the file are written back
        // unchanged.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(course);
        // Drill 1.3.3 no longer uses its file.
        QFile::remove(lessons(QStringLiteral("english01033key2.txt")));
    }
};

TEST_F(MakeEditable, TouchingDrillGetsItsTextFileAndTheLineNamesIt)
{
    select(QStringLiteral("english.cnt:1.2.3"));
    // The first question offers to build review data. No skips that step.
    env.dialogs.pushAnswer(mrNo);   // no review data to build
    ASSERT_TRUE(commands->MakeFileClick());
    // The new file follows the same naming as english01022key2.txt for drill 1.2.2. The drill's
    // third field then names it with a lower-case "file:".
    EXPECT_EQ(bytes(QStringLiteral("english01023key2.txt")), QByteArray("asdfasdfghjkghjkasdfghjkasdfghjk\r\n"));
    EXPECT_EQ(session->currentDrill->field(3), "file:english01023key2.txt");
    EXPECT_EQ(session->g_EditorFileName, "english01023key2.txt");
    EXPECT_TRUE(courseNamed(QStringLiteral("english.cnt")).EditorChanges);

    env.dialogs.pushAnswer(mrYes);
    commands->SaveChanges1Click();
    // The saved course carries the new field on the drill's own line, at the same indent.
    EXPECT_TRUE(bytes(QStringLiteral("english.cnt")).contains("\r\n    EVENT=KEY2;1;file:english01023key2.txt;SPACE;1;2\r\n"));
}

TEST_F(MakeEditable, DrillsWithAFileOrNoTextAreLeftAlone)
{
    struct Case {
        const char* node;
        const char* position3;   // as read from english.cnt
        const char* file;        // the file it names, which must keep its bytes
    };
    const Case cases[] = {
        {"english.cnt:1.2.2", "FILE:english01022key2.txt", "english01022key2.txt"},
        {"english.cnt:1.1.2", "english_welcome.htm", "english_welcome.htm"},   // a page
    };
    // Neither drill is changed. Each shows one message, which gives 2 in all, and the file each
    // names keeps its bytes.
    for (const Case& c : cases) {
        const QByteArray original = bytes(QString::fromLatin1(c.file));
        ASSERT_FALSE(original.isEmpty()) << c.node;
        select(QString::fromLatin1(c.node));
        EXPECT_FALSE(commands->MakeFileClick()) << c.node;
        EXPECT_EQ(bytes(QString::fromLatin1(c.file)), original) << c.node;
        EXPECT_EQ(session->currentDrill->field(3), QString::fromLatin1(c.position3)) << c.node;
    }
    EXPECT_FALSE(courseNamed(QStringLiteral("english.cnt")).EditorChanges);
    // The author is told why nothing happened.
    EXPECT_EQ(env.dialogs.messages().size(), 2);
}

TEST_F(MakeEditable, KeyBuilderWithoutASequenceStopsAndKeepsItsGenerator)
{
    // No key sequence is available for fjdk, so the generator stays and no file is made.
    select(QStringLiteral("english.cnt:1.3.3"));
    env.dialogs.pushAnswer(mrNo);
    EXPECT_FALSE(commands->MakeFileClick());
    EXPECT_EQ(session->currentDrill->field(3), "KEYBUILDER:fjdk");
    EXPECT_FALSE(QFileInfo::exists(lessons(QStringLiteral("english01033key2.txt"))));
    EXPECT_TRUE(env.dialogs.messages().join('\n').contains(QStringLiteral("Keybuilder: fjdk no key sequence available")));

    // With a sequence: groups of four, and the review data was offered first.
    bool built = false;
    // Answering Yes runs BuildReviewData. The sequence hook answers only for keys fjdk, amount 8
    // and escaping on.
    session->reviewData.BuildReviewData = [&built](course_model::TContents&) { return built = true; };
    session->reviewData.GetKeySequence = [](course_model::TContents&, const QString& keys, int, int amount, bool escaping) {
        return keys == QLatin1String("fjdk") && amount == 8 && escaping ? QStringLiteral("fjdkkdjfff") : QString();
    };
    env.dialogs.pushAnswer(mrYes);
    ASSERT_TRUE(commands->MakeFileClick());
    EXPECT_TRUE(built);
    // The 10 returned letters are cut into groups of four: "fjdk", "kdjf" and the remaining "ff".
    EXPECT_EQ(bytes(QStringLiteral("english01033key2.txt")), QByteArray("fjdk kdjf ff\r\n"));
}

TEST_F(MakeEditable, WordBuilderStopsWithoutWordsAndInlineTextIsDecoded)
{
    select(QStringLiteral("english.cnt:1.3.3"));
    session->currentDrill->setField(3, QStringLiteral("WORDBUILDER:fj"));
    env.dialogs.pushAnswer(mrNo);
    // With no words for fj, the drill and the course's change mark both stay as they were.
    EXPECT_FALSE(commands->MakeFileClick());
    EXPECT_TRUE(env.dialogs.messages().join('\n').contains(
        QStringLiteral("No words were found for keys: fj\nPlease update the Review Data first!")));
    EXPECT_EQ(session->currentDrill->field(3), "WORDBUILDER:fj");
    EXPECT_FALSE(courseNamed(QStringLiteral("english.cnt")).EditorChanges);

    // Answers only when 6 lines are asked for fj. Each of the two returned lines is stored
    // followed by CR LF.
    session->reviewData.GetWords = [](course_model::TContents&, const QString& keys, int, int lines) {
        return keys == QLatin1String("fj") && lines == 6 ? QStringLiteral("jj ff\r\nfj jf") : QString();
    };
    env.dialogs.pushAnswer(mrNo);
    ASSERT_TRUE(commands->MakeFileClick());
    EXPECT_EQ(bytes(QStringLiteral("english01033key2.txt")), QByteArray("jj ff\r\nfj jf\r\n"));

    // Inline text: the file holds what the drill showed ("%3B" is ";").
    select(QStringLiteral("english.cnt:1.2.3"));
    // The inline text is decoded before it is written: "%3B" becomes ";".
    session->currentDrill->setField(3, QStringLiteral("ab%3B cd"));
    env.dialogs.pushAnswer(mrNo);
    ASSERT_TRUE(commands->MakeFileClick());
    EXPECT_EQ(bytes(QStringLiteral("english01023key2.txt")), QByteArray("ab; cd\r\n"));
    EXPECT_EQ(session->currentDrill->field(3), "file:english01023key2.txt");
}

TEST_F(MakeEditable, AnExistingFileIsReplacedOnlyWhenTheAuthorAgrees)
{
    const QString name = QStringLiteral("english01023key2.txt");
    const QString path = install.dir.write(QStringLiteral("lessons/") + name, "mine\r\n");
    select(QStringLiteral("english.cnt:1.2.3"));
    // The name is free of clashes only by chance; make the drill ask for this one.
    session->currentDrill->DataFileName = name;
    env.dialogs.pushAnswer(mrNo);   // review data
    // No to the replace question leaves "mine" in the file and the TOUCHING source in the drill.
    env.dialogs.pushAnswer(mrNo);   // replace?
    EXPECT_FALSE(commands->MakeFileClick());
    EXPECT_EQ(testsupport::readFile(path), QByteArray("mine\r\n"));
    EXPECT_EQ(session->currentDrill->field(3), "TOUCHING:asdfghjk");
}

} // namespace
