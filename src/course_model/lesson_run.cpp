// The lesson loop: the lesson page, the exercise the learner picks, and the
// lesson-done page after the last exercise; and the lesson lock.
#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/contents.h"
#include "course_model/lesson_run.h"

#include "settings/dynamic_settings.h"
#include "typing_data/results.h"
#include "typing_data/user.h"

namespace course_model {

namespace {

// The progress.RevisionMode value that makes Execute show the review page.
constexpr int kReviewMode = 2;

// False without a user or without results, so such an exercise counts as unchecked.
bool exerciseChecked(typing_data::TUser* user, const QString& course, int lesson, int exercise)
{
    return user && user->Results && user->Results->ExerciseChecked(course, lesson, exercise);
}

// The chapter lock of the policy, unless the user's group or the user may pass it.
bool chapterLockApplies(const LessonLearner& learner, const QString& courseId)
{
    settings::TDynamicSettings* policy = learner.policy;
    if (!policy || !policy->GetSettingBo(courseId + QStringLiteral(".chapter_lock")))
        return false;
    typing_data::TUser* user = learner.user;
    if (!user)
        return true;
    const QString bypass = QStringLiteral("bypass_chapter_lock");
    // Either the group setting or the user's own setting lifts the lock.
    return !user->GetGSettingBo(bypass, 2) && !user->GetSettingBo(bypass);
}

} // namespace

bool chapterLockRefuses(const LessonLearner& learner, const QString& courseId, int currentLesson, int targetLesson)
{
    // Only forward jumps are checked, so the lock settings are read only when the target lies
    // beyond the current lesson: 3 to 5 may be refused, 5 to 3 never.
    return targetLesson > currentLesson && chapterLockApplies(learner, courseId);
}

bool TChapter::LessonLocked(LessonRunServices& run)
{
    // The capture mode is set before any early return.
    run.capture.setCaptureMode(3);
    // Without a bookmark, or while results are not saved, nothing is locked.
    if (!BookMark || !BookMark->SaveResults)
        return false;
    // A lesson without exercises has nothing that could hold the learner back.
    if (Exercises.empty())
        return false;
    const QString course = BookMark->CourseID;
    bool unchecked = false;
    // Under the chapter lock, any exercise of this lesson without a checked result marks the
    // lesson as unchecked.
    if (chapterLockApplies(run.learner, course))
        for (int i = 1; i <= ExerciseItems(); ++i)
            if (!exerciseChecked(run.learner.user, course, ChapterNumber, i))
                unchecked = true;
    // Unlocked when the last exercise is checked and the lock finds no unchecked exercise.
    if (exerciseChecked(run.learner.user, course, ChapterNumber, ExerciseItems()) && !unchecked)
        return false;
    if (unchecked)
        return true;
    const TExercise& last = *Exercises.back();
    if (last.EventLoaders.empty())
        return false;
    // Otherwise the lesson stays locked only when the last drill of its last exercise is an EXAM
    // drill.
    return last.EventLoaders.back()->field(1) == QLatin1String("EXAM");
}

int TChapter::DoneView(LessonRunServices& run)
{
    // A locked lesson returns 0 without showing the done page.
    if (LessonLocked(run))
        return 0;
    QString next;
    if (Parent)
        next = Parent->GetChapterList(false, false).value(ChapterNumber);   // the lesson after this one
    // Without a next title the learner has reached the end of the course.
    const bool lastone = next.isEmpty();
    return run.pages.showDoneView(*BookMark, lastone, next);
}

int TChapter::Execute(bool& Completed, LessonRunServices& run)
{
    Completed = false;
    if (!BookMark)
        return kNoSuchExercise;
    TBookMark& progress = *BookMark;
    progress.Chapter = ChapterNumber;
    if (progress.Exercise < 1)
        progress.Exercise = 1;
    progress.LessonName = Title;
    // Counters at the start of the lesson, shown next to the current ones on each review page.
    const std::optional<ReviewCounters> start = run.runner.reviewCounters();

    const int count = ExerciseItems();
    // Exercise may be count + 1, one past the end, which means the lesson is finished. Anything
    // further is clamped there and refused: 7 with 5 exercises becomes 6.
    if (progress.Exercise > count + 1) {
        progress.Exercise = count + 1;
        return kNoSuchExercise;
    }

    const bool review = progress.RevisionMode == kReviewMode;
    const bool laterLesson = Parent && ChapterNumber < int(Parent->Chapters.size());
    typing_data::TUser* user = run.learner.user;
    int hiddenPass = 0;
    int result = 1;
    do {
        PageAnswer answer;
        // With hidden exercises no page is shown: the first pass runs exercise 1, and the next
        // pass answers 4 and leaves.
        if (hideexercises) {
            answer.exercise = 1;
            answer.result = hiddenPass++ == 0 ? 1 : 4;
        } else if (review) {
            answer = run.pages.showReviewPage(*this, progress, progress.Exercise, start.value_or(ReviewCounters{}),
                                              run.runner.reviewCounters().value_or(ReviewCounters{}));
        } else {
            answer = run.pages.showLessonPage(*this, progress, progress.Exercise, laterLesson);
        }
        result = answer.result;
        // When no exercise was chosen the answer turns into 3, which is returned below.
        if (answer.exercise >= 1)
            progress.Exercise = answer.exercise;
        else
            result = 3;

        if (result == 0)
            return 0;
        // 15 ends the lesson. A review returns 1; otherwise an unlocked lesson shows the done page
        // and turns its "go on" (1) into 4, while a locked lesson falls through and runs the
        // chosen exercise.
        if (result == 15) {
            if (review)
                return 1;
            if (!LessonLocked(run)) {
                progress.Exercise = count;
                const int done = DoneView(run);
                return done == 1 ? 4 : done;
            }
        } else if (result == 2 || result == 3 || result == 5 || result == 6 || result == 7 || result == 8
                   || result == 17) {
            return result;
        } else if (result == 4) {
            return LessonLocked(run) ? 0 : 4;
        }

        // Choosing an exercise past the last one completes the lesson.
        if (progress.Exercise > count) {
            Completed = true;
            return review ? 2 : 4;
        }

        // Each exercise starts from its first drill.
        progress.Event = 1;
        TExercise& exercise = *Exercises[size_t(progress.Exercise - 1)];
        bool exerciseDone = false;
        result = exercise.execute(exerciseDone, run);
        if (result == 0)
            return 0;
        // A review walks on one exercise per run, finished or not.
        if (review)
            ++progress.Exercise;
        else if (exerciseDone) {
            if (user) {
                // A finished exercise sets the key level going to the exercise's level and limits
                // the statistics to the keys studied up to that level.
                user->SetKeyLevelGoing(exercise.VKeyLevel);
                run.runner.setLimitedChars(user->StudiedKeys(user->KeyLevelGoing()));
            }
            // After the last exercise the done page appears only for results below 7: 0 from it
            // ends the run, 1 returns 4, and any other answer keeps the loop going.
            if (progress.Exercise < count) {
                ++progress.Exercise;
            } else if (result < 7) {
                const int done = DoneView(run);
                if (done == 0)
                    return 0;
                if (done == 1)
                    return 4;
            }
        }
    } while (result <= 4 && !Completed);
    return result;
}

} // namespace course_model
