/*
 * Chooses and loads the keyboard layout file for one user. With program settings, the user's own
 * keyboard values are read from their ".usr" file and handed to the program's choice; if that file
 * cannot be read, an empty choice is passed instead. The chosen name is resolved in the keyboard
 * folder and loaded.
 */
#include "typing_stats/gui/user_layout.h"

#include "platform/paths.h"
#include "program_settings/program_settings.h"
#include "settings/dynamic_settings.h"

namespace typing_stats::gui {

namespace {

const QString kDefaultLayout = QStringLiteral("qwerty.kbd");

} // namespace

std::unique_ptr<typing_data::TKeyDataExt> loadUserLayout(program_settings::TProgramSettings* program,
                                                         const typing_data::UserFolders& folders,
                                                         const QString& userFileName, const settings::TLocalize& texts)
{
    QString file = kDefaultLayout;
    // Without program settings the default file name is used as it is.
    if (program) {
        settings::TDynamicSettings user;
        program_settings::KeyboardChoice choice;
        // Mode -4 reads the file and never writes it back.
        if (user.SetFileSettings(platform::paths::resolve(folders.dataPath + userFileName + QStringLiteral(".usr")), -4)
            == 1) {
            choice.autoDetect = user.GetSettingBo(QStringLiteral("KeyboardAutoDetect"));
            choice.layoutName = user.GetSettingSS(QStringLiteral("KeyboardLayout"));
        }
        const QString chosen = program->GetKeyboard(kDefaultLayout, 0, choice);
        // An empty choice keeps the default, so a bare folder path is never loaded.
        if (!chosen.isEmpty())
            file = chosen;
    }
    auto layout = std::make_unique<typing_data::TKeyDataExt>();
    // Any result other than 1 counts as a failure and gives null, so the window then has no
    // keyboard.
    if (layout->LoadFromFile(platform::paths::resolve(folders.kbdPath + file), &texts) != 1)
        return nullptr;
    return layout;
}

} // namespace typing_stats::gui
