#pragma once
// The heatmap's legend: the colour scale from the lowest to the highest
// figure with five numbers under it and the unit, and the neutral swatch of
// keys without figures.
#include "typing_stats/gui/heatmap_model.h"

#include <QWidget>

namespace typing_stats::gui {

class HeatLegend : public QWidget {
public:
    // `noFigures` captions the neutral swatch.
    HeatLegend(const QString& noFigures, QWidget* parent = nullptr);

    void setScale(double low, double high, HeatMeasure measure);
    // No key has figures: only the neutral key is explained.
    void clearScale();
    // The picture of a key without figures, as the keyboard draws it.
    void setNeutralKey(const QImage& key);
    // The numbers under the scale, low to high, as they are written; none
    // without a scale, one when every key has the same figure.
    QStringList labels() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString noFigures_;
    QImage neutralKey_;
    bool scaled_ = false;
    double low_ = 0;
    double high_ = 0;
    HeatMeasure measure_ = HeatMeasure::ErrorRate;
};

} // namespace typing_stats::gui
