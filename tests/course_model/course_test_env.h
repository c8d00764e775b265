#pragma once
// What every course-model test runs in: scripted message boxes, an error log
// in a temporary folder, a fixed clock and, when asked, an in-memory visitor
// as the current user (key levels are registered with the user).
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "support/temp_dir.h"
#include "typing_data/user_current.h"

#include <QString>

namespace coursetest {

class CourseTestEnv {
public:
    explicit CourseTestEnv(bool withUser = true)
    {
        services_->dialogs = &dialogs;
        services_->clock = &clock;
        clock.setNow(43831.5);   // 2020-01-01 12:00
        log.setFolder(dir.path());
        previousLog_ = settings::setErrorLog(&log);
        if (withUser)
            current_->user = typing_data::TUser::CreateUser(typing_data::UserFolders::inFolder(dir.path()), QString(),
                                                            -1, 2, true);
    }
    ~CourseTestEnv() { settings::setErrorLog(previousLog_); }

    typing_data::TUser* user() { return current_->user.get(); }
    typing_data::CurrentUser& current() { return current_.get(); }
    QString errorLogText() const { return QString::fromUtf8(testsupport::readFile(log.filePath())); }

    testsupport::TempDir dir;
    platform::ScriptedDialogs dialogs;
    platform::FakeClock clock;
    settings::ErrorLog log;

private:
    platform::ScopedServices services_;
    typing_data::ScopedCurrentUser current_;
    settings::ErrorLog* previousLog_ = nullptr;
};

} // namespace coursetest
