#pragma once
// The settings of both programs that come from outside the user: the policy settings (read-only,
// installation-wide), the workstation settings (per computer and user), the
// three policy values every drill consults, and the data base folder and
// language names decided at start-up.
//
// The workspace holds them and hands them to whoever reads them.
#include "settings/dynamic_settings.h"


#include <QString>
#include <memory>

namespace platform {
class Dialogs;
}

namespace settings {

class TLocalize;

enum class ProgramKind { Editor, Monitor };

struct KVSettings {
    std::unique_ptr<TDynamicSettings> PolicySettings;
    std::unique_ptr<TDynamicSettings> WorkstationSettings;
    bool DisableColorKeyboard = false;   // policy "disable_colorkbd"
    int WpmWordLength = 5;               // characters per word in words-per-minute figures
    bool PreventBackspace = false;       // policy "Prevent_Backspace"
    QString DataBasePath;                // from "KVNPath.ini" ("DataBase" or the "AppData" choice)
    QString LanguageFolderName = QStringLiteral("language");
    QString LanguageCode;
};

// Opens the policy file read-only and caches its three values. 1 on success;
// 0 when it cannot be opened or read (PolicySettings then exists but is closed
// and every value reads as missing).
int OpenPolicySettings(KVSettings& kv, const QString& FileName);

// The words-per-minute word length from the policy values: "wpm_length", else
// "ErrorFactor", else 5 when the result is not positive.
int WordLengthOf(int wpmLength, int errorFactor);

// Opens the workstation file for writing, others may read. When it is locked
// or unreadable the twin FileName + ".2nd" is tried. 1 on success. 0 when both
// fail: the error box has been shown and the caller must end the program.
int OpenWorkstationSettings(KVSettings& kv, const TLocalize& texts, platform::Dialogs& dialogs,
                            const QString& FileName, ProgramKind program = ProgramKind::Editor);

// The course editor's bookkeeping at every start: "InstallDateTime" once,
// "AccessDateTime" and "UsageTimes" every time.
void UpdateWorkstationCounters(TDynamicSettings& workstation, double now);

} // namespace settings
