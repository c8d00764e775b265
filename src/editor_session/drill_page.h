#pragma once
// The drill page without widgets: the fields every kind shares (layout,
// duration, cursor flag, goals and objective, in drill_page.cpp), what the
// page shows for each kind and the opening of the drill's text file
// (drill_page_show.cpp), and the kind's own handlers (drill_page_kinds.cpp).
// Every write goes through the drill's field list, so empty-field
// placeholders keep every position.
#include <QString>
#include <QStringList>
#include <functional>

namespace editor_session {

class EditorSession;

struct DrillPageValues {
    QStringList layouts;          // the "Displayed" entries
    int layoutIndex = -1;
    QStringList kinds;            // the "Type of Drill" entries
    int kindIndex = -1;
    int durationMinutes = 0;
    QString durationLabel;
    bool cursor = false;          // position 4 is "true"
    QStringList goals;            // positions 10 to 14, "0" each when absent
    QStringList objectives;
    int objectiveIndex = 0;       // position 15 when it is a valid index, else 0 ("n/a")
};

// The drill page's inner pages, in the order of its notebook.
enum class DrillInnerPage { Text = 0, Message = 1, NewKeys = 2, Advanced = 3, KeyIntro = 4 };

// The key-introduction page's choice of displayed keys.
enum class IntroKeys { Enter, Space, NewKeys, Other };

// What ShowDrill puts on the page for the current drill's kind.
struct DrillShowView {
    QString kind;                       // the kind word, upper-case
    DrillInnerPage page = DrillInnerPage::Text;
    bool makeEditableVisible = true;    // "Make a drill editable"
    bool updateReviewVisible = true;    // "Update Review Data"
    bool cursorVisible = true;
    QString advancedText;

    // The editing area.
    bool areaEnabled = true;
    QString fontFamily = QStringLiteral("Georgia");
    int fontSize = 0;                   // points; 0 keeps the widget's own
    int areaWidth = 810;
    bool wordWrap = false;
    QString text;                       // lines separated by "\n", attribution lines as "(C) "
    int gauge = 0;

    // Key introduction.
    IntroKeys introKeys = IntroKeys::NewKeys;
    QString customKeys;
    bool introPress = true;

    // Message pages: the file list and its choice.
    QString messageTitle;
    QString fileFolder;
    QStringList fileMasks;
    QStringList files;
    QString selectedFile;

    // New-keys drills.
    int repeatTimes = 0;
    int maxRepeats = 0;

    QString debugLine;                  // the rebuilt drill line
};

// What a key typed into a drill text does.
struct TypedKeyOutcome {
    QString text;          // what goes into the text
    bool refused = false;  // some character became "_"; the note is refusedKeyNote()
};

class DrillPage {
public:
    // Goal positions in the drill line.
    static constexpr int kAccuracy = 10;
    static constexpr int kObjective = 15;
    static constexpr int kGoalFields = 16;

    explicit DrillPage(EditorSession& session) : session_(session) {}

    DrillPageValues values() const;

    // What the page calls on for work that other parts of the editor do.
    // (The review data is the session's reviewData, shared with the edit
    // commands.)
    struct Hooks {
        // "Generate Drill" of a new-keys drill: the key series for the memo.
        std::function<QString()> generateNewKeysDrill;
        // "Make a drill editable": the edit command, then the page shown again.
        std::function<void()> makeDrillEditable;
    };
    Hooks hooks;

    // Fills the page for the current drill: asks to save unsaved drill text,
    // opens the drill's text file (asking to create a missing one), and says
    // what every control shows. Makes the file the open text file and its
    // text the session's drill text.
    DrillShowView ShowDrill();
    // The full path of a file of the course folder; empty when refused.
    QString courseFile(const QString& name) const;

    // Another kind for the drill (index into the "Type of Drill" list). The
    // caller shows the page again with ShowDrill.
    void DrillTypeChange(int index);
    // The drill text changed by the author (typed, pasted, cut or generated):
    // it becomes the session's drill text, marked changed.
    void EditAreaChange(const QString& text);
    // "Update Review Data" (and Yes to the wizard drill's question): builds the
    // current course's review data through the session's hook. False when
    // there is no hook or the build failed.
    bool UpdateReviewData();
    bool canUpdateReviewData() const;
    // The session's drill text, for the views to show after a command
    // (Undo, Save All) changed it.
    QString drillText() const;
    // The text typed into the drill (editing area or one of its memos).
    TypedKeyOutcome EditAreaKeyPress(const QString& typed);
    void MessageTitleChange(const QString& title);
    // A file chosen in the message page's list. For an HTML page its text
    // comes back (for the memo); it becomes the open text file and the
    // session's drill text.
    QString messagepictureChange(const QString& name);
    void newkeysRep1Change(const QString& text);
    void newkeysRep2Change(const QString& text);
    // Key-introduction radios; the custom keys count for IntroKeys::Other.
    void IntroNewKeysClick(IntroKeys keys, const QString& customKeys);
    void IntroPressClick(bool press);

    // The drill runs only where its new layout key matches; the node greys
    // at once and the exercise renumbers.
    void DrillLayoutChange(int index);
    // Minutes as typed; false (nothing changes) when they are not a whole number.
    bool DrillDurationChange(const QString& text);
    void DrillCursorClick(bool checked);
    // `position` is one of 10 to 14.
    void GoalsUpdated(int position, const QString& text);
    void objectComboClick(int index);

    static QString dataCorruption() { return QStringLiteral("Data corruption"); }

private:
    void ensureGoalFields();
    // Step n of ShowDrill: the text source of kinds that have a text.
    void showTextSource(DrillShowView& view);
    void openTextFile(DrillShowView& view, const QString& name);
    void drillChanged();

    EditorSession& session_;
};

} // namespace editor_session
