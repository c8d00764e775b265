#pragma once
// TLessonDone: the page after the last exercise of a lesson. It shows the
// keys learnt so far on the on-screen keyboard and names the next lesson,
// or says that the course is complete. Close results: 1 go on, 2 cancel.
#include "drill_engine/book_view.h"
#include "drill_engine/lesson_view_form.h"

#include <memory>

namespace typing_data::gui {
class TKeyboard;
}

namespace course_model {
class TBookMark;
}

namespace drill_engine {

class TLessonDone : public TCustomBookView {
public:
    TLessonDone(TBookFormEx& book, workspace::Workspace& workspace);
    ~TLessonDone() override;

    void Load() override;
    void Unload() override;

    TLessonViewStg* form() const { return form_.get(); }
    typing_data::gui::TKeyboard* keyboard() const { return KeyboardPic.get(); }

    bool lastone = false;
    QString lesname;
    course_model::TBookMark* BookMark = nullptr;

private:
    std::unique_ptr<TLessonViewStg> form_;
    // Freed before the holder form it belongs to while the page is not shown.
    std::unique_ptr<typing_data::gui::TKeyboard> KeyboardPic;
};

} // namespace drill_engine
