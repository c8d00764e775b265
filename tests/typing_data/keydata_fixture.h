#pragma once
// Shared set-up for the keyboard layout tests: a temporary folder for layout
// files and the error log, scripted message boxes, and a fake system keyboard
// layout, so that no test depends on the machine's keyboard or writes
// "Errors.log" into the working folder.
#include "platform/dialogs.h"
#include "platform/keyboard/fake_layout_service.h"
#include "platform/services.h"
#include "settings/error_log.h"
#include "support/temp_dir.h"
#include "typing_data/keydata_ext.h"

#include <gtest/gtest.h>

namespace keydata_test {

class KeyDataTest : public ::testing::Test {
protected:
    KeyDataTest() : layouts_(&fakeLayouts)
    {
        log.setFolder(dir.path());
        previousLog_ = settings::setErrorLog(&log);
        services_->dialogs = &dialogs;
    }
    ~KeyDataTest() override { settings::setErrorLog(previousLog_); }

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

    testsupport::TempDir dir;
    settings::ErrorLog log;
    platform::ScriptedDialogs dialogs;
    platform::FakeLayoutService fakeLayouts;

private:
    platform::ScopedServices services_;
    platform::ScopedKeyboardLayouts layouts_;
    settings::ErrorLog* previousLog_ = nullptr;
};

} // namespace keydata_test
