#pragma once
// Where users and groups keep their files. The program fills this from its
// program settings once; tests point it at a temporary installation.
#include <QString>

namespace program_settings {
class TProgramSettings;
}

namespace typing_data {

struct UserFolders {
    QString dataPath;      // users' files and the user indexes; ends in "/"
    QString programPath;   // group files and the default word lists; ends in "/"
    QString kbdPath;       // keyboard files; ends in "/"

    // DataPath, RootPath and kbdPath of the program settings.
    static UserFolders fromProgramSettings(const program_settings::TProgramSettings& program);
    // All three inside one installation folder (kbdPath = folder + "keyboards/").
    static UserFolders inFolder(const QString& folder);
};

} // namespace typing_data
