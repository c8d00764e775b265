#pragma once
// The keyboard layout a learner types on, for drawing their heatmap: the
// program's choice for the user's own "KeyboardLayout" and
// "KeyboardAutoDetect" values, read from the user's file without writing
// it. (A group's or the policy's lock on the layout is not applied: the
// heatmap only needs the keys' places.)
#include "typing_data/keydata_ext.h"
#include "typing_data/user_folders.h"

#include <memory>

namespace program_settings {
class TProgramSettings;
}
namespace settings {
class TLocalize;
}

namespace typing_stats::gui {

// Null when no layout file could be loaded; without program settings the
// keyboard folder's "qwerty.kbd".
std::unique_ptr<typing_data::TKeyDataExt> loadUserLayout(program_settings::TProgramSettings* program,
                                                         const typing_data::UserFolders& folders,
                                                         const QString& userFileName, const settings::TLocalize& texts);

} // namespace typing_stats::gui
