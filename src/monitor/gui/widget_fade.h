#pragma once
// The speed widget's opacity (0-255): full while the mouse is over it,
// half after it leaves, and two 10 ms fades. The fade-in rises by 1 a tick
// to 150 (to 250 with the launch highlight, then the fade-out follows); the
// fade-out falls by 1 a tick until below 70 (below 150 with the highlight,
// which then ends). A timer runs only while its fade has steps left, so an
// idle widget costs no wake-ups.
#include <QObject>
#include <QTimer>
#include <functional>

namespace monitor::gui {

class WidgetFade : public QObject {
    Q_OBJECT
public:
    static constexpr int kHover = 250;
    static constexpr int kLeft = 128;
    static constexpr int kFadeInTop = 150;
    static constexpr int kHighlightTop = 250;
    static constexpr int kFadeOutBelow = 70;
    static constexpr int kHighlightBelow = 150;
    static constexpr int kTickMs = 10;

    // `apply` puts an opacity on the window.
    explicit WidgetFade(std::function<void(int)> apply, QObject* parent = nullptr);

    int opacity() const { return opacity_; }
    bool highlight() const { return highlight_; }
    void setHighlight(bool on) { highlight_ = on; }
    bool fadingIn() const { return fadeIn_.isActive(); }
    bool fadingOut() const { return fadeOut_.isActive(); }

    void setOpacity(int value);
    void mouseEntered();
    void mouseLeft();
    void startFadeIn();
    void startFadeOut();

    // One tick of each fade, for tests that step without waiting.
    void fadeInTick();
    void fadeOutTick();

signals:
    // A fade-in began: the widget comes forward for a burst of typing.
    void fadeInStarted();
    // The fade-out reached its end: the widget is at rest.
    void fadedOut();

private:
    void endFadeOut();

    std::function<void(int)> apply_;
    QTimer fadeIn_;
    QTimer fadeOut_;
    int opacity_ = kLeft;
    bool highlight_ = false;
};

} // namespace monitor::gui
