#pragma once
// Shared set-up for the keyboard layout tests: the shared isolation (a
// temporary folder for layout files and the error log, scripted message
// boxes) and a fake system keyboard layout, so that no test depends on the
// machine's keyboard or writes "Errors.log" into the working folder.
#include "support/platform/keyboard/fake_layout_service.h"
#include "support/test_workspace.h"
#include "typing_data/keydata_ext.h"

#include <gtest/gtest.h>

namespace keydata_test {

class KeyDataTest : public ::testing::Test {
protected:
    KeyDataTest() : layouts_(&fakeLayouts) {}

    // A layout file of version 6 in UTF-8 with these lines (joined with CR LF).
    QString writeLayout(const QString& name, const QStringList& lines, const QString& version = QStringLiteral("6"))
    {
        QString text = QStringLiteral("$version=") + version + QStringLiteral("\r\n$encode=utf8\r\n");
        for (const QString& line : lines)
            text += line + QStringLiteral("\r\n");
        return dir.write(name, text.toUtf8());
    }

    // Loads the lines into `data`; returns the load status.
    int load(typing_data::TKeyDataExt& data, const QStringList& lines)
    {
        return data.LoadFromFile(writeLayout(QStringLiteral("test.kbd"), lines));
    }

    static QString shippedLayout(const QString& name)
    {
        return QStringLiteral(KORVALA_SOURCE_DIR) + QStringLiteral("/data/install/keyboards/") + name;
    }

private:
    testsupport::TestWorkspace isolation_;

protected:
    testsupport::TempDir& dir = isolation_.root;
    settings::ErrorLog& log = isolation_.log;
    platform::ScriptedDialogs& dialogs = isolation_.dialogs;
    platform::FakeLayoutService fakeLayouts;

private:
    platform::ScopedKeyboardLayouts layouts_;
};

} // namespace keydata_test
