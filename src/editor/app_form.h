#pragma once
// TAppForm: the course editor's main window. The course tree on the left,
// the detail pages on the right, menus, tool bar and status bar. Everything
// it shows comes from its EditorSession; the window only routes the author's
// actions to it.
#include "editor_session/edit_commands.h"
#include "editor_session/editor_session.h"
#include "editor_session/new_keys_commands.h"
#include "editor/preview_window.h"
#include "editor/tree_icons.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QTreeView;

namespace editor {

class CourseDetails;
class DrillDetails;
class ExerciseDetails;
class LessonDetails;
class NodeFindBar;
class ProgressWindow;
class TKeyboardWindow;
class TNewKeysForm1;
class TReviewGenerator;
class TTheSettingsDlg;
class TreeDrawingModel;

class TAppForm : public QMainWindow {
    Q_OBJECT
public:
    // The session must have started; the window shows its courses.
    explicit TAppForm(editor_session::EditorSession& session, QWidget* parent = nullptr);
    ~TAppForm() override;

    QTreeView* courseTree() const { return CourseTree; }
    // Selects the node of the session's tree (as a click would).
    void selectNode(const QModelIndex& node);
    const editor_session::SelectionView& selection() const { return view_; }

    // Places the window over the desktop's work area, its top 5 pixels down.
    void placeOnWorkArea();
    // Opens the first lesson of the first course down to its drills and
    // selects its first exercise.
    void showFirstLesson();

    // Handlers named after the controls they serve.
    void CourseTreeChange();
    void ReloadCourselist1Click();
    void File1Click();
    void Edit1Click();
    void HelpAbout1Execute();
    void FileExit1Execute();
    void FileSave1Execute();
    void FileOpen1Execute();
    void RunKorvala1Click();
    void EditCurrentCourse1Click();
    void GenerateLessonPlan1Click();
    void VerifyMaterial1Click();
    void VerifyAllCourses1Click();
    void GenerateWizardDatabase1Click();
    // Toolbar "Keys", menu "Show &Virtual Keyboard": shows or hides the keyboard window.
    void ShowVirtualKbdClick();
    // Toolbar "Settings", menu "Settings..": the keyboard layout settings,
    // then every course loaded again.
    void Settings1Click();
    TKeyboardWindow* keyboardWindow() const { return keyboardWindow_; }
    TNewKeysForm1* newKeysForm() const { return newKeysForm_; }
    TTheSettingsDlg* settingsDialog() const { return settingsDlg_; }
    editor_session::NewKeysCommands& newKeysCommands() { return newKeys_; }
    // The report window of the verification; created on first use.
    TReviewGenerator* reviewGenerator() const { return generator_; }

    QAction* action(const QString& objectName) const;
    // The edit commands; the program plugs their export and review-data hooks in.
    editor_session::EditCommands& commands() { return commands_; }
    PreviewWindow& preview() { return preview_; }

    NodeFindBar* findBar() const { return findBar_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // A new palette or style: the command pictures are drawn again in it.
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    // The tool tips of the tool bar's commands (app_form_look.cpp).
    void describeCommands();
    // The commands' pictures in the window's palette (app_form_look.cpp).
    void showCommandIcons();
    void buildCentre();
    void applySelection();
    // No node is selected (before the first selection, or while the courses
    // are loaded again): the pages are disabled, the caption is the program's.
    void showNoSelection();
    // After the courses were loaded again: the node of `path` is selected, or
    // its nearest parent that is still there, else the start's selection.
    void reselect(const QString& path);
    // After an author's edit on a page: caption with "*", status note.
    void pageEdited();
    // The caption with "*" while the current course has unsaved changes.
    void refreshCaption();
    void updateCommandStates();
    void showStatus();
    void treeContextMenu(const QPoint& pos);
    void wireEditCommands();
    // After an edit command: its node is shown, the caption and commands follow.
    void afterEdit(const QModelIndex& node);
    void verify(bool allCourses);
    void wireKeyboardAndSettings();
    // After a new-keys command: the page shows the lists (read back or as
    // they are in memory) and the caption the course's state.
    void afterNewKeys(editor_session::NewKeysCommands::Outcome outcome);
    // The keyboard window follows a selected drill.
    void showDrillKeys();

    editor_session::EditorSession& session_;
    editor_session::EditCommands commands_;
    PreviewWindow preview_{session_};
    TreeIcons icons_;
    editor_session::SelectionView view_;
    QTreeView* CourseTree = nullptr;
    TreeDrawingModel* drawing_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    CourseDetails* courseDetails_ = nullptr;
    LessonDetails* lessonDetails_ = nullptr;
    ExerciseDetails* exerciseDetails_ = nullptr;
    DrillDetails* drillDetails_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QLabel* statusLabel_ = nullptr;
    NodeFindBar* findBar_ = nullptr;
    ProgressWindow* progress_ = nullptr;
    TReviewGenerator* generator_ = nullptr;
    editor_session::NewKeysCommands newKeys_;
    TNewKeysForm1* newKeysForm_ = nullptr;
    TKeyboardWindow* keyboardWindow_ = nullptr;
    TTheSettingsDlg* settingsDlg_ = nullptr;
    // The new author's settings dialog waits for the selection to finish.
    bool settingsForNewUserQueued_ = false;
    // While the start opens its first lesson, opening a branch selects nothing.
    bool openingFirstLesson_ = false;
};

} // namespace editor
