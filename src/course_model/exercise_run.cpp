// The exercise loop: runs an exercise's drills one after another and moves
// the course's progress record along.
#include "course_model/bookmark.h"
#include "course_model/exercise.h"
#include "course_model/lesson_run.h"

#include "typing_data/results.h"
#include "typing_data/user.h"

namespace course_model {

namespace {

// Capturing must not stay on when the loop leaves early, or the book window
// keeps swallowing keys after the exercise has ended.
class CapturingOn {
public:
    explicit CapturingOn(BookCapture& capture) : capture_(capture) { capture_.setCapturing(true); }
    ~CapturingOn() { capture_.setCapturing(false); }
    CapturingOn(const CapturingOn&) = delete;
    CapturingOn& operator=(const CapturingOn&) = delete;

private:
    BookCapture& capture_;
};

constexpr int kIntroOnlyCode = 8;   // the drill asks that only key introductions follow

} // namespace

int TExercise::execute(bool& Completed, LessonRunServices& run)
{
    Completed = false;
    if (!BookMark)
        return kDrillBeyondExercise;
    TBookMark& progress = *BookMark;
    // The position comes from the user's file: anything below 1 means the start.
    if (progress.Event < 1)
        progress.Event = 1;
    if (progress.Event > NumberOfEvents())
        return kDrillBeyondExercise;

    typing_data::TUser* user = run.learner.user;
    int result = 1;   // stays 1 when every drill is skipped
    {
        CapturingOn capturing(run.capture);
        int typingTime = 0;
        bool introOnly = false;
        const TEventLoader* lastRun = nullptr;
        do {
            TEventLoader& drill = *EventLoaders[size_t(progress.Event - 1)];
            drill.ThisExerciseTypingTime = typingTime;
            drill.ResultIDFormat = QStringLiteral("BKM");
            drill.CourseID = progress.CourseID;
            drill.ResultShowMode = progress.ResultShowMode;
            drill.SaveResults = progress.SaveResults;
            if (drill.nonactive || (introOnly && drill.field(1) != QLatin1String("KEYINTRO"))) {
                ++progress.Event;
                continue;
            }
            const int code = run.runner.runDrill(drill);
            lastRun = &drill;
            typingTime = drill.ThisExerciseTypingTime;
            progress.TimeStudied += drill.TimeStudied;
            if (user && user->Results)
                progress.CompletedExercises = user->Results->CheckedExercises(progress.CourseID);
            result = code == kIntroOnlyCode ? 3 : code;
            if (code == 0) {
                ++progress.Event;
                break;
            }
            if (result == 2)
                break;
            if (user && user->ReachedKeyLevel < user->KeyLevelGoing())
                user->ReachedKeyLevel = user->KeyLevelGoing();
            if (result == 4)
                break;
            if (code == kIntroOnlyCode)
                introOnly = true;
            ++progress.Event;
        } while (result <= 4 && progress.Event <= NumberOfEvents());

        if (progress.Event <= NumberOfEvents())
            return result;
        // The last drill may be inactive (a drill meant for another layout):
        // what counts is the last drill that ran in this pass.
        Completed = lastRun && lastRun->waschecked;
    }
    return result >= 1 && result <= 4 ? 1 : result;
}

} // namespace course_model
