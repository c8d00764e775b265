#pragma once
// Key levels are registered with a user when a course is read: commands that
// read courses make an in-memory visitor their workspace's current user.
#include "typing_data/user_current.h"
#include "workspace/workspace.h"

#include <QTemporaryDir>

namespace cli {

class VisitorScope {
public:
    explicit VisitorScope(workspace::Workspace& ws) : ws_(ws)
    {
        if (dir_.isValid())
            ws_.learner.user = typing_data::TUser::CreateUser(
                ws_.userContext(typing_data::UserFolders::inFolder(dir_.path())), QString(), -1, 2, true);
    }
    ~VisitorScope() { ws_.learner.user.reset(); }
    VisitorScope(const VisitorScope&) = delete;
    VisitorScope& operator=(const VisitorScope&) = delete;

    typing_data::TUser* user() { return ws_.learner.user.get(); }
    typing_data::CurrentUser& current() { return ws_.learner; }

private:
    workspace::Workspace& ws_;
    QTemporaryDir dir_;
};

} // namespace cli
