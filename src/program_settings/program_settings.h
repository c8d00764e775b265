#pragma once
// TProgramSettings: the folders of the installation and the data, the
// keyboard-layout list and the choice of the keyboard file to use.
//
// Folders always end in "/". The installation folder is the program's own
// folder unless KORVALA_ROOT names another; a "KVNPath.ini" there (or in the
// folder given to the constructor) can move the data folders.
//
// Problems that make the program unusable (missing or uncreatable folders)
// never end the program from here: they are recorded as a start-up failure
// that the caller shows (showStartupFailure) before it ends in order.
#include "settings/kv_settings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace platform {
class Dialogs;
}

namespace settings {
class TLocalize;
}

namespace program_settings {

// The program's installation folder with a trailing "/": $KORVALA_ROOT when
// set, else the folder of the running executable.
QString InstallationFolder();
// `folder` with "\" turned into "/" and a trailing "/" (empty stays empty).
QString WithTrailingSeparator(const QString& folder);

// The error box that ends the program.
struct StartupFailure {
    QString caption;
    QString text;
};

// What the user chose for the keyboard (user or group values, with the
// policy's locks already applied; see the user settings).
struct KeyboardChoice {
    bool autoDetect = false;   // "KeyboardAutoDetect"
    QString layoutName;        // "KeyboardLayout": a display name of vKeyboardLayouts
};

class TProgramSettings {
public:
    struct Options {
        // The program's texts and settings, which the folders and layout
        // choices are read into; the message boxes of a failed start.
        const settings::TLocalize& texts;
        settings::KVSettings& settings;
        platform::Dialogs& dialogs;
        settings::ProgramKind program = settings::ProgramKind::Editor;
        QString installationFolder;          // empty: InstallationFolder()
        std::optional<QString> layoutId;     // the active layout's identifier; empty: ask the keyboard service
    };

    TProgramSettings(const QString& DDir, const Options& options);
    TProgramSettings(const TProgramSettings&) = delete;
    TProgramSettings& operator=(const TProgramSettings&) = delete;

    QString langid;        // characters 7-8 of the active layout identifier ("0B")
    QString keybtypeid;    // characters 1-6
    QString sublangid;     // characters 4-6
    QStringList vKeyboardLayouts;       // display names of the known layouts
    QStringList KeyboardLayoutValues;   // "name=file;language;sub-code"
    QString vKVVersion, vKVBuild;
    QString vKVCompiled, vKVPlatForm;
    bool ScreenShotMode = false;
    QString DataPath;      // data the program writes ("Errors.log", user data)
    QString RootPath;      // root data folder (policy, users, groups)
    // The learners' data folder that the tutor and the monitor use (the
    // monitor's DataPath): RootPath + "Database/" unless "KVNPath.ini" names
    // another. The editor's DataPath holds only its own user.
    QString LearnerDataPath;
    QString ExeRootPath;   // installation folder
    QString CrsPath;       // ExeRootPath + "lessons/"
    QString kbdPath;       // ExeRootPath + "keyboards/"
    bool SkipCourseView = false;
    bool ResultsSavedForLastTest = false;
    QString CustomStoryPath;   // ExeRootPath + "Texts/" unless the policy names another
    bool LowResolution = false;

    // The program must end: the box to show, set when a required folder is
    // missing or cannot be created, or the data path is unusable.
    bool endRequested() const { return failure_.has_value(); }
    const std::optional<StartupFailure>& startupFailure() const { return failure_; }
    // Shows the start-up failure as an error box; returns whether there was one.
    bool showStartupFailure() const;

    // Course editor: the custom story folder from the policy. 0 and an error
    // report when no keyboard layout is known, else 1.
    int loadSettings();
    void LoadKeyboardLayouts();
    // The keyboard file (mode 0) or the layout's display name (mode != 0) to
    // use now; `KeyFile` when nothing matches.
    QString GetKeyboard(const QString& KeyFile, int mode, const KeyboardChoice& choice);

    // The monitor's workstation file: DataPath + workstation name + ".wk10".
    QString monitorWorkstationFile() const;

    static constexpr int kMaxPathLength = 4095;

private:
    void create(QString DDir);
    void loadLayoutList(bool withCustomLayouts);
    void fail(const QString& caption, const QString& text);
    QString missingFolderText(const QString& folder) const;

    Options options_;
    std::optional<StartupFailure> failure_;
};

} // namespace program_settings
