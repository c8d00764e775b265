#pragma once
// What the main window's status bar says after the author's actions. Each
// action replaces the message of the one before, so that a note never
// outlives the state it describes.
#include "editor_session/edit_commands.h"

#include <QString>

namespace editor_session {

struct StatusTexts {
    // After an edit on a page, while it is not saved.
    static QString dataChanged() { return QStringLiteral("Data changed - Remember to save changes"); }
    // After Save All Changes: how many courses were written, the drill text
    // file, and how many writes failed.
    static QString saved(const SaveOutcome& outcome);
    // After Undo Drill Text Changes read the file back.
    static QString undone(const QString& fileName);
    // Before anything is loaded, and after a selection: what is loaded.
    static QString loaded(int courses, int lessons, int exercises, int drills);
};

} // namespace editor_session
