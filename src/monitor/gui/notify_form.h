#pragma once
// TNotifyForm: the training recommendation. Three gauges (keys, capital
// letters, words) in the colours the controller chose, a line under each, a
// comment on the whole, and three ways out: "Begin Training" (result 5),
// "Skip Training Today" (1; also Enter, Escape and closing the window) and
// "Customize Settings.." (7). Ticking "Do not show this dialog anymore"
// asks the controller to switch recommendations off.
#include "monitor/monitor_view.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace monitor::gui {

class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);
    void setGauge(const NotifyGauge& gauge);
    int value() const { return value_; }
    QColor colour() const { return colour_; }
    QSize sizeHint() const override { return {160, 16}; }

    static QColor colourOf(NotifyGauge::Colour colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = 0;
    QColor colour_;
};

class TNotifyForm : public QDialog {
    Q_OBJECT
public:
    explicit TNotifyForm(QWidget* parent = nullptr);

    // Fills every caption, gauge and line; the tick box starts clear.
    void prepare(const NotifyContent& content);
    bool doNotShowAgain() const;

    Gauge* gauge(int row) const { return gauges_[row]; }
    QLabel* label(int row) const { return labels_[row]; }
    QLabel* line(int row) const { return lines_[row]; }
    QLabel* comment() const { return comment_; }
    QLabel* description() const { return description_; }
    QPushButton* beginButton() const { return begin_; }
    QPushButton* skipButton() const { return skip_; }
    QPushButton* customizeButton() const { return customize_; }
    QCheckBox* doNotShowBox() const { return doNotShow_; }

public slots:
    void reject() override;

private:
    QLabel* title_ = nullptr;
    QLabel* labels_[3]{};
    Gauge* gauges_[3]{};
    QLabel* lines_[3]{};
    QLabel* comment_ = nullptr;
    QLabel* description_ = nullptr;
    QLabel* areas_ = nullptr;
    QLabel* often_ = nullptr;
    QPushButton* begin_ = nullptr;
    QPushButton* skip_ = nullptr;
    QPushButton* customize_ = nullptr;
    QCheckBox* doNotShow_ = nullptr;
};

} // namespace monitor::gui
