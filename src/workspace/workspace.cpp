#include "workspace/workspace.h"

#include "platform/clock.h"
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

Workspace::Workspace() : services(platform::defaultServices()), analyzer(collaboratorsOf(*this)) {}

Workspace::~Workspace()
{
    // The user is written back while everything it writes through still lives.
    learner.user.reset();
}

course_model::LearnerView Workspace::learnerView()
{
    return course_model::learnerViewOf(learner, settings.PolicySettings.get());
}

InstalledWorkspace::InstalledWorkspace(Workspace& ws)
    : workspace_(ws)
    , services_(&ws.services)
    , log_(&ws.log)
    , texts_(&ws.texts)
    , settings_(&ws.settings)
    , difficultKeys_(&ws.difficultKeys)
    , sounds_(&ws.sounds)
    , analyzer_(&ws.analyzer)
    , learner_(&ws.learner)
{
}

InstalledWorkspace::~InstalledWorkspace() { workspace_.learner.user.reset(); }

} // namespace workspace
