#pragma once
// ContentsDetails: the course page of the detail pane. It shows what
// CoursePage reads and hands each author's edit to it; filling never counts
// as an edit (signals are blocked, and only user signals are handled).
#include "editor_session/course_page.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace editor {

class CourseDetails : public QWidget {
    Q_OBJECT
public:
    CourseDetails(editor_session::EditorSession& session, QWidget* parent = nullptr);

    // Fills every control from the current course.
    void fill();
    // Called after every edit, so the window can update its caption.
    std::function<void()> changed;

private:
    void edited();

    editor_session::CoursePage page_;
    QLineEdit* name_ = nullptr;
    QPlainTextEdit* description_ = nullptr;
    QComboBox* language_ = nullptr;
    QComboBox* keyboard_ = nullptr;
    QCheckBox* alternate_ = nullptr;
    QComboBox* courseTime_ = nullptr;
    QLineEdit* newKeysLoop_ = nullptr;
    QLineEdit* wordLoop_ = nullptr;
    QLineEdit* wordMaxLoop_ = nullptr;
    QLabel* info1_ = nullptr;
    QLabel* total_ = nullptr;
    QLabel* info2_ = nullptr;
    QLabel* info3_ = nullptr;
};

} // namespace editor
