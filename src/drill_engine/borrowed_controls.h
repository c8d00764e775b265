#pragma once
// The controls a page lends the book window while it shows: each is moved
// with the parent it came from and goes back there when the page unloads.
// They are held as guarded pointers, so a control freed while lent is simply
// skipped on the way back. The colours the dark look replaced in them are
// kept alongside and forgotten when they go back.
#include "drill_engine/dark_mode.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace drill_engine {

class BorrowedControls {
public:
    // Moves a control into `dest` at an offset, remembering its parent;
    // false without a control or a destination.
    bool move(QWidget* control, QWidget* dest, int addX, int addY);
    // Moves every child of `source`; with `darkMode` `dest` takes the dark look.
    void moveContents(QWidget* source, QWidget* dest, int addX, int addY, bool darkMode);
    // Gives every control back and forgets the dark-mode colours.
    void giveBack();
    void applyDarkMode(QWidget* control, bool darkMode);

    // The controls lent, and their parents before the move (same index).
    const QList<QPointer<QWidget>>& controls() const { return controls_; }
    const QList<QPointer<QWidget>>& parents() const { return parents_; }

private:
    QList<QPointer<QWidget>> controls_;
    QList<QPointer<QWidget>> parents_;
    DarkModeCache colorCache_;
};

} // namespace drill_engine
