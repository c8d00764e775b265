#pragma once
// TInfoOnTop: the speed widget. A frameless, always-on-top tool window that
// never takes the focus, shaped as a rounded rectangle that holds the dial
// and four buttons: pause/activate, training, settings (the tray menu at
// the button) and minimise. It fades (WidgetFade) and can be dragged with
// the left button. It paints what the controller gives it; the controller
// only gives it something new.
//
// Where the display allows, a new state goes to the screen through a
// surface over the part that changes (platform::gui::WindowSurface): drawn
// into a picture of the widget kept here and sent as it is, without the
// toolkit's repaint, which costs several times more at every refresh while
// typing goes on. The widget paints itself as well, underneath, whenever
// the toolkit asks, so grabs and screenshots show the same.
#include "monitor/monitor_view.h"
#include "monitor/gui/info_paint.h"
#include "monitor/gui/widget_fade.h"

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QWidget>
#include <array>
#include <memory>

class QToolButton;

namespace platform::gui {
class WindowSurface;
}

namespace monitor::gui {

class TInfoOnTop : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 295;
    static constexpr int kDefaultHeight = 213;
    // The shape's corners are quarters of an ellipse this wide and high.
    static constexpr int kCornerEllipse = 100;
    enum Button { PauseButton, TrainingButton, SettingsButton, MinimiseButton };

    explicit TInfoOnTop(QWidget* parent = nullptr);
    ~TInfoOnTop() override;

    void paint(const WidgetPaintState& state);

    const WidgetPaintState& paintState() const { return state_; }
    // How often a new state asked for a repaint.
    int paintCount() const { return paintCount_; }
    WidgetFade& fade() { return fade_; }
    QToolButton* button(Button which) const { return buttons_[which]; }
    // The window's shape, in its own coordinates.
    QRegion shape() const;
    // The paint area as an image (screenshots, tests).
    QImage paintAreaImage() const;
    // A new state goes to the screen through a surface, not a repaint.
    bool paintsThroughSurface() const { return surface_ != nullptr; }

signals:
    void pauseActivateClicked();
    void trainingClicked();
    // Opens the tray menu here (global position).
    void settingsClicked(const QPoint& at);
    void minimiseClicked();
    // The user dragged the widget (the controller stores the geometry at log-off).
    void moved();
    void closed();
    void escapeReleased();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void placeButtons();
    // The background's parts in `region`, then what the state shows there;
    // the painter is clipped to `region` already.
    void drawParts(QPainter& painter, const QRegion& region);
    // The surface, made on first use while the widget is shown; false
    // where there is none to be had.
    bool surfaceReady();
    void dropSurface();
    // Brings the picture behind the surface up to date and sends `region`.
    void putOnSurface(const QRegion& region);

    // The panel and the dial background, which change only with the size
    // and the artwork: a refresh paints over a copy of them.
    const QPixmap& background();

    WidgetPaintState state_;
    InfoTexts texts_;
    QPixmap background_;
    bool backgroundEnglish_ = false;
    int paintCount_ = 0;
    std::unique_ptr<platform::gui::WindowSurface> surface_;
    bool surfaceTried_ = false;
    QImage canvas_;          // the widget as the surface shows it
    QRegion canvasStale_;    // parts of it that no longer show the state
    WidgetFade fade_;
    std::array<QToolButton*, 4> buttons_{};
    bool dragging_ = false;
    QPoint dragOffset_;
};

} // namespace monitor::gui
