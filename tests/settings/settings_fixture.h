#pragma once
// Common set-up for the settings tests: a temporary folder, scripted message
// boxes and an error log that writes into the temporary folder.
#include "settings/error_log.h"

#include "platform/dialogs.h"
#include "platform/services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

namespace settingstest {

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest()
    {
        services_->dialogs = &dialogs_;
        log_.setFolder(dir_.path());
        previousLog_ = settings::setErrorLog(&log_);
    }
    ~SettingsTest() override { settings::setErrorLog(previousLog_); }

    testsupport::TempDir dir_;
    platform::ScriptedDialogs dialogs_;
    platform::ScopedServices services_;
    settings::ErrorLog log_;
    settings::ErrorLog* previousLog_ = nullptr;
};

} // namespace settingstest
