#pragma once
// The book window open in the test program, if any: nothing in the program
// keeps track of book windows, so a test looks among the top-level windows.
#include "drill_engine/book_form.h"

#include <QApplication>

namespace booktest {

inline drill_engine::TBookFormEx* openBook()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* book = qobject_cast<drill_engine::TBookFormEx*>(window))
            return book;
    return nullptr;
}

} // namespace booktest
