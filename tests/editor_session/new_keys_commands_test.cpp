// The new-keys commands on a copy of the sample installation. Expected lines
// and key levels are read by hand from data/install/lessons/english.cnt:
// lesson 1 has three exercises, "new keys=fj" stands before the second and
// "new keys=dk" before the third; lesson 2 begins with "new keys=sl".
#include "editor_session/new_keys_commands.h"
#include "support/current_learner.h"

#include "editor_session/editor_fixture.h"
#include "editor_session/editor_session.h"
#include "editor_session/exercise_page.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "fileio/byte_stream.h"
#include "platform/dialogs.h"
#include "platform/services.h"

#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using editortest::FailingStream;
using editortest::lessonBlock;

using editor_session::NewKeysCommands;
using editor_session::NewKeysEntry;
using Outcome = editor_session::NewKeysCommands::Outcome;
using platform::mrNo;
using platform::mrYes;

// Each test gets its own copy of the sample installation and its own environment, so the course
// file can be rewritten freely; askKeys is replaced by a scripted queue in place of a dialog.
class NewKeysCommandsTest : public ::testing::Test {
protected:
    // The order matters: the copy must exist before the session starts on it, and the commands
    // take the started session, so askKeys can only be hooked up after they are built.
    void SetUp() override
    {
        ASSERT_TRUE(install.ok);
        session = std::make_unique<editor_session::EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
        commands = std::make_unique<NewKeysCommands>(*session);
        // Records the entry as the dialog would open with it, before overwriting it with the next
        // queued answer; an empty queue returns false, which the commands treat as a cancel and
        // end with Outcome::Nothing.
        commands->askKeys = [this](NewKeysEntry& entry) {
            asked.push_back(entry);
            if (answers.empty())
                return false;
            const NewKeysEntry answer = answers.front();
            answers.erase(answers.begin());
            entry = answer;
            return true;
        };
    }
    // Paths read "course:lesson.exercise.drill", for example "english.cnt:1.3.2" is the second
    // drill of exercise 3 of lesson 1; an unknown path gives an invalid index.
    QModelIndex node(const QString& path) const { return editor_session::nodeForPath(session->tree(), path); }
    void select(const QString& path)
    {
        const QModelIndex n = node(path);
        ASSERT_TRUE(n.isValid()) << path.toStdString();
        session->select(n);
    }
    QString courseFile() const { return install.file(QStringLiteral("lessons/english.cnt")); }
    QByteArray courseBytes() const { return testsupport::readFile(courseFile()); }
    // Looked up again on each call, so after a save that reads the course back it returns the new
    // object, not the one held before.
    course_model::TContents* english() const { return editor_session::CourseTreeModel::courseOf(node("english.cnt")); }
    // Dereferences the exercise without a check, so the path must name an existing exercise.
    int keyLevel(const QString& path) const { return editor_session::CourseTreeModel::exerciseOf(node(path))->VKeyLevel; }
    // A fresh page each time, so the items follow the current selection and the current key lines.
    QStringList pageItems()
    {
        return editor_session::ExercisePage(*session).values().newKeys;
    }

    // Members are destroyed in reverse order, so the commands and the session go before the
    // environment and the installation they use.
    editortest::Installation install;
    editortest::Environment env;
    std::unique_ptr<editor_session::EditorSession> session;
    std::unique_ptr<NewKeysCommands> commands;
    std::vector<NewKeysEntry> answers;
    std::vector<NewKeysEntry> asked;
};

// The line "new keys=fj" stood before 1.2; adding "fj" to 1.1 moves it before 1.1, so it still
// occurs once, and the levels go from 0 and 1 to 1 and 1, with 1.2 inheriting the keys. The entry
// " fj " is stored trimmed as "fj".
TEST_F(NewKeysCommandsTest, AddingKeysToTheFirstExerciseMovesTheLineBeforeItAndTheNextInheritsIt)
{
    EXPECT_EQ(keyLevel("english.cnt:1.1"), 0);
    EXPECT_EQ(keyLevel("english.cnt:1.2"), 1);
    select("english.cnt:1.1");
    course_model::TContents* before = english();
    answers.push_back({0, QStringLiteral(" fj ")});
    EXPECT_EQ(commands->AddNewkeysClick(), Outcome::Saved);
    EXPECT_TRUE(env.dialogs.messages().isEmpty()) << env.dialogs.messages().join('|').toStdString();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "");
    EXPECT_EQ(asked[0].layoutIndex, 0);

    const QByteArray lesson1 = lessonBlock(courseBytes(), 1);
    EXPECT_EQ(lesson1.count("new keys=fj"), 1);
    EXPECT_TRUE(lesson1.contains(" new keys=fj\r\n begin exercise\r\n   type=Getting started\r\n"))
        << lesson1.toStdString();
    EXPECT_TRUE(lesson1.contains(" new keys=dk\r\n begin exercise\r\n   type=The keys D and K\r\n"));

    // The tree shows the course read back, which is the editor's last course.
    EXPECT_NE(english(), before);
    // The course read back after the save is appended to the session's list, so it is the last
    // element there.
    EXPECT_EQ(english(), session->ContList.back().get());
    EXPECT_FALSE(english()->EditorChanges);
    EXPECT_EQ(session->currentCourse, english());
    EXPECT_EQ(QModelIndex(session->selectedNode), node("english.cnt:1.1"));
    EXPECT_EQ(session->currentExercise, editor_session::CourseTreeModel::exerciseOf(node("english.cnt:1.1")));
    EXPECT_EQ(keyLevel("english.cnt:1.1"), 1);
    EXPECT_EQ(keyLevel("english.cnt:1.2"), 1);
    EXPECT_EQ(pageItems(), QStringList{"fj"});

    select("english.cnt:1.2");
    EXPECT_EQ(pageItems(), QStringList{"fj [Inherited]"});
    const std::vector<bool> inherited = editor_session::ExercisePage(*session).values().inherited;
    EXPECT_FALSE(editor_session::ExercisePage::itemEditable(editor_session::ExercisePage(*session).values(), 0));

    // The same keys in capitals, now inherited by exercise 1.2, are refused; the file is not touched.
    const QByteArray saved = courseBytes();
    const QDateTime modified = QFileInfo(courseFile()).lastModified();
    // A pause so that any rewrite of the file would show a later modification time than the one
    // just taken.
    QThread::msleep(20);
    answers.push_back({0, QStringLiteral("FJ")});
    // "FJ" differs from the inherited "fj" only in case and still counts as a duplicate.
    EXPECT_EQ(commands->AddNewkeysClick(), Outcome::Refused);
    EXPECT_EQ(env.dialogs.messages(), QStringList{editor_session::NewKeysTexts::duplicate()});
    EXPECT_EQ(courseBytes(), saved);
    EXPECT_EQ(QFileInfo(courseFile()).lastModified(), modified);
    EXPECT_FALSE(english()->EditorChanges);
}

// A cancel and an entry of only blanks both end with no message and no write; the layout index 2
// from the blank entry is still offered when the dialog opens for the third time.
TEST_F(NewKeysCommandsTest, CancelAndEmptyEntriesEndSilentlyAndTheLayoutChoiceIsKept)
{
    select("english.cnt:1.1");
    const QByteArray original = courseBytes();
    EXPECT_EQ(commands->AddNewkeysClick(), Outcome::Nothing);   // cancelled
    answers.push_back({2, QStringLiteral(" \t ")});
    EXPECT_EQ(commands->AddNewkeysClick(), Outcome::Nothing);
    EXPECT_EQ(commands->layoutIndex(), 2);
    EXPECT_EQ(commands->AddNewkeysClick(), Outcome::Nothing);
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[2].layoutIndex, 2);
    EXPECT_TRUE(env.dialogs.messages().isEmpty());
    EXPECT_EQ(courseBytes(), original);
    EXPECT_FALSE(english()->EditorChanges);
}

// Removing "dk" from 1.3 drops its line and lowers the levels after it by one: 1.3 goes from 2 to
// 1 and 2.1 from 3 to 2.
TEST_F(NewKeysCommandsTest, RemovingTheKeysOfTheLastExerciseDropsTheLineAndRenumbersTheLevels)
{
    EXPECT_EQ(keyLevel("english.cnt:1.3"), 2);
    EXPECT_EQ(keyLevel("english.cnt:2.1"), 3);
    select("english.cnt:1.3");
    EXPECT_EQ(pageItems(), (QStringList{"fj [Inherited]", "dk"}));

    // Nothing selected
    EXPECT_EQ(commands->RemoveNewkeysClick(QString()), Outcome::Refused);
    EXPECT_EQ(env.dialogs.messages(), QStringList{editor_session::NewKeysTexts::selectRowFirst()});
    env.dialogs.clear();
    // No
    env.dialogs.pushAnswer(mrNo);
    EXPECT_EQ(commands->RemoveNewkeysClick(QStringLiteral("dk")), Outcome::Nothing);
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_EQ(env.dialogs.shown()[0].caption, "Delete keys: dk");
    EXPECT_EQ(env.dialogs.shown()[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(env.dialogs.shown()[0].buttons, platform::MsgButtons::YesNo);
    EXPECT_TRUE(lessonBlock(courseBytes(), 1).contains("new keys=dk"));

    env.dialogs.pushAnswer(mrYes);
    EXPECT_EQ(commands->RemoveNewkeysClick(QStringLiteral("dk")), Outcome::Saved);
    const QByteArray lesson1 = lessonBlock(courseBytes(), 1);
    EXPECT_FALSE(lesson1.contains("new keys=dk"));
    EXPECT_EQ(lesson1.count("new keys=fj"), 1);
    EXPECT_EQ(keyLevel("english.cnt:1.3"), 1);
    EXPECT_EQ(keyLevel("english.cnt:2.1"), 2);
    EXPECT_EQ(pageItems(), QStringList{"fj [Inherited]"});
}

// The extra "f" line is added both to the exercise's list and to the lesson's data list so that
// the two stay in step; looking up the item "fj" by prefix would hit "f" first.
TEST_F(NewKeysCommandsTest, EditAndRemoveActOnTheLineWithEqualKeysNotOnAShorterOne)
{
    select("english.cnt:1.3");
    // Exercise 1.3 gets a line "f" before its "fj": the item "fj" must still find "fj".
    session->currentExercise->KeyLevelList.prepend(QStringLiteral("new keys=f"));
    session->currentLesson->KeyLevelDataList.prepend(QStringLiteral("new keys=f"));
    answers.push_back({0, QStringLiteral("fjg")});
    EXPECT_EQ(commands->EditNewkeysClick(QStringLiteral("fj [Inherited]")), Outcome::Saved);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "fj");
    const QByteArray lesson1 = lessonBlock(courseBytes(), 1);
    EXPECT_FALSE(lesson1.contains("new keys=fj\r\n")) << lesson1.toStdString();
    EXPECT_EQ(lesson1.count("new keys=f\r\n"), 1);
    EXPECT_EQ(lesson1.count("new keys=fjg\r\n"), 1);
}

// The appended line names a layout, so the page marks it "[qwerty layout only]" and the dialog
// opens at layout 1; an answer equal to the line is refused as a duplicate and nothing is written.
TEST_F(NewKeysCommandsTest, EditingALayoutOnlyLineOpensWithItsLayoutAndUnchangedIsADuplicate)
{
    select("english.cnt:1.2");
    session->currentExercise->KeyLevelList << QStringLiteral("new keys_qwerty=asdf");
    session->currentLesson->KeyLevelDataList << QStringLiteral("new keys_qwerty=asdf");
    ASSERT_EQ(pageItems().value(1), "asdf [qwerty layout only]");
    const QByteArray original = courseBytes();
    answers.push_back({1, QStringLiteral("asdf")});
    EXPECT_EQ(commands->EditNewkeysClick(QStringLiteral("asdf [qwerty layout only]")), Outcome::Refused);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].layoutIndex, 1);
    EXPECT_EQ(asked[0].text, "asdf");
    EXPECT_EQ(env.dialogs.messages(), QStringList{editor_session::NewKeysTexts::duplicate()});
    EXPECT_EQ(courseBytes(), original);
}

// Every write of the course goes to a stream that fails, so the save fails while the in-memory
// change stays: the course keeps its object, its change flags and the '*' in the caption.
TEST_F(NewKeysCommandsTest, AFailedSaveKeepsTheCourseTheTreeAndTheChangesInMemory)
{
    select("english.cnt:1.1");
    course_model::TContents* course = english();
    course->saveStreamWrapper = [](std::unique_ptr<fileio::ByteStream>) { return std::make_unique<FailingStream>(); };
    const QByteArray original = courseBytes();
    answers.push_back({0, QStringLiteral("fj")});
    EXPECT_EQ(commands->AddNewkeysClick(), Outcome::SaveFailed);
    ASSERT_EQ(env.dialogs.messages().size(), 1);
    EXPECT_TRUE(env.dialogs.messages()[0].contains("could not be written")) << env.dialogs.messages()[0].toStdString();
    EXPECT_EQ(courseBytes(), original);
    EXPECT_EQ(english(), course);
    EXPECT_TRUE(course->EditorChanges);
    EXPECT_TRUE(session->G_CRSChanged);
    EXPECT_EQ(session->currentCourse, course);
    EXPECT_EQ(session->currentExercise->KeyLevelList, QStringList{"new keys=fj"});
    EXPECT_EQ(pageItems(), QStringList{"fj"});
    EXPECT_TRUE(session->select(node("english.cnt:1.1")).windowCaption.endsWith(u'*'));

    // The next commands work on the same objects and fail the same way.
    env.dialogs.clear();
    env.dialogs.pushAnswer(mrYes);
    // Removal acts on the same objects: the key line leaves the exercise in memory, but the file
    // still holds the original bytes.
    EXPECT_EQ(commands->RemoveNewkeysClick(QStringLiteral("fj")), Outcome::SaveFailed);
    EXPECT_TRUE(session->currentExercise->KeyLevelList.isEmpty());
    EXPECT_EQ(courseBytes(), original);
}

// The fresh copy lacks one drill of 1.3, so its shape no longer matches the tree; the call returns
// false, shows the moved message, rebuilds the course's nodes from the fresh objects and finds the
// selection again by its row numbers.
TEST_F(NewKeysCommandsTest, ACourseOfAnotherShapeRebuildsItsNodesAfterTheError)
{
    select("english.cnt:1.3.2");
    int status = 0;
    std::unique_ptr<course_model::TContents> fresh =
        testsupport::readAsCurrentCourse(env.ws, courseFile(), status);
    ASSERT_EQ(status, 0);
    fresh->Chapters[0]->Exercises[2]->EventLoaders.pop_back();   // 1.3 has two drills now
    course_model::TContents* old = english();
    EXPECT_FALSE(commands->UpdateContentsPointers(*fresh, node("english.cnt")));
    EXPECT_EQ(env.dialogs.messages(), QStringList{editor_session::NewKeysTexts::lessonsOrDrillsMoved()});
    EXPECT_EQ(english(), fresh.get());
    EXPECT_EQ(session->tree().rowCount(node("english.cnt:1.3")), 2);
    // The selection was found again by its rows, in the new objects.
    EXPECT_EQ(QModelIndex(session->selectedNode), node("english.cnt:1.3.2"));
    EXPECT_EQ(session->currentDrill, fresh->Chapters[0]->Exercises[2]->EventLoaders[1].get());
    EXPECT_EQ(session->currentExercise->Parent, fresh->Chapters[0].get());
    // The old course can go now (the session's list still owns it).
    for (auto& c : session->ContList)
        if (c.get() == old)
            c = std::move(fresh);
    EXPECT_TRUE(session->select(node("english.cnt:1.3.1")).applicationTitle.contains("English"));
}

} // namespace

namespace {

// Removing "fj" from 1.2 does not drop it, since 1.3 still needs it: the line moves before 1.3,
// next to "dk", so 1.2 falls to level 0 while 1.3 stays at 2.
TEST_F(NewKeysCommandsTest, RemovingKeysFromAnExerciseThatIsNotTheLastIntroducesThemOneExerciseLater)
{
    select("english.cnt:1.2");
    env.dialogs.pushAnswer(mrYes);
    EXPECT_EQ(commands->RemoveNewkeysClick(QStringLiteral("fj")), Outcome::Saved);
    const QByteArray lesson1 = lessonBlock(courseBytes(), 1);
    EXPECT_TRUE(lesson1.contains(" new keys=fj\r\n new keys=dk\r\n begin exercise\r\n   type=The keys D and K\r\n"))
        << lesson1.toStdString();
    EXPECT_EQ(keyLevel("english.cnt:1.2"), 0);
    EXPECT_EQ(keyLevel("english.cnt:1.3"), 2);
    EXPECT_TRUE(pageItems().isEmpty());
}

} // namespace
