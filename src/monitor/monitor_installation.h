#pragma once
// Opening the monitor's installation, done alike by the live monitor and by
// a replay: the program settings of the installation folder, the user
// folders they give, and the error log, which the monitor always writes in
// the ANSI code page, in their data folder.
#include "program_settings/program_settings.h"
#include "typing_data/user_folders.h"

#include <QString>
#include <memory>
#include <optional>

namespace settings {
class ErrorLog;
}

namespace workspace {
class Workspace;
}

namespace monitor {

struct MonitorInstallation {
    std::unique_ptr<program_settings::TProgramSettings> program;   // never null
    typing_data::UserFolders folders;                      // empty when the program must end

    // The installation cannot be used: program->startupFailure() says why.
    bool failed() const { return program->endRequested(); }
};

// Opens the installation in `folder` (empty: the program's own) and makes
// `log` the monitor's: ANSI, in the data folder. `layoutId` is the active
// keyboard layout's identifier; none: ask the keyboard service.
MonitorInstallation openInstallation(workspace::Workspace& ws, const QString& folder,
                                     const std::optional<QString>& layoutId = std::nullopt);

// The policy file of the installation.
QString policyFile(const program_settings::TProgramSettings& program);

} // namespace monitor
