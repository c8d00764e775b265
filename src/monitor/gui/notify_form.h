#pragma once
// TNotifyForm: the training recommendation. Three gauges (keys, capital
// letters, words) coloured against the difficult-key limits, a line under
// each, a comment on the whole, and three ways out: "Begin Training"
// (result 5), "Skip Training Today" (1; also Enter, Escape and closing the
// window) and "Customize Settings.." (7). Ticking "Do not show this dialog
// anymore" asks the caller to switch recommendations off.
#include "monitor/gui/notify_texts.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace monitor::gui {

class Gauge : public QWidget {
    Q_OBJECT
public:
    explicit Gauge(QWidget* parent = nullptr);
    void setValue(int value, const QColor& colour);
    int value() const { return value_; }
    QColor colour() const { return colour_; }
    QSize sizeHint() const override { return {160, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int value_ = 0;
    QColor colour_;
};

class TNotifyForm : public QDialog {
    Q_OBJECT
public:
    enum Result { BeginTraining = 5, SkipToday = 1, Customize = 7 };

    // `english`: the language is English, and the window keeps its own
    // English captions; otherwise they come from the language texts.
    explicit TNotifyForm(bool english, QWidget* parent = nullptr);

    // Fills the gauges, lines and comment; `description` is the text that
    // says why the window is shown.
    void prepare(const NotifyFigures& figures, const QString& description);
    bool doNotShowAgain() const;

    Gauge* gauge(int row) const { return gauges_[row]; }
    QLabel* line(int row) const { return lines_[row]; }
    QLabel* comment() const { return comment_; }
    QPushButton* beginButton() const { return begin_; }
    QPushButton* skipButton() const { return skip_; }
    QPushButton* customizeButton() const { return customize_; }
    QCheckBox* doNotShowBox() const { return doNotShow_; }

public slots:
    void reject() override;

private:
    Gauge* gauges_[3]{};
    QLabel* lines_[3]{};
    QLabel* comment_ = nullptr;
    QLabel* description_ = nullptr;
    QPushButton* begin_ = nullptr;
    QPushButton* skip_ = nullptr;
    QPushButton* customize_ = nullptr;
    QCheckBox* doNotShow_ = nullptr;
};

} // namespace monitor::gui
