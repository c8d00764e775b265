#pragma once
// What several commands need of an installation folder: where it is, its
// language texts and its policy settings.
#include "command.h"

#include "typing_data/user_folders.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace settings {
struct KVSettings;
}

namespace cli {

// Removes "--root DIR" from args: DIR, else KORVALA_ROOT, else the current
// folder; absolute.
QString installationFolder(QStringList& args);

// Loads the installation's language texts as the course editor loads them
// and gives them to the error log. False, with the reason on err, when there
// are none that name their own language.
bool loadLanguageTexts(const QString& root, Io& io);

// Opens the installation's policy settings ("coursewright.dyn", else
// "policy.dyn") when there is one; false when there is none or it cannot be read.
bool openPolicySettings(settings::KVSettings& kv, const QString& root);

// The installation's folders with the editor's error log and policy settings
// in place, after installationFolder and loadLanguageTexts. Users live in the
// learners' data folder, where the tutor and the monitor look for them (the
// editor's own folder holds only its own user). Nothing, with the reason on
// err, when the installation is unusable.
std::optional<typing_data::UserFolders> openUserInstallation(QStringList& args, Io& io);

} // namespace cli
