#pragma once
// Preview: the selected drill, or the lesson of the selected lesson or
// exercise, in the editor-preview book window, as a learner would meet it.
#include "drill_run/run_log.h"

#include <functional>
#include <optional>

#include <QString>

namespace editor_session {
class EditorSession;
}

namespace drill_engine {
class TBookFormEx;
class TReports;
}

namespace editor {

class PreviewWindow {
public:
    explicit PreviewWindow(editor_session::EditorSession& session) : session_(session) {}

    // Runs the preview to its end; the close code of the drill or lesson, or
    // nothing when no preview ran (a course selected, a preview running, no
    // layout).
    std::optional<int> TestDriveBtnClick();

    // Called once the book window shows (tests drive it from there).
    std::function<void(drill_engine::TBookFormEx&)> onBookShown;
    // When set, the answer to the keyboard choice: this layout file of the
    // keyboards folder instead of the course's or the user's (the harness
    // runs a course made for one layout on another this way).
    QString keyboardFile;
    // What the result pages' report buttons draw with; none: they do nothing.
    drill_engine::TReports* reports = nullptr;
    // Where the drills write their debug lines; off unless given a writer.
    drill_run::RunLog runLog;

private:
    editor_session::EditorSession& session_;
};

} // namespace editor
