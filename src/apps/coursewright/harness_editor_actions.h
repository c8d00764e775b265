#pragma once
// Harness actions in the editor window for --screenshot runs, after --select:
//   --new-keys add:KEYS | edit:ITEM=KEYS | remove:ITEM   [--new-keys-layout N]
//        runs Add Keys, Edit or Remove of the exercise page, the "Introduced
//        Keys" dialog answered with KEYS and layout N (0..4), the removal
//        confirmed; prints the outcome, the messages and the page's list.
//   --generate-drill        presses "Generate Drill" on the selected NEWKEYS drill
//                           and prints the drill text and whether Undo is enabled.
//   --keyboard-window       shows the keyboard window before the selection
//                           (prints its caption afterwards);
//   --keyboard-shot FILE    grabs it into FILE (PNG).
//   --settings-layout NAME  runs Settings with NAME chosen in the layout list;
//   --settings-lang all|NAME   and the language filter (all, or a language name);
//                           the choices are stored as the dialog's OK stores them.
//   --command NAME          presses an editor command on the selection
//                           (repeatable, in order; harness_commands.h);
//   --answer yes|no|ok|cancel  answers the next question (repeatable);
//   --dump                  prints every visible control and its text at the end.
// These run offscreen and end after the actions, with or without --screenshot.
#include "harness_grab.h"
#include <QString>
#include <QStringList>

namespace editor_session {
class EditorSession;
}

namespace editor {
class TAppForm;
} // namespace editor

namespace coursewright {

struct EditorActions {
    QString newKeys;
    QString newKeysLayout;
    bool generateDrill = false;
    bool keyboardWindow = false;
    QString keyboardShot;
    QString settingsLayout;
    QString settingsLang;
    QStringList commands;
    QList<int> answers;
    bool dump = false;
    PageGrabber grabber;   // how the pictures are taken

    bool any() const;
    // Relative output files become the current folder's.
    void resolvePaths();
    // Takes the option at args[i] (and its value) when it is one of these;
    // false when it is not. `bad` is set for a missing value or a repeat.
    bool take(const QStringList& args, qsizetype& i, bool& bad);
};

QString editorActionsUsage();

// Before the selection: the keyboard window.
void prepareEditorActions(editor::TAppForm& form, const EditorActions& actions);
// After the selection; prints what the actions did. 0, or 2 for a bad value.
int runEditorActions(editor::TAppForm& form, editor_session::EditorSession& session, const EditorActions& actions);

} // namespace coursewright
