#pragma once
// What a drill needs from the window it runs in. The drill engine implements
// it with the book window, the drill's view and its holder form TEventsStg;
// tests implement it with a record of what was set.
//
// Controls are addressed by their names in the holder form ("TimeLabel",
// "PauseBtn", "GoalStatusMsg", ...). A name the surface does not know is
// ignored, so a drill may address controls a simpler surface leaves out.
//
// What the engine routes to the drill while its view is shown: characters to
// KeyPressed; clicks on NextBtn, OKBtn, CancelBtn, NextEventBtn,
// CancelEventBtn, MessageNextBtn, MessageCancelBtn, PauseBtn and the goal
// cards' GoalBeginBtn, GoalStatus_ContinueBtn and GoalStatus_ResultsBtn to
// ButtonClick with the button's name (after the book view's own handling);
// a new choice in AccuracyGoalList to GoalLevelChanged; the view's close
// query to CloseQuery. Enter (with HandleEnter) and Esc set the close result
// directly. Timed drills run their own 100 ms timer; a harness on a fake
// clock calls FireTimer after moving the clock.
#include <QString>
#include <QStringList>

namespace drill_run {

class DrillSurface {
public:
    virtual ~DrillSurface() = default;

    // --- the holder form's controls ---------------------------------------
    virtual void setText(const QString& control, const QString& text) = 0;
    virtual void setVisible(const QString& control, bool visible) = 0;
    virtual bool isVisible(const QString& control) const = 0;
    virtual void setLeft(const QString& control, int left) = 0;
    virtual void setPosition(const QString& control, int left, int top) = 0;
    // Moves the control to where `other` is (the time panel taking the goal
    // panel's place).
    virtual void moveToPlaceOf(const QString& control, const QString& other) = 0;
    virtual void setWidth(const QString& control, int width) = 0;
    // Places the control at left,top and moves it into the book (MoveControl).
    virtual void placeInBook(const QString& control, int left, int top) = 0;
    // Moves every child of the panel into the book (MoveContents).
    virtual void moveContentsIntoBook(const QString& panel) = 0;
    virtual void bringToFront(const QString& control) = 0;
    virtual void setChecked(const QString& control, bool checked) = 0;
    virtual bool isChecked(const QString& control) const = 0;
    // List controls (AccuracyGoalList).
    virtual void setItems(const QString& control, const QStringList& items) = 0;
    virtual void setItemIndex(const QString& control, int index) = 0;
    // The time gauge (TimeGraph): a pie from 0 to maxValue.
    virtual void setGauge(const QString& control, int maxValue, int value) = 0;

    // --- the drill's page in the book ---------------------------------------
    // The book as every drill starts: no menu, no book buttons, empty title,
    // key presses routed to the drill, the console's Next and Cancel buttons
    // routed to ButtonClick, and in a remote-desktop session the shading
    // pictures hidden (they are slow to send over the wire).
    virtual void prepareDrillBook() = 0;
    // The book's colour: the program's drill background.
    virtual void useDrillBackground() = 0;
    virtual void setHandleEnter(bool handle) = 0;
    // The view's close result. A value other than 0 ends the modal loop once
    // the current event has been handled; setting 0 again keeps it running.
    virtual void setCloseResult(int code) = 0;
    virtual int closeResult() const = 0;
    // Runs the drill's view modally: shows it (the drill's Load and AfterLoad),
    // routes keys, buttons and the timer to the drill, and closes it through
    // the drill's CloseQuery and Unload. Returns the close result.
    virtual int showModal() = 0;
};

} // namespace drill_run
