/*
 * Lends controls to another parent and takes them back. move and moveContents append each control
 * and its old parent at the same index, and giveBack pops them in that order.
 */
#include "drill_engine/borrowed_controls.h"

namespace drill_engine {

bool BorrowedControls::move(QWidget* control, QWidget* dest, int addX, int addY)
{
    if (!control || !dest)
        return false;
    controls_.append(control);
    parents_.append(control->parentWidget());
    // Position and visibility are read before setParent, because reparenting hides the widget and
    // its position is relative to the old parent.
    const QPoint place = control->pos() + QPoint(addX, addY);
    const bool visible = !control->isHidden();
    control->setParent(dest);
    control->move(place);
    control->setVisible(visible);
    return true;
}

void BorrowedControls::moveContents(QWidget* source, QWidget* dest, int addX, int addY, bool darkMode)
{
    if (!source || !dest)
        return;
    // The children are searched anew after each move, since moving removes the child from source.
    // Top-level windows stay behind.
    for (;;) {
        QWidget* child = nullptr;
        for (QObject* object : source->children())
            if (object->isWidgetType() && !static_cast<QWidget*>(object)->isWindow()) {
                child = static_cast<QWidget*>(object);
                break;
            }
        if (!child)
            break;
        move(child, dest, addX, addY);
    }
    if (darkMode)
        applyDarkMode(dest, true);
}

void BorrowedControls::giveBack()
{
    while (!controls_.isEmpty()) {
        QPointer<QWidget> control = controls_.takeFirst();
        QPointer<QWidget> parent = parents_.takeFirst();
        if (!control)
            continue;
        const bool visible = !control->isHidden();
        control->setParent(parent);   // none: detached
        // A control whose parent has gone is left detached and hidden instead of showing up as a
        // window.
        if (parent)
            control->setVisible(visible);
    }
    colorCache_.clear();
}

void BorrowedControls::applyDarkMode(QWidget* control, bool darkMode)
{
    ApplyDarkModeToControl(control, darkMode, colorCache_);
}

} // namespace drill_engine
