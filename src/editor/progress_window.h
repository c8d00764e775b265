#pragma once
// The small window that shows how far loading the courses has come: the
// program title and a progress bar with one step per course file.
//
// It appears only when loading takes a while (showAfterMs): a window that
// flashes up for a few milliseconds tells the author nothing and holds back
// the main window, which would otherwise be first on the screen.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace platform {
class Clock;
}

namespace editor_session {
class EditorSession;
}

namespace editor {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    // Loading that is over sooner shows no window.
    static constexpr quint32 showAfterMs = 400;

    explicit ProgressWindow(QWidget* parent = nullptr);

    // Starts a run of `steps` steps under the program title; the window
    // shows once the run has lasted showAfterMs on `clock`.
    void begin(const QString& title, int steps, const platform::Clock& clock);
    void step();
    void finish();

    // Lets the window follow the session's course loading, timed on the
    // clock of the session's workspace.
    void attach(editor_session::EditorSession& session);

private:
    QLabel* title_;
    QProgressBar* bar_;
    const platform::Clock* clock_ = nullptr;
    quint32 startedAt_ = 0;
};

} // namespace editor
