#pragma once
// What the editor's Preview runs, decided without a window: the selected
// drill alone, or the lesson of the selected lesson or exercise; and the
// keyboard layout the preview loads, and the question before it.
#include <QString>

namespace course_model {
class TChapter;
class TContents;
class TEventLoader;
}

namespace typing_data {
class TKeyDataExt;
}

namespace editor_session {

class EditorSession;

struct PreviewPlan {
    enum Kind { None, Drill, Lesson };
    Kind kind = None;
    course_model::TContents* course = nullptr;
    course_model::TChapter* lesson = nullptr;
    int exercise = 1;                               // preselected on the lesson page
    course_model::TEventLoader* drill = nullptr;    // a drill preview
    QString keyboardFile;                           // the layout file to load
};

// The preview of the selection. A drill's record is rebuilt from its fields
// first; with a course (or nothing) selected the plan is None.
PreviewPlan planPreview(EditorSession& session);

// The course's own layout unless it is "ALL" or "POLICY" (any case), else
// the layout the user works with.
QString previewKeyboardFile(const QString& courseLayout, const QString& userLayout);

// Asks to save an unsaved drill text; "Yes" saves all.
void askToSaveBeforePreview(EditorSession& session);

// Loads the layout file from the keyboard folder and makes it the current
// layout (its system layout activated). On failure reports error -1
// "NAME not found!" and leaves the current layout as it was.
bool loadPreviewKeyboard(EditorSession& session, const QString& keyboardFile);

} // namespace editor_session
