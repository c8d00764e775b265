#pragma once
// A geometric check of a window's controls: nothing drawn outside its parent,
// no two visible neighbours on top of each other. Pages are laid out by hand
// in pixels, so a control that a change pushed out of its place shows up here
// as a line of text naming it, not only in a screenshot.
//
//   const QStringList faults = typing_data::gui::layoutViolations(window, {{"Keyboard", "BottomShadingPic"}});
//   EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
//
// Tests use it, and so does the editor's harness (--check-layout), which
// checks every page it grabs.
//
// Every visible widget below `root` is looked at (visible as `root` shows it,
// so a window that is not on screen can be checked too):
//   - "outside": its rectangle is not wholly inside its parent's;
//   - "overlap": its rectangle intersects that of a visible sibling.
// A widget is named by its objectName, or by its class name when it has none.
// Qt's own inner parts of a control (names starting with "qt_") and empty
// (zero-sized) widgets are left out. An allowed pair of names, in either
// order, excuses an overlap of those two siblings or a child reaching out of
// that parent; one name of the pair may be "*" to excuse any partner.
// An on-screen keyboard is checked inside as well:
//   - "key outside": a key drawn (partly) outside the keyboard control.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QWidget;

namespace typing_data::gui {

using LayoutAllowance = QPair<QString, QString>;

// One line per fault, e.g. "overlap: Book/TipText1 (20,500 300x16) with Book/BottomShadingPic (0,498 590x30)".
QStringList layoutViolations(const QWidget* root, const QList<LayoutAllowance>& allowed = {});

} // namespace typing_data::gui
