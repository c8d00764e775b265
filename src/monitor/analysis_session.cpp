#include "monitor/analysis_session.h"

#include "workspace/workspace.h"

namespace monitor {

AnalysisSession::AnalysisSession(workspace::Workspace& ws)
    : bigrams_(*ws.services.clock),
      analysis_(bigrams_, AnalysisParts{ws.analyzer, *ws.services.clock, ws.settings, ws.learner.words})
{
}

void AnalysisSession::logOn(typing_data::TUser& user)
{
    analysis_.LoadStatistics(user);
    bigrams_.Enable(true);
    analysis_.setTracking(true);
}

bool AnalysisSession::logOff(typing_data::TUser& user, QString* error)
{
    analysis_.setTracking(false);
    const bool saved = analysis_.SaveStatistics(user, error);
    bigrams_.Enable(false);
    return saved;
}

} // namespace monitor
