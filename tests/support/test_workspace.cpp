/*
 * Wires the scripted dialogs and the log into the workspace. Then offers chained steps that load
 * texts, a policy or a user. A failing step marks the test failed through EXPECT but does not stop
 * it.
 */
#include "support/test_workspace.h"

#include <gtest/gtest.h>

namespace testsupport {

TestWorkspace::TestWorkspace()
{
    ws.services.dialogs = &dialogs;
    // Log entries go into the test's own folder instead of the machine's folders.
    ws.log.setFolder(root.path());
}

TestWorkspace::~TestWorkspace() = default;

TestWorkspace& TestWorkspace::withTexts(const QString& folder, const QString& file)
{
    texts.setFolder(folder);
    // 0 is the result treated as a successful load; the file name is printed on failure.
    EXPECT_EQ(texts.Load(file, settings::TLocalize::Full), 0) << file.toStdString();
    return *this;
}

TestWorkspace& TestWorkspace::withPolicy(const QByteArray& lines)
{
    const QString path = root.write(QStringLiteral("policy.dyn"), lines);
    // A fresh settings object replaces any earlier one, so a second withPolicy keeps only its own
    // lines.
    kv->PolicySettings = std::make_unique<settings::TDynamicSettings>();
    EXPECT_EQ(kv->PolicySettings->SetFileSettings(path, -4), 1);
    EXPECT_EQ(kv->PolicySettings->LoadSetting(), 1);
    return *this;
}

typing_data::TUser& TestWorkspace::withUser(const QString& name, const QString& folder)
{
    QString error;
    currentUser.user = typing_data::TUser::createNewUser(users(folder.isEmpty() ? root.path() : folder), name, &error);
    EXPECT_TRUE(currentUser.user) << error.toStdString();
    // If creation failed, a nameless user in the test's folder takes its place so that the test
    // can go on.
    if (!currentUser.user)
        currentUser.user = typing_data::TUser::CreateUser(users(root.path()), QString(), -1, 2, true);
    return *currentUser.user;
}

} // namespace testsupport
