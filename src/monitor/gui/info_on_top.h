#pragma once
// TInfoOnTop: the speed widget. A frameless, always-on-top tool window that
// never takes the focus, shaped as a rounded rectangle that holds the dial
// and four buttons: pause/activate, training, settings (the tray menu at
// the button) and minimise. It fades (WidgetFade), can be dragged with the
// left button, and repaints only when what it shows has changed.
#include "monitor/gui/info_paint.h"
#include "monitor/gui/widget_fade.h"

#include <QPoint>
#include <QWidget>
#include <array>

class QToolButton;

namespace monitor::gui {

// One update from the controller's refresh.
struct InfoFigures {
    QString words;
    QString time;
    QString averageSpeed;
    int dialValue = 0;
    bool active = false;
    QString wordLine;

    bool operator==(const InfoFigures&) const = default;
};

class TInfoOnTop : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 295;
    static constexpr int kDefaultHeight = 213;
    // The shape's corners are quarters of an ellipse this wide and high.
    static constexpr int kCornerEllipse = 100;
    enum Button { PauseButton, TrainingButton, SettingsButton, MinimiseButton };

    explicit TInfoOnTop(QWidget* parent = nullptr);

    // What the controller tells at each refresh. Inactive updates keep the
    // figures of the last active one. Nothing is repainted when words,
    // value, time, the active flag and the word line are all as painted.
    void UpdateWidget(const InfoFigures& figures);
    // The labels (texts 1, 658, 130, 116) and the two looks of the artwork.
    void setLabels(const QString& title, const QString& words, const QString& time, const QString& speed);
    void setEnglishArtwork(bool on);
    void setScroll(bool on);

    const InfoPaintState& paintState() const { return state_; }
    int paintCount() const { return paintCount_; }
    WidgetFade& fade() { return fade_; }
    QToolButton* button(Button which) const { return buttons_[which]; }
    // The window's shape, in its own coordinates.
    QRegion shape() const;
    // The paint area as an image (screenshots, tests).
    QImage paintAreaImage() const;

signals:
    void pauseActivateClicked();
    void trainingClicked();
    // Opens the tray menu here (global position).
    void settingsClicked(const QPoint& at);
    void minimiseClicked();
    // The user dragged the widget (the controller stores the geometry at log-off).
    void moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void placeButtons();
    void changed();

    InfoPaintState state_;
    bool painted_ = false;
    InfoFigures lastPainted_;
    int paintCount_ = 0;
    WidgetFade fade_;
    std::array<QToolButton*, 4> buttons_{};
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace monitor::gui
