#pragma once
// Where tests live: the custom-story folder of the installation and the
// per-user folder under the user's local application data.
#include <QProcessEnvironment>
#include <QString>

namespace typing_test {

// $XDG_DATA_HOME/Korvala12/TestTexts (XDG_DATA_HOME else $HOME/.local/share),
// read from the environment the caller passes; empty when neither is set.
QString perUserTestFolder(const QProcessEnvironment& environment);

// Creates the folder (and its parents) when it is missing; false when it
// cannot be created or is not a folder.
bool ensureTestFolder(const QString& folder);

// The folder new tests go to: the per-user folder when the custom-story folder
// cannot be written by this user (or is missing and cannot be created) or lies
// under /usr or /opt, where packages install; else the custom-story folder.
QString newTestFolder(const QString& customStoryPath, const QString& perUserFolder);

// "Unable to create the custom test folder." with the folder and the advice.
QString cannotCreateTestFolderMessage(const QString& folder);

} // namespace typing_test
