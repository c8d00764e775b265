#pragma once
// Where an installed program finds its installation folder. A program run from
// an installation folder (the tutor's own layout) or told one by KORVALA_ROOT
// uses it as it is. A program installed by a package has neither: its
// installation is the user's own copy in $XDG_DATA_HOME/korvala, made from the
// sample installation the package ships in <prefix>/share/korvala the first
// time the program starts.
#include <QString>

namespace program_settings {

// What the decision reads, given by the caller so that tests need no real
// home folder or program path.
struct StartEnvironment {
    QString korvalaRoot;     // KORVALA_ROOT
    QString xdgDataHome;     // XDG_DATA_HOME
    QString home;            // HOME
    QString programFolder;   // the folder of the running program
};

StartEnvironment startEnvironmentOfThisProcess(const QString& programFolder);

struct InstallationPlace {
    QString folder;          // empty: keep the program's own rules (KORVALA_ROOT, the program's folder)
    QString copiedFrom;      // the shipped sample, when this start copied it
    QString error;           // why no installation could be made; shown to the user
};

// True when `folder` looks like an installation: language texts and a lessons folder.
bool holdsInstallation(const QString& folder);

// The shipped sample beside an installed program: <prefix>/share/korvala.
QString shippedSampleFolder(const QString& programFolder);

// Decides the installation folder and, on the first start of an installed
// program, copies the shipped sample into the user's data folder. The copy is
// made under a temporary name and renamed last, so a copy cut short is never
// taken for a complete installation.
InstallationPlace prepareInstallation(const StartEnvironment& env);

} // namespace program_settings

namespace program_settings {

// prepareInstallation for this process; a folder it decides becomes
// KORVALA_ROOT, which every later look-up of the installation folder honours.
// Returns the message to show when no installation could be made.
QString adoptInstallationFolder(const QString& programFolder);

} // namespace program_settings
