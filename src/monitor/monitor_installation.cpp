#include "monitor/monitor_installation.h"

#include "workspace/workspace.h"

#include "platform/paths.h"
#include "settings/error_log.h"

namespace monitor {

MonitorInstallation openInstallation(workspace::Workspace& ws, const QString& folder,
                                     const std::optional<QString>& layoutId)
{
    settings::ErrorLog& log = ws.log;
    // Set first, so that even a problem met while the folders are looked at
    // is written the way the monitor's log always is.
    log.setEncoding(settings::ErrorLog::Encoding::Ansi);

    program_settings::TProgramSettings::Options options{ws.texts, ws.settings, *ws.services.dialogs};
    options.program = settings::ProgramKind::Monitor;
    options.installationFolder = folder;
    options.layoutId = layoutId;
    MonitorInstallation installation;
    installation.program = std::make_unique<program_settings::TProgramSettings>(QString(), options);
    if (installation.failed())
        return installation;
    installation.folders = typing_data::UserFolders::fromProgramSettings(*installation.program);
    log.setFolder(installation.folders.dataPath);
    return installation;
}

QString policyFile(const program_settings::TProgramSettings& program)
{
    return platform::paths::resolve(program.RootPath + QStringLiteral("Policy.dyn"));
}

} // namespace monitor
