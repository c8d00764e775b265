#pragma once
// The small controls the book window and its pages are built from: the flat
// picture button, a picture box and a filled shape. They draw themselves in
// the look's fonts, so that pages look the same on every desktop style.
#include <QAbstractButton>
#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace drill_engine {

// A flat button that never takes the keyboard focus, so that Space and
// Enter reach the page instead of clicking whatever button was clicked last.
// It draws an optional frame, its caption and, with underline, a hover
// colour. Menu items are left-aligned with a margin; book buttons centred.
class TSpeedButton2 : public QAbstractButton {
    Q_OBJECT
public:
    explicit TSpeedButton2(QWidget* parent = nullptr);

    QColor normalColor() const { return normalColor_; }
    void setNormalColor(const QColor& color);
    void setHoverColor(const QColor& color);
    void setDisabledColor(const QColor& color);
    QColor hoverColor() const { return hoverColor_; }
    QColor disabledColor() const { return disabledColor_; }
    void setUnderlined(bool on);
    bool underlined() const { return underlined_; }
    // Left-aligned caption after `margin` pixels (menu items); centred when negative.
    void setMargin(int margin);
    void setFramed(bool framed);
    void setFillColor(const QColor& color);   // invalid: transparent
    QColor fillColor() const { return fill_; }
    // The dark drawing: light caption and frame on a dark face.
    void setDarkDrawing(bool dark);
    bool darkDrawing() const { return dark_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;

private:
    QColor normalColor_{Qt::black};
    QColor hoverColor_;
    QColor disabledColor_{0x80, 0x80, 0x80};
    QColor fill_;
    bool underlined_ = false;
    bool framed_ = false;
    bool dark_ = false;
    bool hover_ = false;
    int margin_ = -1;
};

// A picture, drawn at its place or stretched over the box.
class TImageBox : public QWidget {
    Q_OBJECT
public:
    explicit TImageBox(QWidget* parent = nullptr);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap picture_;
    bool stretch_ = true;
};

// A filled rectangle: frames and dividers of the pages.
class TShapeBox : public QWidget {
    Q_OBJECT
public:
    explicit TShapeBox(QWidget* parent = nullptr);
    void setBrushColor(const QColor& color);
    QColor brushColor() const { return brush_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor brush_{0xE0, 0xE0, 0xE0};
};

// A pie gauge: the part of a circle that `value` is of `maximum`.
class TPieGauge : public QWidget {
    Q_OBJECT
public:
    explicit TPieGauge(QWidget* parent = nullptr);
    void setMaximum(int maximum);
    void setValue(int value);
    int maximum() const { return maximum_; }
    int value() const { return value_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    int maximum_ = 100;
    int value_ = 0;
};

// Controls of the VCL kind that have no window of their own: labels,
// pictures, shapes and flat buttons. The dark mode treats them apart from
// panels.
bool isGraphicControl(const QWidget* widget);

} // namespace drill_engine
