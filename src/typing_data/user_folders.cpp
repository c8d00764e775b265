#include "typing_data/user_folders.h"

#include "program_settings/program_settings.h"

namespace typing_data {

UserFolders UserFolders::fromProgramSettings(const settings::TProgramSettings& program)
{
    return {settings::WithTrailingSeparator(program.DataPath), settings::WithTrailingSeparator(program.RootPath),
            settings::WithTrailingSeparator(program.kbdPath)};
}

UserFolders UserFolders::inFolder(const QString& folder)
{
    const QString root = settings::WithTrailingSeparator(folder);
    return {root, root, root + QStringLiteral("keyboards/")};
}

} // namespace typing_data
