#pragma once
// A temporary installation for the user tests: its own folders, scripted
// message boxes, a fixed clock, empty language texts, no policy, fresh
// difficult-key sets and a fresh current-user holder, so that no test touches
// the machine's files or another test's state.
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "settings/localize.h"
#include "support/temp_dir.h"
#include "typing_data/difficult_key_sets.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace user_test {

class UserTest : public ::testing::Test {
protected:
    UserTest()
    {
        services_->dialogs = &dialogs;
        services_->clock = &clock;
        clock.setTickCount(0xBEEF);
        log.setFolder(dir.path());
        previousLog_ = settings::setErrorLog(&log);
        folders = typing_data::UserFolders::inFolder(dir.path());
    }
    ~UserTest() override { settings::setErrorLog(previousLog_); }

    std::unique_ptr<typing_data::TUser> create(const QString& name)
    {
        QString error;
        auto user = typing_data::TUser::createNewUser(folders, name, &error);
        EXPECT_TRUE(user) << error.toStdString();
        return user;
    }

    // Writes a group file n + ".Grp" with these lines.
    void writeGroup(int n, const QByteArray& lines) { dir.write(QString::number(n) + QStringLiteral(".Grp"), lines); }
    // Installs policy settings with these lines.
    void setPolicy(const QByteArray& lines)
    {
        const QString path = dir.write(QStringLiteral("policy.dyn"), lines);
        kv_->PolicySettings = std::make_unique<settings::TDynamicSettings>();
        ASSERT_EQ(kv_->PolicySettings->SetFileSettings(path, -4), 1);
        ASSERT_EQ(kv_->PolicySettings->LoadSetting(), 1);
    }

    QStringList dataFiles() const
    {
        return QDir(dir.path()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
    static int modeOf(const QString& path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
    }

    testsupport::TempDir dir;
    typing_data::UserFolders folders;
    platform::ScriptedDialogs dialogs;
    platform::FakeClock clock;
    settings::ErrorLog log;
    settings::TLocalize texts;

private:
    platform::ScopedServices services_;
    settings::ScopedKVSettings kv_;
    settings::ScopedLocalize localize_{&texts};
    typing_data::ScopedDifficultKeySets keys_;
    typing_data::ScopedCurrentUser current_;
    settings::ErrorLog* previousLog_ = nullptr;
};

} // namespace user_test
