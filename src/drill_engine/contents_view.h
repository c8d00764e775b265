#pragma once
// The lesson pages: the lesson page (TChpContentsView) and the review page
// (TReviewContentsView) share TCustomContentsView: the lesson's title, its
// exercise list, the strip of lesson buttons and the course progress. The
// learner picks an exercise (close result 1 with ActiveExercise), cancels
// (2), declares the lesson completed (15) or jumps to another lesson (17,
// the progress record already moved there).
#include "drill_engine/book_view.h"
#include "drill_engine/exercise_list.h"
#include "drill_engine/lesson_view_form.h"

#include <memory>

namespace course_model {
class TBookMark;
class TChapter;
}
namespace typing_data {
class TUser;
}

namespace drill_engine {

class TCustomContentsView : public TCustomBookView {
public:
    TCustomContentsView(TBookFormEx& book, workspace::Workspace& workspace);
    ~TCustomContentsView() override;

    void Load() override;
    void Unload() override;
    void ButtonClick(QObject* Sender) override;
    void KeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) override;

    course_model::TChapter* Chapter() const { return VChapter; }
    int ActiveExercise() const { return VExercise; }

    course_model::TChapter* VChapter = nullptr;
    int VExercise = 1;
    QString TmpCaption;
    course_model::TBookMark* BookMark = nullptr;
    bool Cancel = false;

    // While loaded (and until the view goes): the holder form and the list.
    TLessonViewStg* form() const { return form_.get(); }
    TExerciseList* ExerciseList() const { return list_.get(); }

    static constexpr int kCompletedResult = 15;
    static constexpr int kLessonChosenResult = 17;

protected:
    void lessonButtonClick(int tag);

    std::unique_ptr<TLessonViewStg> form_;
    // Freed with the view, after its modal loop has returned: the second
    // press of a double click may still be on its way to it.
    std::unique_ptr<TExerciseList> list_;
};

class TChpContentsView : public TCustomContentsView {
public:
    TChpContentsView(TBookFormEx& book, workspace::Workspace& workspace);
    void Load() override;

    // The course's progress over all lessons: done exercises in percent
    // (0 for a course without exercises) and the minutes left. The learner's
    // results say which exercises are done (none without a learner).
    struct Progress {
        int percent = 0;
        int minutesLeft = 0;
    };
    static Progress courseProgress(const course_model::TChapter& lesson, const course_model::TBookMark& progress,
                                   const typing_data::TUser* learner);

    bool SkipNext = true;
    bool SkipBack = true;
};

class TReviewContentsView : public TCustomContentsView {
public:
    TReviewContentsView(TBookFormEx& book, workspace::Workspace& workspace);
    void Load() override;

    int StartIndex = 0, CurIndex = 0;
    int StartKeyIndex = 0, CurKeyIndex = 0;
    int StartCapitalIndex = 0, CurCapitalIndex = 0;
    int StartWordIndex = 0, CurWordIndex = 0;
};

} // namespace drill_engine
