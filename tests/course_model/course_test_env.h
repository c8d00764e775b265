#pragma once
// What every course-model test runs in: the shared isolation with a fixed
// clock (its error log writes into the temporary folder) and, when asked, an
// in-memory visitor as the current user (key levels are registered with the
// user).
#include "support/test_workspace.h"

#include <QString>

namespace coursetest {

class CourseTestEnv {
public:
    explicit CourseTestEnv(bool withUser = true)
    {
        isolation_.withFakeClock();
        clock.setNow(43831.5);   // 2020-01-01 12:00
        if (withUser)
            current().user = typing_data::TUser::CreateUser(ws.userContext(typing_data::UserFolders::inFolder(dir.path())),
                                                            QString(), -1, 2, true);
    }

    typing_data::TUser* user() { return current().user.get(); }
    typing_data::CurrentUser& current() { return isolation_.currentUser; }
    QString errorLogText() const { return QString::fromUtf8(testsupport::readFile(log.filePath())); }

private:
    testsupport::TestWorkspace isolation_;

public:
    workspace::Workspace& ws = isolation_.ws;
    testsupport::TempDir& dir = isolation_.root;
    platform::ScriptedDialogs& dialogs = isolation_.dialogs;
    platform::FakeClock& clock = isolation_.clock;
    settings::ErrorLog& log = isolation_.log;
    settings::TLocalize& texts = isolation_.texts;
};

} // namespace coursetest
