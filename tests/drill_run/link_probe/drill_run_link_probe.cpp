// A program that runs a drill record through the runner and nothing else.
// The build checks that it needs no Qt GUI or Widgets library: the drill
// logic must stay usable without a window.
#include "course_model/event_loader.h"
#include "drill_run/event_runner.h"
#include "drill_run/goal_progress.h"
#include "workspace/workspace.h"

namespace {

class NoDrills : public drill_run::DrillRunHooks {
public:
    std::unique_ptr<drill_run::TEvent> createDrill(const course_model::TEventLoader&,
                                                   const drill_run::DrillRunContext&) override
    {
        return nullptr;
    }
    int showResultPage(const drill_run::ResultPageRequest&) override { return 0; }
};

} // namespace

int main()
{
    workspace::Workspace ws;
    NoDrills hooks;
    drill_run::TEventLdr runner(drill_run::DrillRunContext{ws}, hooks);
    course_model::TEventLoader record(QStringLiteral("event=TEXT;2;NIL"));
    return runner.Execute(record) + drill_run::GoalProgress({}) == 51 ? 0 : 1;
}
