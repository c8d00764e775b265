// The exercise list of the lesson pages: its rows, its sizes, the selected
// row and the clicks. Expected values follow from the list's rules by hand.
#include "drill_engine/exercise_list.h"

#include "course_model/chapter.h"
#include "course_model/contents.h"

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

using drill_engine::TExerciseList;

namespace {

// A lesson numbered 4 with exercises of these minutes (negative: dynamic).
struct Lesson {
    // The course carries the dynamic-duration margin, which the chapter reaches through Parent.
    course_model::TContents course;
    course_model::TChapter chapter;
    explicit Lesson(const QList<int>& minutes, int margin = 5)
    {
        course.DynamicDurationMargin = margin;
        chapter.Parent = &course;
        chapter.ChapterNumber = 4;
        for (int m : minutes) {
            auto ex = std::make_unique<course_model::TExercise>();
            // VID counts from 1 in insertion order. A negative minute count becomes a positive
            // duration with DynamicDuration set.
            ex->VID = int(chapter.Exercises.size()) + 1;
            ex->ExerciseType = QStringLiteral("Ex %1").arg(ex->VID);
            ex->VDuration = m < 0 ? -m : m;
            ex->DynamicDuration = m < 0;
            chapter.Exercises.push_back(std::move(ex));
        }
    }
};

// Press and double-click events hold the left button; a release carries no buttons.
void mouse(QWidget& w, QEvent::Type type, int y)
{
    QMouseEvent e(type, QPointF(10, y), w.mapToGlobal(QPointF(10, y)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
}

} // namespace

TEST(ExerciseList, DurationTexts)
{
    // A dynamic duration adds the margin as an upper bound (10 with a margin of 5 gives "10 -
    // 15"), and a duration of zero or less gives no text.
    EXPECT_EQ(TExerciseList::durationText(10, true, 5), "10 - 15 min.");
    EXPECT_EQ(TExerciseList::durationText(10, false, 5), "10 min.");
    EXPECT_EQ(TExerciseList::durationText(0, true, 5), "");
    EXPECT_EQ(TExerciseList::durationText(-2, false, 5), "");
}

TEST(ExerciseList, RowsFromTheLesson)
{
    Lesson lesson({10, -10, 0});
    TExerciseList list;
    list.SetRowHeight(36);
    list.SetChapter(&lesson.chapter);
    // Row ids combine the chapter number with each exercise's VID.
    EXPECT_EQ(list.rowIds(), (QStringList{"4.1", "4.2", "4.3"}));
    EXPECT_EQ(list.rowNames(), (QStringList{"Ex 1", "Ex 2", "Ex 3"}));
    EXPECT_EQ(list.rowDurations(), (QStringList{"10 min.", "10 - 15 min.", ""}));
    EXPECT_EQ(list.VisibleRows(), 3);
    // Height is the number of visible rows times the row height.
    EXPECT_EQ(list.height(), 3 * 36);
}

TEST(ExerciseList, SizesFollowTheirRules)
{
    Lesson lesson(QList<int>(15, 1));
    TExerciseList list;
    // The default cap is 10 rows.
    EXPECT_EQ(list.MaxRows(), 10);
    list.SetRowHeight(36);
    list.SetChapter(&lesson.chapter);
    EXPECT_EQ(list.VisibleRows(), 10);   // capped by MaxRows
    list.SetMaxRows(12);
    EXPECT_EQ(list.VisibleRows(), 12);
    EXPECT_EQ(list.height(), 12 * 36);
    // Heights of zero or less are refused and leave 36 in place.
    list.SetRowHeight(0);   // refused
    list.SetRowHeight(-3);
    EXPECT_EQ(list.RowHeight(), 36);
    list.SetMaxRows(-1);    // refused
    EXPECT_EQ(list.MaxRows(), 12);
    // Zero is accepted as a maximum and collapses the list to no visible rows.
    list.SetMaxRows(0);
    EXPECT_EQ(list.VisibleRows(), 0);
    EXPECT_EQ(list.height(), 0);
}

TEST(ExerciseList, ActiveExerciseIsCappedByTheExercisesAndScrolledIntoView)
{
    struct Case {
        int set;
        int active;
        int firstShown;
    };
    // 15 exercises, 12 rows shown; row 5 active before.
    const Case cases[] = {{13, 13, 2}, {15, 15, 4}, {20, 15, 4}, {0, 1, 1}, {-5, 1, 1}, {12, 12, 1}, {3, 3, 1}};
    for (const Case& c : cases) {
        Lesson lesson(QList<int>(15, 1));
        TExerciseList list;
        list.SetMaxRows(12);
        list.SetChapter(&lesson.chapter);
        list.SetActiveExercise(5);
        list.SetActiveExercise(c.set);
        EXPECT_EQ(list.ActiveExercise(), c.active) << c.set;
        EXPECT_EQ(list.firstShownRow(), c.firstShown) << c.set;
    }
}

TEST(ExerciseList, CompletedOnlyForRowsThatExist)
{
    Lesson lesson({1, 1, 1});
    TExerciseList list;
    list.SetChapter(&lesson.chapter);
    // Row numbers start at 1, so 0 and 4 are outside the three rows and are ignored.
    list.SetCompleted(2, true);
    list.SetCompleted(0, true);
    list.SetCompleted(4, true);
    EXPECT_FALSE(list.Completed(1));
    EXPECT_TRUE(list.Completed(2));
    EXPECT_FALSE(list.Completed(0));
    EXPECT_FALSE(list.Completed(4));
    list.SetCompleted(2, false);
    EXPECT_FALSE(list.Completed(2));
}

TEST(ExerciseList, APressSelectsTheRowAndTheClickFollowsOnce)
{
    Lesson lesson({1, 1, 1});
    TExerciseList list;
    list.resize(350, 10);
    list.SetRowHeight(30);
    list.SetChapter(&lesson.chapter);
    list.SetActiveExercise(1);
    int clicks = 0, doubleClicks = 0;
    list.OnClick = [&] { ++clicks; };
    list.OnDblClick = [&] { ++doubleClicks; };
    // A press at y 65 with 30-pixel rows selects row 65 div 30 + 1 = 3.
    mouse(list, QEvent::MouseButtonPress, 65);   // row 65 div 30 + 1 = 3
    EXPECT_EQ(list.ActiveExercise(), 3);
    mouse(list, QEvent::MouseButtonRelease, 65);
    // The second half of a double click reaches a page that has closed already.
    mouse(list, QEvent::MouseButtonDblClick, 65);
    mouse(list, QEvent::MouseButtonRelease, 65);
    // The press and release give one click, and the double click that follows reaches neither
    // handler.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 0);
}
