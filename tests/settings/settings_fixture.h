#pragma once
// Common set-up for the settings tests: the shared isolation, whose
// temporary folder, scripted message boxes and error log (writing into the
// temporary folder) the tests use under their own names.
#include "support/test_workspace.h"

#include <gtest/gtest.h>

namespace settingstest {

class SettingsTest : public ::testing::Test {
protected:
    testsupport::TestWorkspace isolation_;
    testsupport::TempDir& dir_ = isolation_.root;
    platform::ScriptedDialogs& dialogs_ = isolation_.dialogs;
    platform::Services* const services_ = isolation_.services;
    settings::ErrorLog& log_ = isolation_.log;
};

} // namespace settingstest
