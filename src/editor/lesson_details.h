/*
 * Declares LessonDetails, the lesson page of the detail pane, which owns a LessonPage over the
 * session; fill copies that page's values into its widgets, and changed tells the owner of each
 * edit.
 */
#pragma once
// ChapterDetails: the lesson page of the detail pane, over LessonPage.
#include "editor_session/lesson_page.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace editor {

class LessonDetails : public QWidget {
    Q_OBJECT
public:
    LessonDetails(editor_session::EditorSession& session, QWidget* parent = nullptr);

    void fill();
    std::function<void()> changed;

private:
    editor_session::LessonPage page_;
    QListWidget* newKeys_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* duration_ = nullptr;
    QLabel* durationLabel_ = nullptr;
    QLabel* info1_ = nullptr;
};

} // namespace editor
