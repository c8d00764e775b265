#pragma once
// TReviewGenerator: the report window of the material verification (and of
// the review-database build). It stays on top of the editor while a long run
// writes into it, and "Close" only hides it, so the log can be shown again.
#include "course_model/review_build.h"
#include "editor_session/material_verification.h"

#include <QWidget>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace editor {

class TReviewGenerator : public QWidget {
    Q_OBJECT
public:
    explicit TReviewGenerator(QWidget* parent = nullptr);

    // Height 450, caption "Verify Course Material", log emptied, gauge at 0;
    // the window is shown centred on the screen.
    void beginVerification();
    // The hooks through which a verification writes into this window.
    editor_session::VerificationHooks hooks();

    // The review-database build: a shorter window without the log label,
    // both buttons off until the build is over, the course's name shown.
    void beginReviewBuild(const QString& courseName);
    course_model::ReviewBuildObserver buildObserver();
    // The gauge goes to its end and Close becomes usable.
    void endReviewBuild();

    // Puts the three header lines at the top of the log, then offers to save
    // it; a failed write is reported.
    void SaveLogClick();
    void CloseClick() { hide(); }

    QStringList logLines() const;
    // Double-clicking log line `index`: the drill it names is passed on as
    // a tree path ("english.cnt:1.2.3"); lines that name none do nothing.
    void chooseLogLine(int index);
    // Set by the main window: selects the drill of a path; false when the
    // tree has no such drill (the window then says so).
    std::function<bool(const QString& path)> drillChosen;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* CourseFile;
    QLabel* Label3;
    QProgressBar* Gauge1;
    QLabel* LogLabel;
    QPlainTextEdit* Progress;
    QPushButton* SaveLog;
    QPushButton* Close;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCentred();
    // Lets the window repaint between drills of a long run.
    static void keepShowing();
};

} // namespace editor
