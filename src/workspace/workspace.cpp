#include "workspace/workspace.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/user.h"

namespace workspace {

namespace {

analyzer::AnalyzerCollaborators collaboratorsOf(Workspace& ws)
{
    analyzer::AnalyzerCollaborators c;
    c.ticks = [&ws] { return ws.services.clock->tickCount(); };
    c.difficultKeys = [&ws] { return &ws.difficultKeys.active(); };
    // The analyzer keeps its own word follower until a program hands it the
    // user's (the monitor does, when a user logs on).
    c.texts = [&ws](int number) { return ws.texts.T(number); };
    return c;
}

} // namespace

Workspace::Workspace() : services(platform::defaultServices()), analyzer(collaboratorsOf(*this))
{
    learner.words.setErrorKeys([this] { return &difficultKeys.active(); });
}

Workspace::~Workspace()
{
    // The user is written back while everything it writes through still lives.
    learner.user.reset();
}

course_model::LearnerView Workspace::learnerView()
{
    course_model::LearnerView view = course_model::learnerViewOf(learner, settings.PolicySettings.get());
    view.problems = courseProblems();
    return view;
}

std::function<void(const QString&)> Workspace::courseProblems()
{
    return [this](const QString& text) {
        services.dialogs->messageBox(text, texts.xS(1), platform::MsgButtons::Ok, platform::MsgIcon::Error);
    };
}

typing_data::UserContext Workspace::userContext(const typing_data::UserFolders& folders)
{
    return {folders, texts, settings, services, difficultKeys, learner.words, learner.keyData};
}

typing_data::UserContext Workspace::userContext()
{
    return userContext(program ? typing_data::UserFolders::fromProgramSettings(*program) : typing_data::UserFolders{});
}

InstalledWorkspace::InstalledWorkspace(Workspace& ws)
    : workspace_(ws)
    , services_(&ws.services)
    , log_(&ws.log)
{
}

InstalledWorkspace::~InstalledWorkspace() { workspace_.learner.user.reset(); }

} // namespace workspace
