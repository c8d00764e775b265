#pragma once
// Runs one drill line in a test's book window and workspace through the real
// runner and drill factory: `during` sees the drill once its page shows, then
// Escape ends it. The result page answers OK at once.
#include "book_fixture.h"

#include "course_model/event_loader.h"
#include "drill_engine/drill_factory.h"
#include "drill_engine/event_view.h"
#include "drill_run/event_runner.h"

#include <functional>

namespace booktest {

inline int runDrillLine(drill_engine::TBookFormEx* book, workspace::Workspace& ws, const QString& line,
                        const std::function<void(drill_run::TEvent*)>& during)
{
    course_model::TEventLoader record(line);
    drill_engine::BookDrillHooks hooks(*book, ws);
    hooks.resultPage = [](const drill_run::ResultPageRequest&) { return 1; };
    later([&] {
        during(hooks.lastView() ? hooks.lastView()->drill() : nullptr);
        press(book, Qt::Key_Escape, QStringLiteral("\x1b"));
    });
    drill_run::DrillRunContext context{ws};
    drill_run::TEventLdr runner(context, hooks);
    return runner.Execute(record);
}

} // namespace booktest
