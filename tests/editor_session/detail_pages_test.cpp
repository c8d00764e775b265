// The course, lesson and exercise pages without widgets: what they show for
// the sample courses and what an author's edit changes. Expected values are
// read off data/install/lessons by hand.
#include "editor_session/course_page.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/editor_session.h"
#include "editor_session/exercise_page.h"
#include "editor_session/lesson_page.h"
#include "editor_session/new_key_lines.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"

#include <gtest/gtest.h>

namespace {

using editor_session::CoursePage;
using editor_session::EditorSession;
using editor_session::ExercisePage;
using editor_session::LessonPage;
using editortest::Environment;
using editortest::Installation;

// Fixture that starts an editor session on a copy of the sample installation. Each test picks a
// node of the session's course tree and drives one page object against it, then checks the values
// the page shows and what was written into the course model.
class DetailPages : public ::testing::Test {
protected:
    // The empty custom layout file is written before the session is built and started, so it is
    // there when the session starts; the test that looks for "Dvorak (Custom)" in the keyboard
    // list depends on this order. A failed start prints the dialog messages the environment
    // collected.
    void SetUp() override
    {
        // If the installation copy failed, the test stops here, before any file is written into
        // it.
        ASSERT_TRUE(install.ok);
        // A custom layout of the workstation, listed with " (Custom)".
        QFile custom(install.file(QStringLiteral("keyboards/dvorak.mykbd")));
        // Only the file's existence matters, so it is closed again empty.
        ASSERT_TRUE(custom.open(QIODevice::WriteOnly));
        custom.close();
        session = std::make_unique<EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
    }

    // Looks a course up by its file name through the same path syntax that
    // NodePathsNameCourseLessonExerciseAndDrill checks. An unknown name gives an invalid index.
    QModelIndex course(const QString& fileName) { return editor_session::nodeForPath(session->tree(), fileName); }
    // Rows are zero-based here. Node paths number from 1, so child(english, 0) is "english.cnt:1".
    QModelIndex child(const QModelIndex& node, int row) const { return session->tree().index(row, 0, node); }
    // Selecting a node at any depth makes its course the session's current course. The returned
    // reference lets a test read or set stored course fields directly, without going through a
    // page.
    course_model::TContents& select(const QModelIndex& node)
    {
        session->select(node);
        return *session->currentCourse;
    }

    // Members are destroyed in reverse order, so the session goes before the environment and
    // installation it was built from.
    Installation install;
    Environment env;
    std::unique_ptr<EditorSession> session;
};

// Each field of CoursePageValues for the English sample, compared with values read from its course
// file. Only reading the page must leave EditorChanges unset.
TEST_F(DetailPages, EnglishCoursePageShowsTheStoredValues)
{
    const course_model::TContents& english = select(course(QStringLiteral("english.cnt")));
    const editor_session::CoursePageValues v = CoursePage(*session).values();
    EXPECT_EQ(v.name, QStringLiteral("Touch Typing in English"));
    // This guards the index into keyboards on the next line, so a layout missing from the list
    // fails here instead of indexing with -1.
    ASSERT_GE(v.keyboardIndex, 0);
    EXPECT_EQ(v.keyboards[v.keyboardIndex], QStringLiteral("US English (QWERTY)"));
    EXPECT_TRUE(v.alternateEnabled);
    EXPECT_FALSE(v.alternateChecked);
    // "defaultduration=2" counts the choices "20,30,45" from 1.
    EXPECT_EQ(v.courseTimes, (QStringList{"20", "30", "45"}));
    // The stored value 2 becomes zero-based index 1, the "30" entry.
    EXPECT_EQ(v.courseTimeIndex, 1);
    EXPECT_EQ(v.newKeysLoop, 3);
    EXPECT_EQ(v.wordLoop, 2);
    EXPECT_EQ(v.wordMaxLoop, 4);
    EXPECT_EQ(v.lessonCount, QStringLiteral("  Amount of Lessons: 14"));
    // The prefix check runs first so that a wrong label is printed in full.
    EXPECT_TRUE(v.totalDuration.startsWith(QStringLiteral("  Total Duration: "))) << v.totalDuration.toStdString();
    // `course dump` reports a total time of 188 minutes.
    EXPECT_EQ(v.totalDuration, QStringLiteral("  Total Duration: 3 h 8 min (Static)"));
    EXPECT_EQ(v.fileName, QStringLiteral("  Course file name: english.cnt"));
    EXPECT_EQ(v.reviewDatabase, QStringLiteral("  Review Database: english"));
    EXPECT_FALSE(english.EditorChanges);
}

// A keypad course uses the Numpad layout, which disables the alternate-keyboards box. Its
// durations are dynamic, so the time list comes from CoursePage::dynamicTimes() and not from the
// course file.
TEST_F(DetailPages, KeypadCourseShowsNumpadAndDynamicDurations)
{
    const course_model::TContents& keypad = select(course(QStringLiteral("keypad.cnt")));
    const editor_session::CoursePageValues v = CoursePage(*session).values();
    ASSERT_GE(v.keyboardIndex, 0);
    EXPECT_EQ(v.keyboards[v.keyboardIndex], QStringLiteral("Numpad"));
    EXPECT_FALSE(v.alternateEnabled);
    // `course dump` reports a total time of 105 minutes.
    EXPECT_EQ(v.totalDuration, QStringLiteral("  Total Duration: 1 h 45 min (Dynamic)"));
    // "default time=35" is the third dynamic choice.
    EXPECT_EQ(v.courseTimes, CoursePage::dynamicTimes());
    EXPECT_EQ(v.courseTimeIndex, 2);
    EXPECT_FALSE(keypad.EditorChanges);
}

// For a static course, CourseTimeChange stores the chosen zero-based index plus one in
// staticDefaultduration, and values() maps that value back to the same index.
TEST_F(DetailPages, ChoosingACourseTimeStoresItsOneBasedIndex)
{
    course_model::TContents& english = select(course(QStringLiteral("english.cnt")));
    CoursePage page(*session);
    struct Case {
        int chosen;
        int stored;
    };
    // For example, choosing 2 stores 3, and values() then reports index 2 again.
    for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}}) {
        page.CourseTimeChange(c.chosen);
        EXPECT_EQ(english.staticDefaultduration, c.stored) << c.chosen;
        EXPECT_EQ(page.values().courseTimeIndex, c.chosen);
    }
    // One change through the page marks both the course's EditorChanges and the session-wide
    // G_CRSChanged.
    EXPECT_TRUE(english.EditorChanges);
    EXPECT_TRUE(session->G_CRSChanged);
    // A choice past the list changes nothing.
    page.CourseTimeChange(3);
    // Still 3 from the last case (chosen 2), because the refused choice wrote nothing.
    EXPECT_EQ(english.staticDefaultduration, 3);

    // The same page object is reused after a different course is selected. Its calls then act on
    // the newly current course.
    course_model::TContents& keypad = select(course(QStringLiteral("keypad.cnt")));
    struct Dynamic {
        int chosen;
        int minutes;
    };
    // For a dynamic course the stored value is the minutes themselves, taken from dynamicTimes: 0,
    // 25, 45 and 60 at indexes 0, 1, 3 and 4. Index 2 is the 35 of the previous test.
    for (const Dynamic& c : {Dynamic{0, 0}, Dynamic{1, 25}, Dynamic{3, 45}, Dynamic{4, 60}}) {
        page.CourseTimeChange(c.chosen);
        EXPECT_EQ(keypad.DefaultDuration, c.minutes) << c.chosen;
    }
}

// A layout file that is not in the list gives index -1 and disables the alternate box. The stored
// alternateKeyboards flag still stays true, and nothing is marked changed: only a choice made by
// the author writes back.
TEST_F(DetailPages, AnUnlistedLayoutOnlyDisablesTheBoxUntilTheAuthorChooses)
{
    course_model::TContents& english = select(course(QStringLiteral("english.cnt")));
    // These assignments go straight to the model, not through the page, so EditorChanges stays
    // false.
    english.vKeyboardLayout = QStringLiteral("dvorak_left.kbd");
    english.alternateKeyboards = true;
    CoursePage page(*session);
    const editor_session::CoursePageValues v = page.values();
    EXPECT_EQ(v.keyboardIndex, -1);
    EXPECT_FALSE(v.alternateEnabled);
    EXPECT_FALSE(v.alternateChecked);
    EXPECT_TRUE(english.alternateKeyboards);
    EXPECT_FALSE(english.EditorChanges);
    EXPECT_FALSE(session->G_CRSChanged);
}

// Each combo item stores a layout file name or a keyword. ContentsKeyboardComboChange returns
// whether the alternate box is enabled, and the stored alternateKeyboards flag follows that return
// value.
TEST_F(DetailPages, ChoosingALayoutStoresItsFileName)
{
    course_model::TContents& english = select(course(QStringLiteral("english.cnt")));
    CoursePage page(*session);
    // The item list is captured once; each case looks its item up by text, so the cases do not
    // depend on the list order.
    const QStringList items = page.values().keyboards;
    struct Case {
        QString item;
        QString stored;
        bool alternateEnabled;
    };
    // The custom layout keeps its .mykbd extension, "All keyboards" stores "all" and the
    // manager-choice item stores "policy". Only the single-language layouts leave the alternate
    // box enabled.
    const Case cases[] = {
        {"German (QWERTZ)", "german.kbd", true},
        {"Dvorak (Custom)", "dvorak.mykbd", true},
        {"All keyboards", "all", false},
        {"Numpad", "numpad.kbd", false},
        {"Korvala Nexlan: Manager choice", "policy", false},
        {"US English (QWERTY)", "qwerty.kbd", true},
    };
    for (const Case& c : cases) {
        // Reset before every case so that each case shows for itself whether its choice clears the
        // flag.
        english.alternateKeyboards = true;
        // indexOf gives -1 for a missing item, which the next assertion catches before the index
        // is used.
        const int index = int(items.indexOf(c.item));
        ASSERT_GE(index, 0) << c.item.toStdString();
        EXPECT_EQ(page.ContentsKeyboardComboChange(index), c.alternateEnabled) << c.item.toStdString();
        EXPECT_EQ(english.vKeyboardLayout, c.stored) << c.item.toStdString();
        EXPECT_EQ(english.alternateKeyboards, c.alternateEnabled) << c.item.toStdString();
        // What was stored shows the same item again.
        EXPECT_EQ(page.values().keyboardIndex, index) << c.item.toStdString();
    }
    EXPECT_TRUE(english.EditorChanges);
}

// Name and description are stored as given. The three loop texts are read as integers: "x" becomes
// 0, and " 7 " with its surrounding spaces becomes 7.
TEST_F(DetailPages, CourseFieldsWriteBack)
{
    course_model::TContents& keypad = select(course(QStringLiteral("keypad.cnt")));
    CoursePage page(*session);
    page.CourseShortNameChange(QStringLiteral("Keypad drills"));
    page.CourseDescriptionChange(QStringLiteral("Numbers"));
    // The arguments are the new-keys loop, the word loop and the word maximum loop, in that order,
    // as the checks below show.
    page.ContentsNewKeysLoopChange(QStringLiteral("4"), QStringLiteral("x"), QStringLiteral(" 7 "));
    EXPECT_EQ(keypad.Name, QStringLiteral("Keypad drills"));
    EXPECT_EQ(keypad.Description, QStringLiteral("Numbers"));
    EXPECT_EQ(keypad.newkeysloops, 4);
    EXPECT_EQ(keypad.wordloop, 0);
    EXPECT_EQ(keypad.wordmaxloop, 7);
    EXPECT_TRUE(keypad.EditorChanges);
    // The course's tree node shows the new name, so its display text follows Name.
    EXPECT_TRUE(session->tree().indexOf(&keypad).data().toString().contains(QStringLiteral("Keypad drills")));
}

// Lesson 1 of the English course lists its two new-keys entries. Its duration box is disabled,
// because the course is static. The first keypad lesson is dynamic, so the box is enabled and the
// label names the course's default of 35 minutes.
TEST_F(DetailPages, LessonPageListsNewKeysAndRefusesNonIntegers)
{
    const QModelIndex english = course(QStringLiteral("english.cnt"));
    select(child(english, 0));
    LessonPage page(*session);
    editor_session::LessonPageValues v = page.values();
    EXPECT_EQ(v.newKeys, (QStringList{"fj", "dk"}));
    EXPECT_EQ(v.name, QStringLiteral("Home row: F, J, D and K"));
    EXPECT_FALSE(v.durationEnabled);
    EXPECT_EQ(v.durationLabel, QStringLiteral("minutes"));
    EXPECT_EQ(v.exerciseCount, QStringLiteral("Amount of Exercises: 3"));

    const QModelIndex keypadLesson = child(course(QStringLiteral("keypad.cnt")), 0);
    course_model::TContents& keypad = select(keypadLesson);
    // The same page object now reads the keypad lesson that was just selected.
    v = page.values();
    EXPECT_TRUE(v.durationEnabled);
    EXPECT_EQ(v.durationLabel, QStringLiteral("minutes of 35 min."));
    const QString before = v.duration;
    // Cleared so that the count of one below belongs to the refusal alone.
    env.dialogs.clear();
    // A non-integer is refused: the method returns false, shows one dialog, keeps the shown
    // duration and leaves the course unmarked.
    EXPECT_FALSE(page.LessonDurationChange(QStringLiteral("12a")));
    EXPECT_EQ(page.values().duration, before);
    EXPECT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_FALSE(keypad.EditorChanges);
    EXPECT_TRUE(page.LessonDurationChange(QStringLiteral("12")));
    EXPECT_EQ(page.values().duration, QStringLiteral("12"));
    EXPECT_TRUE(keypad.EditorChanges);
}

// With KeyLevelDataList emptied, the lesson page shows two fixed explanatory lines instead of key
// entries.
TEST_F(DetailPages, ALessonWithoutNewKeysShowsTheTwoFixedLines)
{
    select(child(course(QStringLiteral("english.cnt")), 0));
    // Cleared directly on the model, so EditorChanges is not involved.
    session->currentLesson->KeyLevelDataList.clear();
    EXPECT_EQ(LessonPage(*session).values().newKeys,
              (QStringList{"This lesson does have any introduced keys yet.",
                           "Please add an exercise in order to define the keys."}));
}

// newKeyItems keeps lines whose key is "new keys" in any letter case. A suffixed key is kept only
// when its suffix matches the given base in any letter case ("_QWERTY" against "qwerty"), and its
// entry is then tagged as layout-only. Other suffixes and other keys are dropped. An empty base
// keeps only the plain lines.
TEST(NewKeyItems, ShowsPlainAndOwnBaseLinesOnly)
{
    const QStringList lines{"new keys=fj", "new keys_QWERTY=ö", "new keys_azerty=q", "New Keys=dk", "picture=x"};
    EXPECT_EQ(editor_session::newKeyItems(lines, QStringLiteral("qwerty")),
              (QStringList{"fj", "ö [qwerty layout only]", "dk"}));
    EXPECT_EQ(editor_session::newKeyItems(lines, QString()), (QStringList{"fj", "dk"}));
}

// In exercise 3 of lesson 1, keys introduced by an earlier exercise are tagged "[Inherited]" and
// cannot be edited, while the exercise's own entry can.
TEST_F(DetailPages, ExercisePageMarksInheritedKeys)
{
    const QModelIndex lesson = child(course(QStringLiteral("english.cnt")), 0);
    select(child(lesson, 2));
    ExercisePage page(*session);
    const editor_session::ExercisePageValues v = page.values();
    EXPECT_EQ(v.newKeys, (QStringList{"fj [Inherited]", "dk"}));
    EXPECT_FALSE(ExercisePage::itemEditable(v, 0));
    EXPECT_TRUE(ExercisePage::itemEditable(v, 1));
    // Index 2 lies past the two entries, so it is not editable either.
    EXPECT_FALSE(ExercisePage::itemEditable(v, 2));
    EXPECT_EQ(v.name, QStringLiteral("The keys D and K"));
    EXPECT_EQ(v.notes, QStringLiteral("Middle fingers"));
    EXPECT_EQ(v.drillCount, QStringLiteral("Amount of drills in this exercise: 3"));
    EXPECT_FALSE(v.durationEnabled);

    // The first exercise of the lesson introduces nothing, the second "fj" alone.
    select(child(lesson, 0));
    // The page object follows each new selection: exercise 1 introduces no keys.
    EXPECT_TRUE(page.values().newKeys.isEmpty());
    select(child(lesson, 1));
    EXPECT_EQ(page.values().newKeys, (QStringList{"fj"}));
}

// The activity label compares nonactiveevents with the exercise's three drills. The value is set
// directly on the model before each read.
TEST_F(DetailPages, ExerciseActivityLabelCountsInactiveDrills)
{
    const QModelIndex exercise = child(child(course(QStringLiteral("english.cnt")), 0), 2);
    select(exercise);
    course_model::TExercise& ex = *session->currentExercise;
    ExercisePage page(*session);
    ex.nonactiveevents = 0;
    EXPECT_TRUE(page.values().activity.startsWith(QStringLiteral("All drills are supported by the current ")));
    ex.nonactiveevents = 1;
    const QString label = page.values().activity;
    // "1 of 3" comes from nonactiveevents = 1 and the exercise's drill count.
    EXPECT_TRUE(label.startsWith(QStringLiteral("Note: 1 of 3 drills are not active for current "))) << label.toStdString();
    EXPECT_TRUE(label.endsWith(QStringLiteral(" layout")));
}

// The whole text is stored unchanged in Notes and marks the course changed.
TEST_F(DetailPages, ExerciseNotesTakeTheWholeText)
{
    select(child(child(course(QStringLiteral("english.cnt")), 0), 1));
    ExercisePage page(*session);
    page.ExerciseNotesChange(QStringLiteral("Index fingers!"));
    EXPECT_EQ(session->currentExercise->Notes, QStringLiteral("Index fingers!"));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
}

// A non-integer exercise duration is refused and leaves the course unmarked. An integer is taken,
// and because the lesson has four exercises to balance against, no dialog appears.
TEST_F(DetailPages, ExerciseDurationRescalesTheLessonOrWarns)
{
    // Keypad lesson 2 has four exercises.
    const QModelIndex keypad = course(QStringLiteral("keypad.cnt"));
    const QModelIndex lesson = child(keypad, 1);
    select(child(lesson, 0));
    ExercisePage page(*session);
    env.dialogs.clear();
    EXPECT_FALSE(page.ExerciseDurationChange(QStringLiteral("five")));
    EXPECT_FALSE(session->currentCourse->EditorChanges);
    EXPECT_TRUE(page.ExerciseDurationChange(QStringLiteral("5")));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
    EXPECT_TRUE(env.dialogs.shown().isEmpty()) << env.dialogs.messages().join('\n').toStdString();

    // A lesson with one exercise keeps the value and says why it cannot balance.
    select(child(lesson, 0));
    course_model::TChapter& chapter = *session->currentLesson;
    // Exercises are removed through the tree model, from row 1 on, until only the first one is
    // left.
    while (chapter.Exercises.size() > 1)
        session->tree().takeExercise(chapter, 1);
    // Selected again after the removals, so the session's current exercise is the one that
    // remains.
    select(child(lesson, 0));
    // The value is still accepted (true), but exactly one dialog explains that the lesson needs
    // more exercises.
    EXPECT_TRUE(page.ExerciseDurationChange(QStringLiteral("6")));
    ASSERT_EQ(env.dialogs.shown().size(), 1);
    EXPECT_TRUE(env.dialogs.shown().first().text.startsWith(QStringLiteral("Please add more exercises")));
}

} // namespace

namespace {

// A path is a course file name, matched in any letter case, optionally followed by a colon and
// one-based lesson.exercise.drill numbers separated by dots. Number 0, a number past the end (the
// course has 14 lessons), a non-number, a fourth level, an empty part after the colon and an
// unknown course each give an invalid index.
TEST_F(DetailPages, NodePathsNameCourseLessonExerciseAndDrill)
{
    const QModelIndex english = course(QStringLiteral("english.cnt"));
    // Rows 0, 1 and 1 stand for the path "english.cnt:1.2.2".
    const QModelIndex drill = child(child(child(english, 0), 1), 1);
    struct Case {
        const char* path;
        QModelIndex expected;
    };
    const Case cases[] = {
        {"english.cnt", english},
        {"ENGLISH.CNT:1", child(english, 0)},
        {"english.cnt:1.3", child(child(english, 0), 2)},
        {"english.cnt:1.2.2", drill},
        {"english.cnt:0", {}},
        {"english.cnt:15", {}},
        {"english.cnt:1.x", {}},
        {"english.cnt:1.2.2.1", {}},
        {"english.cnt:", {}},
        {"missing.cnt", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor_session::nodeForPath(session->tree(), QString::fromLatin1(c.path)), c.expected) << c.path;
}

} // namespace
