#pragma once
// A temporary installation for the user tests: the shared isolation (its own
// folders, scripted message boxes, empty language texts, no policy, fresh
// difficult-key sets and a fresh current-user holder) with a fixed clock, so
// that no test touches the machine's files or another test's state.
#include "support/test_workspace.h"
#include "typing_data/user.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace user_test {

class UserTest : public ::testing::Test {
protected:
    UserTest()
    {
        isolation_.withFakeClock();
        clock.setTickCount(0xBEEF);
        folders = typing_data::UserFolders::inFolder(dir.path());
    }

    // What users are opened with: the test's folders and the isolation's workspace.
    typing_data::UserContext users() { return isolation_.ws.userContext(folders); }
    typing_data::UserContext users(const typing_data::UserFolders& other) { return isolation_.ws.userContext(other); }

    std::unique_ptr<typing_data::TUser> create(const QString& name)
    {
        QString error;
        auto user = typing_data::TUser::createNewUser(users(), name, &error);
        EXPECT_TRUE(user) << error.toStdString();
        return user;
    }

    // Writes a group file n + ".Grp" with these lines.
    void writeGroup(int n, const QByteArray& lines) { dir.write(QString::number(n) + QStringLiteral(".Grp"), lines); }
    // Installs policy settings with these lines.
    void setPolicy(const QByteArray& lines) { isolation_.withPolicy(lines); }

    QStringList dataFiles() const
    {
        return QDir(dir.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
    static int modeOf(const QString& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

private:
    testsupport::TestWorkspace isolation_;

protected:
    testsupport::TempDir& dir = isolation_.root;
    typing_data::UserFolders folders;
    platform::ScriptedDialogs& dialogs = isolation_.dialogs;
    platform::FakeClock& clock = isolation_.clock;
    settings::ErrorLog& log = isolation_.log;
    settings::TLocalize& texts = isolation_.texts;
    typing_data::TWord& learnerWords = isolation_.ws.learner.words;
    typing_data::DifficultKeySets& difficultKeys = isolation_.ws.difficultKeys;
};

} // namespace user_test
