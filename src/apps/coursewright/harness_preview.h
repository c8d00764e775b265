#pragma once
// "coursewright --preview PATH": the harness selects the node PATH in the
// editor's window and presses Preview, as an author would; the key script
// answers every page of the preview book (lesson page, drills, lesson-done
// page), result pages are ended by pressing one of their buttons.
#include "drill_run/run_log.h"
#include "harness_grab.h"

#include <QPointer>
#include <QString>

namespace editor_session {
class EditorSession;
}

namespace drill_engine {
class TBookFormEx;
class TReports;
}
namespace coursewright {

class KeyPlayer;

struct PreviewHarnessOptions {
    QString nodePath;       // "english.cnt:1.2"
    QString keyboardFile;   // answers the preview's keyboard choice; empty: the course's or the user's
    QString resultClick;    // the button that ends a result page
    QString pagesDir;       // a picture of every page: DIR/page1.png, page2.png, ...
    bool dark = false;
    bool dump = false;
    PageGrabber grabber;                          // how the pictures are taken
    drill_engine::TReports* reports = nullptr;   // what the result pages' report buttons draw with
    drill_run::RunLog runLog;                     // where the drills' debug lines go
};

// Runs the preview; prints a line for every page, the close code and what
// the editor's user has stored. 0 after a run, 2 for a node that is not
// there, 1 when no preview ran. `book` is the preview's book window while
// it shows (the key player types into it).
int runHarnessPreview(editor_session::EditorSession& session, KeyPlayer& player, const PreviewHarnessOptions& options,
                      QPointer<drill_engine::TBookFormEx>& book);

} // namespace coursewright
