#pragma once
// TGraph: a small value chart for the result pages and the statistics window. One captioned section per
// value along the x axis, drawn as bars or as a line with cross marks; a y
// axis with value labels at fixed steps; and horizontal captioned mark lines
// whose colours also fill the bars beneath them.
//
// Colours of mark lines and the mark colour are $BBGGRR values (winColor).
#include <QBrush>
#include <QFont>
#include <QPen>
#include <QRect>
#include <QStringList>
#include <QWidget>

class QPainter;

namespace typing_data::gui {

enum TGraphType { gtLine = 0, gtBar = 1 };

class TGraph : public QWidget {
    Q_OBJECT
public:
    explicit TGraph(QWidget* parent = nullptr);

    // The pen, brush and font setters copy the given settings.
    void setGraphType(TGraphType type);
    TGraphType graphType() const { return VGraphType; }
    void setGraphBrush(const QBrush& brush) { VGraphBrush = brush; update(); }
    void setGroundBrush(const QBrush& brush) { VGroundBrush = brush; update(); }
    void setFramePen(const QPen& pen) { VFramePen = pen; update(); }
    void setLinePen(const QPen& pen) { VLinePen = pen; update(); }
    void setGraphPen(const QPen& pen) { VGraphPen = pen; update(); }
    void setLineFont(const QFont& font, const QColor& color) { VLineFont = font; lineFontColor = color; update(); }
    void setMinValue(float value) { VMinValue = value; update(); }
    void setMaxValue(float value) { VMaxValue = value; update(); }
    void setValueInterval(float value) { VValueInterval = value; update(); }

    // Appends a section: its caption, the value as fixed-format text, "Bold" when bold.
    void AddValue(const QString& AText, bool ABold, double AValue);
    // Inserts a mark line before the first line at or above the value (so
    // equal values go before), else appends it.
    void AddLine(const QString& AText, quint32 AColor, double AValue);

    // The eight paint steps onto any painter, for the control and for pictures.
    void paintGraph(QPainter& painter);
    // The control's face as a picture: its colour, then the chart.
    QImage render();

    TGraphType VGraphType = gtBar;
    QBrush VGraphBrush;
    QBrush VGroundBrush;
    QPen VFramePen;
    QPen VLinePen;
    QPen VGraphPen;
    QFont VLineFont;
    QColor lineFontColor;
    float VMinValue = 0;
    float VMaxValue = 100;
    float VValueInterval = 20;
    bool ShowXValues = true;
    bool ShowYValues = true;
    bool ShowMarks = true;
    bool ShowZeroOnY = true;
    bool UseLineColors = true;
    quint32 MarkColor = 0x8000FF;
    QColor Color = Qt::white;

    QStringList TextList, ValueList, StyleList;
    QStringList YValueList;
    QStringList LineList, LineColorList, LineTextList;
    QRect GraphRect;   // left, top, right and bottom as the paint works them out (right and bottom exclusive)
    int Sections = 0;
    int SectionWidth = 0;

    // More y labels than this would only overlap; a tiny step stops here.
    static constexpr int kMaxYLabels = 1000;

    // x of section i: -1 outside 0..Sections.
    int xOfSection(int i) const;
    // y of a value: -1 below the minimum, the top for values above the maximum.
    int yOfValue(double v) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

} // namespace typing_data::gui
