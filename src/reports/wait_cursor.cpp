/*
 * Switches the application to the wait cursor on construction, only in a GUI application, and
 * restores the cursor on destruction only if it set it.
 */
#include "reports/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace reports {

WaitCursor::WaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        set_ = true;
    }
}

WaitCursor::~WaitCursor()
{
    if (set_ && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

} // namespace reports
