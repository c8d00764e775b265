#pragma once
// A lesson run without a learner: drill close codes and page answers come
// from two lists, and every step is written to a trace. The command line's
// "course run" and the loop tests use it.
//
// Page answers: "R" closes the page with result R and the exercise it
// preselected; "R:E" chooses exercise E (0: none); "17:L" jumps to lesson L
// as the lesson buttons do, unless the chapter lock refuses it (then the
// next answer is taken). The lesson-done page takes "R". When a list runs
// out, drills and pages answer 2 (cancel), so a script always ends.
// Drill codes 1, 3 and 8 leave the drill checked; a code followed by "u"
// (as in "1u") leaves it unchecked.
#include "course_model/lesson_run.h"

#include <QStringList>

namespace course_model {

class ScriptedLessonRun : public DrillRunner, public LessonPages, public BookCapture {
public:
    explicit ScriptedLessonRun(const LessonLearner& whose = {}) : learner(whose) {}

    // False with a message when a list holds something that is no answer.
    bool setCodes(const QString& list, QString* error = nullptr);
    bool setPages(const QString& list, QString* error = nullptr);

    int runDrill(TEventLoader& drill) override;
    std::optional<ReviewCounters> reviewCounters() override { return counters; }
    void setLimitedChars(const QString& chars) override;
    PageAnswer showLessonPage(TChapter& lesson, TBookMark& progress, int exercise, bool laterLesson) override;
    PageAnswer showReviewPage(TChapter& lesson, TBookMark& progress, int exercise, const ReviewCounters& start,
                              const ReviewCounters& now) override;
    int showDoneView(TBookMark& progress, bool lastone, const QString& lesname) override;
    void setCapturing(bool on) override;
    void setCaptureMode(int mode) override;

    LessonRunServices services() { return {*this, *this, *this, learner}; }

    LessonLearner learner;   // whose results and chapter lock count
    QStringList trace;
    bool capturing = false;
    std::optional<ReviewCounters> counters;
    int studiedSeconds = 60;   // what each drill run adds to the studied time

private:
    struct Code {
        int code;
        bool checked;
    };
    struct Page {
        int result;
        int value;   // exercise, or the lesson of a jump; -1: the preselected exercise
    };
    PageAnswer nextPage(TBookMark& progress, int exercise);

    QList<Code> codes_;
    QList<Page> pages_;
};

} // namespace course_model
