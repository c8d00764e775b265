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
//   --settings-lang all|NAME   and the language filter (all, or a language name).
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

    bool any() const;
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
