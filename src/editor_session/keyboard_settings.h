#pragma once
// The "Keyboard Layout Settings" dialog without its widgets, and the
// Settings command around it. The dialog's choices are settings of the
// editor's own user, saved at every change, because the program settings
// read them back whenever the keyboard file is picked.
#include <QString>
#include <QStringList>
#include <functional>

namespace editor_session {

class EditorSession;

// What the dialog shows when it opens.
struct KeyboardSettingsView {
    QStringList layoutNames;     // Keyboardbase
    int layoutIndex = 0;
    bool autoDetect = false;     // AutoDetect, else Manual
    QStringList languageNames;   // LangFilter
    int languageIndex = 0;
    bool oneLanguage = false;    // onelang, else alllangs
};

class KeyboardSettings {
public:
    explicit KeyboardSettings(EditorSession& session) : session_(session) {}

    // FormCreate: the language list at position 0; "Display only courses in"
    // when the user has an editor language. Runs once, before the first open.
    KeyboardSettingsView FormCreate() const;
    // Settings1Click step 3: the values the dialog opens with.
    KeyboardSettingsView open() const;

    // The handlers. Each stores its settings and saves the user at once.
    void AutoDetectClick(const QString& layoutName);
    void ManualClick(const QString& layoutName);
    void KeyboardbaseChange(const QString& layoutName);   // switches to Manual
    void LangFilterChange(int position);                  // switches to onelang
    void onelangClick(int position);
    void alllangsClick();

    // The tree's language filter when the dialog closes.
    QString activeLanguage(bool allLanguages, int position) const;

private:
    void storeLayout(const QString& layoutName, bool autoDetect);
    void storeLanguage(const QString& code);

    EditorSession& session_;
};

// Settings1Click without the windows: what happens before the dialog opens
// and after it closes.
class SettingsCommand {
public:
    explicit SettingsCommand(EditorSession& session) : session_(session) {}

    // Step 1: the new-user flag goes; unsaved courses go through Save All
    // (which asks course by course); unsaved drill text alone is asked about
    // too, since reloading would drop it. Nothing here can cancel.
    void before();
    // Steps 5 and 6: the tree's language filter, then every course loaded
    // again (the preview course goes first). False when no course is left.
    bool after(const QString& activeLanguage);

    static QString askSaveDrillText() { return QStringLiteral("Do you want to save the changes to course(s)?"); }

private:
    EditorSession& session_;
};

} // namespace editor_session
