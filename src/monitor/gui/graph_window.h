#pragma once
// The host window's visible side: a rounded, translucent, always-on-top
// window that holds the speed graph and can be dragged with the left button.
// It is also the program's taskbar entry while the widget is minimised:
// minimiseToTaskbar() turns it into a normal, minimised window, and when the
// user restores it from the taskbar it goes back to a tool window (as it
// was: shown or hidden) and restored() asks for the widget again.
#include "monitor/gui/nervo_graph_view.h"

#include <QWidget>

namespace monitor::gui {

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCornerEllipse = 90;
    static constexpr int kOpacity = 100;
    // The graph keeps this far from the sides (half of it from the top and
    // the bottom), inside the rounded corners, so that none of it is cut.
    static constexpr int kMargin = 22;
    static constexpr int kWidth = NervoGraphView::kWidth + 2 * kMargin;
    static constexpr int kHeight = NervoGraphView::kHeight + kMargin;

    explicit GraphWindow(QWidget* parent = nullptr);

    NervoGraphView& graph() { return *graph_; }
    // Top-left corner at the centre of the work area.
    void placeAtCentreOf(const QRect& workArea);
    // Show or hide the graph ("Show Typing History").
    void setHistoryShown(bool shown);
    bool historyShown() const { return historyShown_; }

    void minimiseToTaskbar();
    bool inTaskbar() const { return inTaskbar_; }
    // The dial value (0 none): shown in the taskbar entry's title, which
    // is all a desktop's taskbar shows of it here.
    void setProgress(int value);
    int progress() const { return progress_; }

signals:
    void restored();
    void historyShownChanged(bool shown);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void leaveTaskbar();
    void applyShape();
    void showProgress();
    static Qt::WindowFlags toolFlags();

    NervoGraphView* graph_;
    bool historyShown_ = false;
    bool inTaskbar_ = false;
    int progress_ = 0;
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace monitor::gui
