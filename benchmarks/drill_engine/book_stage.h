#pragma once
// The stage a drill benchmark plays on: the application (offscreen unless
// QT_QPA_PLATFORM names another platform), a workspace whose message boxes
// go to standard error, and the book window, shown.
#include "drill_engine/book_form.h"
#include "platform/dialogs.h"
#include "workspace/workspace.h"

#include <QApplication>

namespace bench {

struct BookStage {
    BookStage(int& argc, char** argv) : app(argc, argv), book(ws.texts)
    {
        ws.services.dialogs = &dialogs;
        book.show();
        QApplication::processEvents();
    }

    // Chosen before the application is made, which reads it.
    bool platformChosen = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return true;
    }();
    QApplication app;
    platform::ConsoleDialogs dialogs;
    workspace::Workspace ws;
    drill_engine::TBookFormEx book;
};

} // namespace bench
