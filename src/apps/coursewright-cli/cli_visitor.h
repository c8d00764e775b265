#pragma once
// Key levels are registered with a user when a course is read: commands that
// read courses install an in-memory visitor as the current user.
#include "typing_data/user_current.h"

#include <QTemporaryDir>

namespace cli {

class VisitorScope {
public:
    VisitorScope()
    {
        if (dir_.isValid())
            current_->user = typing_data::TUser::CreateUser(typing_data::UserFolders::inFolder(dir_.path()), QString(),
                                                            -1, 2, true);
    }
    typing_data::TUser* user() { return current_->user.get(); }
    typing_data::CurrentUser& current() { return current_.get(); }

private:
    QTemporaryDir dir_;
    typing_data::ScopedCurrentUser current_;
};

} // namespace cli
