#pragma once
// TExerciseList: the painted list of a lesson's exercises on the lesson and
// review pages: one row per exercise with its number, title and duration, a
// background telling whether it is done and whether it is selected.
//
// At most MaxRows rows show at a time; a longer lesson scrolls so that the
// selected row stays in view (every exercise can be chosen).
#include <QColor>
#include <QPixmap>
#include <QStringList>
#include <QWidget>
#include <functional>

namespace course_model {
class TChapter;
}

namespace drill_engine {

class TExerciseList : public QWidget {
    Q_OBJECT
public:
    explicit TExerciseList(QWidget* parent = nullptr);

    void SetTabs(int ATab1, int ATab2, int ATab3);
    int RowHeight() const { return VRowHeight; }
    void SetRowHeight(int value);
    int MaxRows() const { return VMaxRows; }
    void SetMaxRows(int value);
    int VisibleRows() const { return VVisibleRows; }
    void SetVisibleRows(int value);
    int ExerciseRows() const { return VVisibleRows; }
    course_model::TChapter* Chapter() const { return VChapter; }
    void SetChapter(course_model::TChapter* chapter);
    int ActiveExercise() const { return VActiveExercise; }
    void SetActiveExercise(int value);
    bool Completed(int index) const;
    void SetCompleted(int index, bool value);

    // Rows in all (the lesson's exercises); VisibleRows of them show.
    int rowCount() const { return int(IDs.size()); }
    // The first row shown, 1-based.
    int firstShownRow() const { return topRow_ + 1; }
    const QStringList& rowIds() const { return IDs; }
    const QStringList& rowNames() const { return Names; }
    const QStringList& rowDurations() const { return Durations; }

    // Row backgrounds (not owned in spirit: the holder form keeps the originals).
    QPixmap NewPic, NewSelPic, DonePic, DoneSelPic;
    QColor LinkColor{0x00, 0x00, 0x84};
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

    // The duration text of an exercise: empty, "N min." or "N - M min.".
    static QString durationText(int minutes, bool dynamicDuration, int margin);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void scrollToActive();
    void resizeToRows();

    course_model::TChapter* VChapter = nullptr;
    int Tab1 = 0, Tab2 = 0, Tab3 = 0;
    int VRowHeight = 20;
    int VMaxRows = 10;
    int VVisibleRows = 0;
    int VActiveExercise = 0;
    QStringList VCompleted;
    QStringList IDs;
    QStringList Names;
    QStringList Durations;
    int topRow_ = 0;           // rows scrolled out above the first shown one
    bool pressed_ = false;     // a left press on a row waits for its release
    bool clicked_ = false;     // the click has been handed on; a trailing double click is not
};

} // namespace drill_engine
