#pragma once
// The speed graph's picture: a curve that advances one pixel at each
// refresh and wraps to the left edge, a dotted cursor line just ahead of it,
// and a scale on the left in the user's speed unit. Values are characters
// per minute (0-1000, a mark every 200); the curve is kept in an image, so a step paints one
// column, not the whole history.
#include "monitor/monitor_view.h"

#include <QImage>
#include <QWidget>

namespace monitor::gui {

class NervoGraphView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kScaleWidth = 34;
    // The value at the top edge; faster typing is drawn at the edge.
    static constexpr double kTopValue = 1000.0;
    static constexpr int kWidth = 230;
    static constexpr int kHeight = 105;

    explicit NervoGraphView(QWidget* parent = nullptr);

    // The scale shows characters per minute divided by the scale's divisor.
    void setSpeedScale(const SpeedScale& scale);
    const SpeedScale& speedScale() const { return scale_; }
    // One step of the curve to this value.
    void advance(double value);
    // The curve starts again at the left edge.
    void clear();

    int cursorX() const { return x_; }
    // The marks on the scale: the value in characters per minute and its label.
    QList<QPair<double, QString>> scaleMarks() const;
    // The vertical position of a value inside the curve area.
    int yOf(double value) const;
    QRect curveArea() const;
    const QImage& curve() const { return curve_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The curve image has the curve area's size (a hidden view gets no
    // resize event); what fits of the old curve is kept.
    void fitCurve();
    // A column of the curve's picture without the curve: the background and
    // the marks' lines.
    void clearColumn(int x);
    bool isMarkRow(int row) const;

    QImage curve_;
    SpeedScale scale_;
    int x_ = 0;
    double last_ = 0;
    bool hasLast_ = false;
};

} // namespace monitor::gui
