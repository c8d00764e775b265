/*
 * Builds UserFolders from the program settings or from one folder, each path given a trailing
 * separator so file names append directly.
 */
#include "typing_data/user_folders.h"

#include "program_settings/program_settings.h"

namespace typing_data {

UserFolders UserFolders::fromProgramSettings(const program_settings::TProgramSettings& program)
{
    return {program_settings::WithTrailingSeparator(program.DataPath), program_settings::WithTrailingSeparator(program.RootPath),
            program_settings::WithTrailingSeparator(program.kbdPath)};
}

UserFolders UserFolders::inFolder(const QString& folder)
{
    const QString root = program_settings::WithTrailingSeparator(folder);
    // Users, indexes and groups share the one folder; keyboards sit in its subfolder.
    return {root, root, root + QStringLiteral("keyboards/")};
}

} // namespace typing_data
