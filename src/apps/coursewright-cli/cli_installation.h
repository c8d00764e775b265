#pragma once
// What several commands need of an installation folder: where it is, its
// language texts and its policy settings.
#include "command.h"

#include <QString>
#include <QStringList>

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
bool openPolicySettings(const QString& root);

} // namespace cli
