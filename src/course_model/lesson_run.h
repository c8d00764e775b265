#pragma once
// What the lesson and exercise loops need from the programs around them:
// the drill runner (with the typing statistics it feeds), the lesson pages,
// and the book window's key capture. Keeping them behind these interfaces
// lets the loops run without widgets: tests and the command line script them.
#include <QString>
#include <optional>

namespace settings {
class TDynamicSettings;
}

namespace typing_data {
class TUser;
}

namespace course_model {

class TBookMark;
class TChapter;
class TEventLoader;

// The four difficulty indexes of the typing statistics, in percent.
struct ReviewCounters {
    int overall = 0;
    int lowerKeys = 0;
    int upperKeys = 0;
    int word = 0;
};

class DrillRunner {
public:
    virtual ~DrillRunner() = default;
    // Runs one drill record to its end; returns its close code. Leaves the
    // studied time, the exercise's typing time and waschecked in the record.
    virtual int runDrill(TEventLoader& drill) = 0;
    // The current indexes, or nothing while there are no difficult-key data.
    virtual std::optional<ReviewCounters> reviewCounters() = 0;
    // The characters the difficult-key statistics count from now on.
    virtual void setLimitedChars(const QString& chars) = 0;
};

// A lesson or review page's close result and the exercise chosen on it
// (1-based; 0 when none was chosen).
struct PageAnswer {
    int result = 2;
    int exercise = 0;
};

class LessonPages {
public:
    virtual ~LessonPages() = default;
    // The lesson page; `laterLesson`: the course has a lesson after this one.
    virtual PageAnswer showLessonPage(TChapter& lesson, TBookMark& progress, int exercise, bool laterLesson) = 0;
    // The review page with the counters when the lesson began and now.
    virtual PageAnswer showReviewPage(TChapter& lesson, TBookMark& progress, int exercise,
                                      const ReviewCounters& start, const ReviewCounters& now) = 0;
    // The lesson-done page; its close result (1 go on, 2 cancel).
    virtual int showDoneView(TBookMark& progress, bool lastone, const QString& lesname) = 0;
};

class BookCapture {
public:
    virtual ~BookCapture() = default;
    virtual void setCapturing(bool on) = 0;
    virtual void setCaptureMode(int mode) = 0;
};

// Whose lesson it is: the learner's results and key level, and the
// installation's policy with its chapter lock. Either may be missing.
struct LessonLearner {
    typing_data::TUser* user = nullptr;
    settings::TDynamicSettings* policy = nullptr;
};

struct LessonRunServices {
    DrillRunner& runner;
    LessonPages& pages;
    BookCapture& capture;
    LessonLearner learner;
};

// The policy's chapter lock for the course, unless the user's group or the
// user may pass it: true when it refuses a jump from `currentLesson` to the
// later `targetLesson` (lessons 1-based). Earlier lessons are always allowed.
bool chapterLockRefuses(const LessonLearner& learner, const QString& courseId, int currentLesson, int targetLesson);

} // namespace course_model
