#pragma once
// The small window that shows how far loading the courses has come: the
// program title and a progress bar with one step per course file.
#include <QWidget>

class QLabel;
class QProgressBar;

namespace editor_session {
class EditorSession;
}

namespace editor {

class ProgressWindow : public QWidget {
    Q_OBJECT
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    // Shows the window with the program title and `steps` steps to go.
    void begin(const QString& title, int steps);
    void step();
    void finish();

    // Lets the window follow the session's course loading.
    void attach(editor_session::EditorSession& session);

private:
    QLabel* title_;
    QProgressBar* bar_;
};

} // namespace editor
