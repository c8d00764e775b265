// The lesson pages in a book window, run through the book's lesson run: the
// lesson page of the sample English course, its keys and lesson buttons, a
// long lesson, and the lesson-done page.
#include "book_fixture.h"
#include "support/current_learner.h"
#include "drill_engine/page_overlaps.h"
#include "typing_data/gui/layout_check.h"

#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "drill_engine/book_lesson_run.h"
#include "drill_engine/contents_view.h"
#include "drill_engine/drill_factory.h"
#include "drill_engine/lesson_done_view.h"
#include "drill_engine/look.h"
#include "drill_engine/remote_session.h"
#include "settings/kv_settings.h"
#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/result_item.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace drill_engine;
using booktest::press;

// Fixture for every test below. It loads the English interface texts, creates a new user in the
// isolated root and reads the sample English course as the current course. lessonPage then shows
// one lesson page of that course through a fresh BookLessonRun. The tests change the course's
// bookmark and the user's results, and the pages shown afterwards read them.
class LessonPagesTest : public ::testing::Test {
protected:
    LessonPagesTest()
    {
        fx.isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        // Load reports success with 0.
        EXPECT_EQ(fx.isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        QString error;
        fx.isolation.ws.learner.user = typing_data::TUser::createNewUser(
            fx.isolation.ws.userContext(typing_data::UserFolders::inFolder(fx.isolation.root.path())), QStringLiteral("Ann"),
            &error);
        // Borrowed from the workspace learner, which owns the user; it stays valid only as long as
        // fx.
        user = fx.isolation.ws.learner.user.get();
        EXPECT_TRUE(user) << error.toStdString();
        int status = -1;
        // The status out-parameter must come back 0 for a readable course.
        course = testsupport::readAsCurrentCourse(fx.isolation.ws, QStringLiteral(KORVALA_SOURCE_DIR "/data/install/lessons/english.cnt"), status, -1);
        EXPECT_EQ(status, 0);
        // Copies the course's Name into its bookmark, which every run below receives along with
        // the lesson.
        course->vBookMark.CourseName = course->Name;
        // Gives the book button a known caption, so LessonPageOfTheFirstLesson can see the lesson
        // page show "Start" on it and the run put "Next" back.
        fx.book->NextBtn->setText(QStringLiteral("Next"));
    }

    // Writes the given lines to policy.dyn in the isolated root and replaces the workspace's
    // policy settings with a new object loaded from that file. ASSERT only leaves this helper, so
    // a failed load marks the test failed but does not stop its remaining steps.
    void setPolicy(const QByteArray& lines)
    {
        const QString path = fx.isolation.root.write(QStringLiteral("policy.dyn"), lines);
        auto& policy = fx.isolation.ws.settings.PolicySettings;
        policy = std::make_unique<settings::TDynamicSettings>();
        // Both SetFileSettings and LoadSetting report success with 1.
        ASSERT_EQ(policy->SetFileSettings(path, -4), 1);
        ASSERT_EQ(policy->LoadSetting(), 1);
    }

    // Shows the lesson page of lesson `n` at `exercise`; `answer` acts on it while it shows.
    course_model::PageAnswer lessonPage(int n, int exercise, const std::function<void(TChpContentsView&)>& answer)
    {
        // n is 1-based and is not range-checked, so it must name an existing lesson (1 to 14 in
        // the English course).
        course_model::TChapter& lesson = *course->Chapters[size_t(n - 1)];
        // The run starts from the bookmark, so it must point at lesson n first.
        course->vBookMark.Chapter = n;
        BookLessonRun run(*fx.book, drill_run::DrillRunContext{fx.isolation.ws}, hooks);
        // The cast to a reference throws std::bad_cast if the shown page is not a
        // TChpContentsView. Each test's answer ends the page, either by SetCloseResult or by a key
        // or click.
        run.onPageShown = [&answer](TFormView& page) { answer(dynamic_cast<TChpContentsView&>(page)); };
        // The last argument says whether a later lesson exists. For n = 14 of the 14 English
        // lessons it is false, and CompletedButtonOnlyInTheLastLesson relies on that.
        return run.showLessonPage(lesson, course->vBookMark, exercise, n < int(course->Chapters.size()));
    }

    booktest::BookFixture fx;
    typing_data::TUser* user = nullptr;
    std::unique_ptr<course_model::TContents> course;
    // Built from fx, so it must stay declared after fx: members are initialised in declaration
    // order.
    BookDrillHooks hooks{*fx.book, fx.isolation.ws};
};

} // namespace

TEST_F(LessonPagesTest, LessonPageOfTheFirstLesson)
{
    QStringList seen;
    // Opens lesson 1 with exercise 2 preselected. The checks run while the page is up, when the
    // Next button carries "Start".
    const auto answer = lessonPage(1, 2, [&](TChpContentsView& page) {
        TLessonViewStg& f = *page.form();
        seen << f.LessonNameLbl->text() << fx.book->Title() << fx.book->NextBtn->text();
        seen << page.ExerciseList()->rowIds().join(u'|') << page.ExerciseList()->rowNames().join(u'|')
             << page.ExerciseList()->rowDurations().join(u'|');
        // The button of the shown lesson is disabled and the one for lesson 2 is enabled.
        EXPECT_FALSE(f.LessonNavi[0]->isEnabled());
        EXPECT_TRUE(f.LessonNavi[1]->isEnabled());
        EXPECT_EQ(f.LessonNavi[1]->toolTip(), "2. Home row: S, L, A and semicolon");
        // There are 18 lesson buttons, and only as many as the course has lessons (14) are shown.
        for (int n = 1; n <= 14; ++n)
            EXPECT_FALSE(f.LessonNavi[size_t(n - 1)]->isHidden()) << n;
        for (int n = 15; n <= 18; ++n)
            EXPECT_TRUE(f.LessonNavi[size_t(n - 1)]->isHidden()) << n;
        EXPECT_TRUE(f.CompletedBtn->isHidden());   // not the last lesson
        EXPECT_EQ(page.ExerciseList()->ActiveExercise(), 2);
        // Closing with 2 makes the answer carry result 2 together with the still-active exercise
        // 2.
        page.SetCloseResult(2);
    });
    EXPECT_EQ(answer.result, 2);
    EXPECT_EQ(answer.exercise, 2);
    // The first exercise, "Getting started", shows no duration, hence the leading empty entry.
    EXPECT_EQ(seen, (QStringList{"Lesson 1: Home row: F, J, D and K", "Touch Typing in English", "Start",
                                 "1.1|1.2|1.3", "Getting started|The keys F and J|The keys D and K",
                                 "|3 min.|3 min."}));
    EXPECT_EQ(fx.book->NextBtn->text(), "Next");   // its caption is back
}

// Every case opens lesson 1 on row 1, presses its keys and then Return. Return closes the page
// with result 1 and the active row as the exercise.
TEST_F(LessonPagesTest, NavigationKeys)
{
    struct Case {
        QList<int> keys;
        Qt::KeyboardModifiers modifiers;
        int row;
    };
    // Movement stops at the ends of the three rows: three Downs reach only row 3, and two Ups stay
    // on row 1. PageDown jumps to row 3, and Up then gives 2. End with Shift, or Down with
    // Control, leaves row 1.
    const Case cases[] = {
        {{Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, Qt::NoModifier, 3},
        {{Qt::Key_End, Qt::Key_Home}, Qt::NoModifier, 1},
        {{Qt::Key_End}, Qt::NoModifier, 3},
        {{Qt::Key_PageDown, Qt::Key_Up}, Qt::NoModifier, 2},
        {{Qt::Key_Up, Qt::Key_Up}, Qt::NoModifier, 1},
        {{Qt::Key_End}, Qt::ShiftModifier, 1},
        {{Qt::Key_Down}, Qt::ControlModifier, 1},
    };
    for (const Case& c : cases) {
        int before = 0;
        const auto answer = lessonPage(1, 1, [&](TChpContentsView& page) {
            for (int key : c.keys)
                press(fx.book.get(), key, {}, c.modifiers);
            before = page.ExerciseList()->ActiveExercise();
            press(fx.book.get(), Qt::Key_Return);
        });
        // The key count tells the cases apart in a failure message.
        EXPECT_EQ(before, c.row) << c.keys.size();
        EXPECT_EQ(answer.result, 1);
        EXPECT_EQ(answer.exercise, c.row);
    }
}

// With chapter_lock set for ENGLISH in the policy, the tests click lesson buttons from lesson 3
// and check what changes.
TEST_F(LessonPagesTest, ChapterLockOnTheLessonButtons)
{
    setPolicy("ENGLISH.chapter_lock=1\r\n");
    auto clickLesson = [&](int target) {
        return lessonPage(3, 2, [&](TChpContentsView& page) {
            page.form()->LessonNavi[size_t(target - 1)]->click();
            // A close result still at 0 means the click did not end the page, so the lambda ends
            // it itself to let the run return.
            if (page.CloseResult() == 0)
                page.SetCloseResult(2);   // refused: nothing happened
        });
    };
    // Lesson 4 comes after the current lesson 3 and is refused, so the bookmark stays on 3.
    EXPECT_EQ(clickLesson(4).result, 2);
    EXPECT_EQ(course->vBookMark.Chapter, 3);
    // Going back to lesson 1 is allowed: the page closes with 17 and the bookmark moves to 1.1.
    EXPECT_EQ(clickLesson(1).result, 17);
    EXPECT_EQ(course->vBookMark.Chapter, 1);
    EXPECT_EQ(course->vBookMark.Exercise, 1);
    // This user setting lets the same forward click through.
    user->SetSetting(QStringLiteral("bypass_chapter_lock"), true);
    EXPECT_EQ(clickLesson(4).result, 17);
    EXPECT_EQ(course->vBookMark.Chapter, 4);
}

TEST_F(LessonPagesTest, ALongLessonShowsTheActiveRow)
{
    course_model::TChapter& lesson = *course->Chapters[0];
    // Pads lesson 1 to 15 exercises, numbering the new ones on from the existing three.
    while (lesson.Exercises.size() < 15) {
        auto ex = std::make_unique<course_model::TExercise>();
        ex->VID = int(lesson.Exercises.size()) + 1;
        lesson.Exercises.push_back(std::move(ex));
    }
    const auto answer = lessonPage(1, 13, [&](TChpContentsView& page) {
        TExerciseList& list = *page.ExerciseList();
        // Only 12 rows fit, so row 13 lies beyond the first screen. The next two checks require
        // the list to have scrolled so that row 13 falls between firstShownRow and firstShownRow +
        // 11.
        EXPECT_EQ(list.VisibleRows(), 12);
        EXPECT_EQ(list.ActiveExercise(), 13);
        EXPECT_LE(list.firstShownRow(), 13);
        EXPECT_GE(list.firstShownRow() + list.VisibleRows() - 1, 13);
        press(fx.book.get(), Qt::Key_End);
        EXPECT_EQ(list.ActiveExercise(), 15);
        press(fx.book.get(), Qt::Key_Return);
    });
    EXPECT_EQ(answer.exercise, 15);
}

// Lesson 14 is the last English lesson, the only one whose page shows the completed button.
// Clicking it closes the page with 15.
TEST_F(LessonPagesTest, CompletedButtonOnlyInTheLastLesson)
{
    bool shown = false;
    const auto answer = lessonPage(14, 1, [&](TChpContentsView& page) {
        shown = !page.form()->CompletedBtn->isHidden();
        page.form()->CompletedBtn->click();
    });
    EXPECT_TRUE(shown);
    EXPECT_EQ(answer.result, 15);
}

// The done page differs by whether a next lesson exists. For the last lesson it shows "Course
// completed" in place of the next lesson's name, with an empty heading.
TEST_F(LessonPagesTest, LessonDonePage)
{
    struct Case {
        bool lastone;
        QStringList texts;   // title, message, heading, lesson name
    };
    const Case cases[] = {
        {false,
         {"Lesson Completed", "You have completed this lesson. Your next lesson:", "Next lesson:",
          "2. Home row: S, L, A and semicolon"}},
        {true, {"Congratulations!", "You have completed every lesson of this course.", "", "Course completed"}},
    };
    for (const Case& c : cases) {
        QStringList texts;
        // What the last drill's result page leaves in the book.
        fx.book->SetTitle(QStringLiteral("Exercise Results"));
        BookLessonRun run(*fx.book, drill_run::DrillRunContext{fx.isolation.ws}, hooks);
        run.onPageShown = [&](TFormView& view) {
            auto& page = dynamic_cast<TLessonDone&>(view);
            TLessonViewStg& f = *page.form();
            EXPECT_EQ(fx.book->Title(), QString());   // the page's heading stands alone
            texts << f.MessageTitleLbl->text() << f.MessageText->text() << f.NextLes->text()
                  << f.NextLessonNameLbl->text();
            EXPECT_TRUE(page.keyboard() && page.keyboard()->isVisible());
            f.StartBtn->click();
        };
        // Clicking Start makes showDoneView return 1.
        EXPECT_EQ(run.showDoneView(course->vBookMark, c.lastone, QStringLiteral("2. Home row: S, L, A and semicolon")), 1);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(LessonPagesTest, LessonDonePageStandsClearInLightAndDark)
{
    // Loads the QWERTY layout into the learner so the done page has keys to draw. It is reset at
    // the end to leave the learner without a layout again.
    auto qwerty = std::make_unique<typing_data::TKeyDataExt>();
    ASSERT_EQ(qwerty->LoadFromFile(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/qwerty.kbd"),
                                   &fx.isolation.texts),
              1);
    fx.isolation.ws.learner.keyData = std::move(qwerty);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        fx.book->SetDarkMode(dark);
        bool shown = false;
        BookLessonRun run(*fx.book, drill_run::DrillRunContext{fx.isolation.ws}, hooks);
        run.onPageShown = [&](TFormView& view) {
            auto& page = dynamic_cast<TLessonDone&>(view);
            shown = true;
            // Any overlap that layoutViolations reports, other than those listed by
            // pageOverlapsMeant, fails the case.
            const QStringList faults =
                typing_data::gui::layoutViolations(fx.book.get(), drill_engine::pageOverlapsMeant());
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
            // The keyboard is as high as its keys: its lowest keys end at its
            // bottom (less the keyboard's own 2-pixel margin and a pixel of
            // rounding), with no band of the keyboard's colour under them.
            typing_data::gui::TKeyboard* keyboard = page.keyboard();
            ASSERT_TRUE(keyboard && keyboard->KeyData());
            int lowest = 0;
            for (const auto& key : keyboard->KeyData()->Keys) {
                const QRect r = keyboard->keyRect(*key);
                EXPECT_TRUE(keyboard->rect().contains(r)) << key->getCaption(0).toStdString();
                lowest = qMax(lowest, r.bottom());
            }
            // height() - 1 is the keyboard's last pixel row. For example, with a height of 200 and
            // the lowest key bottom at 197, the gap is 2 and passes; a gap of 4 would mean an
            // empty band.
            EXPECT_LE(keyboard->height() - 1 - lowest, 3);
            page.form()->StartBtn->click();
        };
        EXPECT_EQ(run.showDoneView(course->vBookMark, false, QStringLiteral("2. Home row: S, L, A and semicolon")), 1);
        EXPECT_TRUE(shown);
    }
    fx.isolation.ws.learner.keyData.reset();
}

namespace {

// Adds a checked result in the "BKM" format for one exercise. AddResult signals success with a
// value of 0 or more.
void checkExercise(typing_data::TUser& user, const QString& course, int lesson, int exercise)
{
    typing_data::TResultItem item;
    item.Course = course;
    item.Lesson = lesson;
    item.Exercise = exercise;
    item.IDFormat = QStringLiteral("BKM");
    item.Checked = true;
    ASSERT_GE(user.Results->AddResult(item), 0);
}

// A course of lessons with exercises of these minutes (negative: dynamic duration).
std::unique_ptr<course_model::TContents> courseOf(const QList<QList<int>>& lessons)
{
    // The course and its bookmark both use the id MINI, so results that checkExercise stores under
    // "MINI" count for it.
    auto course = std::make_unique<course_model::TContents>();
    course->VCourseID = QStringLiteral("MINI");
    course->vBookMark.CourseID = QStringLiteral("MINI");
    course->DynamicDurationMargin = 5;
    for (const QList<int>& minutes : lessons) {
        auto lesson = std::make_unique<course_model::TChapter>();
        lesson->Parent = course.get();
        // Lessons are numbered from 1 in insertion order.
        lesson->ChapterNumber = int(course->Chapters.size()) + 1;
        for (int m : minutes) {
            auto ex = std::make_unique<course_model::TExercise>();
            // For example, -5 gives a 5-minute exercise marked dynamic, and then the course's
            // margin of 5 is added to its minutes left.
            ex->VDuration = m < 0 ? -m : m;
            ex->DynamicDuration = m < 0;
            lesson->Exercises.push_back(std::move(ex));
        }
        course->Chapters.push_back(std::move(lesson));
    }
    return course;
}

} // namespace

TEST_F(LessonPagesTest, CourseProgress)
{
    // Lesson 2 current. Done: both of lesson 1 (before it, unchecked), 2.2 and
    // 3.1 (checked): 4 of 5 = 80 %. Left: 2.1 only, 5 minutes + the margin 5.
    checkExercise(*user, QStringLiteral("MINI"), 2, 2);
    checkExercise(*user, QStringLiteral("MINI"), 3, 1);
    // This builds five exercises: lesson 1 of 3 and 4 minutes, lesson 2 of a dynamic 5 and a 6,
    // and lesson 3 of 2.
    auto mini = courseOf({{3, 4}, {-5, 6}, {2}});
    mini->vBookMark.Chapter = 2;
    auto progress = TChpContentsView::courseProgress(*mini->Chapters[1], mini->vBookMark, user);
    EXPECT_EQ(progress.percent, 80);
    EXPECT_EQ(progress.minutesLeft, 10);
    // Lesson 1 current: 2.2 and 3.1 of 5 done, 40 %; left 3 + 4 + 10 = 17.
    mini->vBookMark.Chapter = 1;
    progress = TChpContentsView::courseProgress(*mini->Chapters[0], mini->vBookMark, user);
    EXPECT_EQ(progress.percent, 40);
    EXPECT_EQ(progress.minutesLeft, 17);
    // One of three: 33.3 truncated.
    auto three = courseOf({{1, 1, 1}});
    three->vBookMark.Chapter = 1;
    // Results are still stored under MINI, and only 1.1 falls in this one-lesson course; the
    // earlier results for 2.2 and 3.1 do not.
    checkExercise(*user, QStringLiteral("MINI"), 1, 1);
    EXPECT_EQ(TChpContentsView::courseProgress(*three->Chapters[0], three->vBookMark, user).percent, 33);
    // No exercises at all: 0 %, not a division by zero.
    auto empty = courseOf({{}});
    empty->vBookMark.Chapter = 1;
    progress = TChpContentsView::courseProgress(*empty->Chapters[0], empty->vBookMark, user);
    EXPECT_EQ(progress.percent, 0);
    EXPECT_EQ(progress.minutesLeft, 0);
}

TEST_F(LessonPagesTest, ReviewPageShowsTheCounters)
{
    course_model::TChapter& lesson = *course->Chapters[0];
    course->vBookMark.Chapter = 1;
    // Revision mode 2 makes the run show the review page, a TReviewContentsView, in place of the
    // lesson page.
    course->vBookMark.RevisionMode = 2;
    BookLessonRun run(*fx.book, drill_run::DrillRunContext{fx.isolation.ws}, hooks);
    QList<int> values;
    bool naviHidden = false;
    QString okCaption;
    int infoPage = -1;
    run.onPageShown = [&](TFormView& view) {
        auto& page = dynamic_cast<TReviewContentsView&>(view);
        TLessonViewStg& f = *page.form();
        naviHidden = f.NaviPanel->isHidden();
        okCaption = f.CompletedBtn->text();
        infoPage = f.InfoPanel->currentIndex();
        for (QProgressBar* g : {f.KeyIndexGraph, f.KeyIndexGraph2, f.CapitalIndexGraph, f.CapitalIndexGraph2,
                                f.WordIndexGraph, f.WordIndexGraph2})
            values << g->value();
        page.SetCloseResult(2);
    };
    // The six graphs take entries 1 to 3 of both lists, alternating between them: 40/35, 30/25,
    // 20/15. Entry 0 of each list (50 and 45) is shown by none of them.
    const auto answer = run.showReviewPage(lesson, course->vBookMark, 1, {50, 40, 30, 20}, {45, 35, 25, 15});
    EXPECT_EQ(answer.result, 2);
    // The review page hides the lesson navigation, captions the completed button "OK" and turns
    // the info panel to its second page.
    EXPECT_TRUE(naviHidden);
    EXPECT_EQ(okCaption, "OK");
    EXPECT_EQ(infoPage, 1);
    EXPECT_EQ(values, (QList<int>{40, 35, 30, 25, 20, 15}));
}

TEST_F(LessonPagesTest, DoneMarksComeFromTheResults)
{
    checkExercise(*user, QStringLiteral("ENGLISH"), 1, 2);
    // Only results of the shown lesson mark rows, so row 1 stays unmarked.
    checkExercise(*user, QStringLiteral("ENGLISH"), 2, 1);   // another lesson: no mark here
    QList<bool> marks;
    lessonPage(1, 1, [&](TChpContentsView& page) {
        for (int i = 1; i <= 3; ++i)
            marks << page.ExerciseList()->Completed(i);
        page.SetCloseResult(2);
    });
    // Row 2 is marked by the check on 1.2; rows 1 and 3 have no result.
    EXPECT_EQ(marks, (QList<bool>{false, true, false}));
}

TEST_F(LessonPagesTest, ShadingsAndThePanelColourFollowThePageDarkModeAndRemoteScreens)
{
    // The lesson page keeps its shadings except on a remote screen, and its
    // panel takes the book's colour; the review page drops them in dark mode
    // too, and then lies on the drill background. A light page's panel has
    // its own colour.
    struct Case {
        bool review, dark, remote;
        bool shadings, parentColor;
    };
    const Case cases[] = {
        {false, false, false, true, true},  {false, false, true, false, true}, {false, true, false, true, true},
        {true, false, false, true, false},  {true, true, false, false, false}, {true, false, true, false, false},
    };
    course_model::TChapter& lesson = *course->Chapters[0];
    course->vBookMark.Chapter = 1;
    for (const Case& c : cases) {
        // The trace prints all three flags, so a failing row of the table can be found.
        SCOPED_TRACE(testing::Message() << "review " << c.review << " dark " << c.dark << " remote " << c.remote);
        fx.book->SetDarkMode(c.dark);
        // The remote-screen flag is set before the page is shown. The flag and dark mode are both
        // put back after the loop.
        setRemoteDesktop(c.remote);
        course->vBookMark.RevisionMode = c.review ? 2 : 0;
        BookLessonRun run(*fx.book, drill_run::DrillRunContext{fx.isolation.ws}, hooks);
        QList<bool> shown;
        bool parentColor = false;
        QColor panelColor;
        run.onPageShown = [&](TFormView& view) {
            TLessonViewStg& f = *dynamic_cast<TCustomContentsView&>(view).form();
            for (TImageBox* picture : f.shadingPictures()) {
                shown << !picture->isHidden();
                // Moved into the book with the rest of the page.
                EXPECT_EQ(picture->parentWidget(), fx.book->Book);
            }
            parentColor = f.lessonPanelTakesParentColor();
            panelColor = f.LessonPanel->palette().color(QPalette::Window);
            view.SetCloseResult(2);
        };
        if (c.review)
            run.showReviewPage(lesson, course->vBookMark, 1, {50, 40, 30, 20}, {45, 35, 25, 15});
        else
            run.showLessonPage(lesson, course->vBookMark, 1, true);
        // Each page has two shading pictures, and both are shown or both are hidden.
        EXPECT_EQ(shown, (QList<bool>{c.shadings, c.shadings}));
        EXPECT_EQ(parentColor, c.parentColor);
        // The drill background colour is checked only for review pages without shadings.
        if (c.review && !c.shadings) {
            EXPECT_EQ(panelColor, look::drillBackColor());
        }
    }
    setRemoteDesktop(false);
    fx.book->SetDarkMode(false);
}
