#pragma once
// What the controller shows, and what the user asks of it, without widgets.
//
// The controller (QtCore) decides what to show; the windows only show it.
// Four views stand for the windows:
//   WidgetView   the always-on-top speed widget (dial, figures, word line)
//   GraphView    the host window with the scrolling speed graph
//   TrayView     the tray icon, its menu and the balloons
//   NotifyView   the training recommendation window
// and MonitorViewSignals carries the user's requests back to the
// controller. The widgets library implements the views; the null views
// (null_views.h) stand in for any view the controller is not given, and the
// recording ones (fakes/recording_views.h) keep the headless modes and the
// tests free of any window.
//
// All calls are made on the main thread.
#include <QObject>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace monitor {

// Everything the widget paints. The controller only asks for a paint when
// this changed (see UpdateInfo), so a view paints exactly what it is given.
struct WidgetPaintState {
    bool active = false;          // tracking: the dial; otherwise the inactive look
    int dial = 0;                 // words per minute: the needle, and two digits
    int needleAngle = 0;          // degrees, clockwise from straight up (needleAngle(dial))
    QPoint needleTip;             // the needle runs from kNeedleCentre to here (needleTip(dial))
    QString words;                // the figures, already formatted
    QString typingTime;
    QString averageSpeed;
    // The bottom line: the last typed word, " (...) " while the burst is too
    // short to measure, "Strikewise Launched!" while inactive after a start
    // during the tutor, or empty. Painted in grey while active (only when
    // `scroll`), in yellow while inactive.
    QString wordLine;
    bool scroll = true;           // the word line is shown while active
    // The background carries English labels; otherwise the four labels below
    // are painted (title bold).
    bool englishArtwork = true;
    QString titleLabel;           // language text 1
    QString wordsLabel;           // 658
    QString timeLabel;            // 130
    QString speedLabel;           // 116

    bool operator==(const WidgetPaintState&) const = default;
};

// The paint area of the widget, in which every position above is given.
inline constexpr QSize kWidgetPaintArea{204, 204};
inline constexpr QPoint kNeedleCentre{51, 50};

class WidgetView {
public:
    virtual ~WidgetView() = default;

    // Shown and placed; the refresh runs only while it is visible.
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // The frame rectangle in global coordinates.
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& rect) = 0;
    // The available (work) areas of the screens, the primary one first;
    // empty when there is no screen at all.
    virtual QList<QRect> workAreas() const = 0;

    // Paints this state (the controller has already skipped equal ones).
    virtual void paint(const WidgetPaintState& state) = 0;

    // Opacity 0-255 and its two 10 ms fades: fade-in to 150 (to 250 with the
    // launch highlight, then the fade-out starts), fade-out to 69 (to 149
    // with the highlight, which then ends). The mouse over the widget gives
    // 250, leaving it 128; the view handles that itself.
    virtual void startFadeIn() = 0;
    virtual void startFadeOut() = 0;
    virtual void setLaunchHighlight(bool on) = 0;
    virtual int opacity() const = 0;
};

// The graph's values are characters per minute; the scale shows
// value / divisor, named `unitName` (characters or words per minute).
struct SpeedScale {
    QString unitName;
    int divisor = 1;

    bool operator==(const SpeedScale&) const = default;
};

class GraphView {
public:
    virtual ~GraphView() = default;

    // The host window with the graph ("Show Typing History").
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isVisible() const = 0;
    // The scale is labelled in the user's preferred speed unit.
    virtual void setSpeedScale(const SpeedScale& scale) = 0;
    // One refresh step while the graph is drawing: the curve advances one
    // pixel to `value` (characters per minute, 0-1000).
    virtual void advance(double value) = 0;
    // The taskbar entry: minimised with a taskbar button (the widget's
    // minimise button); restoring it emits MonitorViewSignals::restoreRequested.
    virtual void minimiseToTaskbar() = 0;
    // The taskbar progress (the dial value, maximum 120; 0 hides it).
    virtual void setProgress(int value) = 0;
};

struct TrayMenuState {
    // Training, settings, show typing history, statistics, the statistics
    // window, training recommendations, disable tracking: only while tracking.
    bool trackingEntries = false;
    bool tracking = false;         // "Enable Tracking" is offered when not
    bool historyShown = false;     // the check mark of "Show Typing History"
    bool exitEnabled = true;       // not while the log-on window or the exit question is open
    bool paused = false;           // the user's pause is on: "Resume" is offered instead of "Pause"
    // The entries' texts, in the menu's order: training (1265), settings
    // (1267), show typing history (1266, checkable), separator, statistics,
    // the typing statistics window (1960), training recommendations, enable
    // or disable tracking, pause for 15 minutes or resume, separator, exit
    // (1268).
    QString trainingText, settingsText, historyText, statisticsText, recommendationsText, enableText,
        disableText, pauseText, resumeText, exitText, statisticsWindowText;

    bool operator==(const TrayMenuState&) const = default;
};

struct Balloon {
    int textId = 0;                // the language text shown (for the status; never the text itself)
    QString text;
    QString title;
    int timeoutMs = 0;
};

class TrayView {
public:
    virtual ~TrayView() = default;

    // False when the desktop has no notification area: the widget then stays
    // visible and balloons appear next to it.
    virtual bool isAvailable() const = 0;
    // 1 normal, 2 typing, 3 not tracking, 4 paused (a user is logged on,
    // but the screen is locked or the user paused: nothing is counted).
    virtual void setIconState(int state) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setMenuState(const TrayMenuState& state) = 0;
    // Opens the menu at a global position (the settings button), or at the
    // icon when `at` is null.
    virtual void openMenu(const QPoint& at) = 0;
    virtual void showBalloon(const Balloon& balloon) = 0;
};

// The training recommendation window's content, prepared by the controller.
struct NotifyGauge {
    enum class Colour { LightBlue, Yellow, Red };
    int value = 0;                 // 0-100
    Colour colour = Colour::LightBlue;

    bool operator==(const NotifyGauge&) const = default;
};

struct NotifyContent {
    NotifyGauge keys, capitals, words;
    QString keysLine, capitalsLine, wordsLine;   // texts 1759-1767 with counts
    QString comment;               // 307, 308 or 1334
    QString description;           // the text NotifyNow was called with
    // Empty: the window's own English captions. Otherwise the localised ones:
    // caption/title 566, labels 656/657/658, buttons 1330/1284/631, second
    // comment 312; the line "Don't want to see this window so often?" is empty.
    bool english = true;
    QString caption, keysLabel, capitalsLabel, wordsLabel, beginButton, skipButton, customizeButton, secondComment;

    bool operator==(const NotifyContent&) const = default;
};

struct NotifyAnswer {
    enum Result { BeginTraining = 5, Skip = 1, Customize = 7 };
    int result = Skip;             // Enter and Escape also mean Skip
    bool doNotShowAgain = false;   // the tick box
};

class NotifyView {
public:
    virtual ~NotifyView() = default;
    virtual bool isVisible() const = 0;
    // Shows the window modally and returns the answer.
    virtual NotifyAnswer exec(const NotifyContent& content) = 0;
};

// The user's requests, emitted by the windows (and by tests).
class MonitorViewSignals : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void pauseActivate();                    // the pause/activate button; a press on the inactive widget
    void launchTraining();                   // the training button and menu entry: Launch(1)
    void launchStatistics();                 // menu "Statistics": Launch(2)
    void statisticsWindowRequested();        // menu: the learner's statistics window (the program opens it)
    void settingsMenuRequested(QPoint at);   // the settings button or a right press: the menu at `at`
    void settingsRequested();                // menu: the settings window
    void minimiseRequested();                // the minimise button
    void restoreRequested();                 // the taskbar entry was restored
    void toggleHistory();                    // menu: show or hide the host window
    void trainingRecommendations();          // menu: the recommendation window, without the checks
    void enableTracking();
    void disableTracking();
    void pauseRequested();                   // menu: pause for 15 minutes, or resume when paused
    void exitRequested();                    // menu: the exit question
    void trayLeftClicked();
    void widgetClosed();                     // the widget's close event: its geometry is stored
    void escapeReleased();                   // brings the previously active window back
};

// The four views of one program. Views may be null: the controller then
// uses null ones.
struct MonitorViews {
    WidgetView* widget = nullptr;
    GraphView* graph = nullptr;
    TrayView* tray = nullptr;
    NotifyView* notify = nullptr;
    MonitorViewSignals* requests = nullptr;
};

} // namespace monitor
