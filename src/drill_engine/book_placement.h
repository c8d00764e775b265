#pragma once
// Putting a drill's own widget into the book window at a place of the page.
class QWidget;

namespace drill_engine {

class TBookFormEx;

// Moves `widget` into the book (when there is one) at left, top of the page.
void putWidgetInBook(TBookFormEx* book, QWidget* widget, int left, int top);

} // namespace drill_engine
