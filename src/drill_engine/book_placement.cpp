/*
 * Places a drill's widget at page coordinates in the book, lending it through MoveControl or
 * shifting it by the same 6 pixels.
 */
#include "drill_engine/book_placement.h"

#include "drill_engine/book_form.h"

namespace drill_engine {

void putWidgetInBook(TBookFormEx* book, QWidget* widget, int left, int top)
{
    widget->move(left, top);
    // Without a book the widget keeps the plain page position.
    if (!book)
        return;
    if (widget->parentWidget() != book->Book)
        book->MoveControl(widget);
    else
        widget->move(left + 6, top + 6);   // where MoveControl puts it
}

} // namespace drill_engine
