#pragma once
// EditorSession: the course editor without its window. It runs the start-up
// sequence (folders, language texts, program, policy and workstation
// settings, the editor's own user, its keyboard layout, the courses), keeps
// the loaded courses and the tree model over them, and answers what selecting
// a node makes current. The main window (TAppForm) only shows what it holds
// and asks it through its methods; tests drive it directly.
//
// It fills the workspace it is given (language texts, policy and workstation
// settings, the current user and layout, the error log's folder); tests give
// it a workspace of their own.
#include "course_model/drill_kinds.h"
#include "course_model/learner_values.h"
#include "editor_session/course_tree_model.h"
#include "editor_session/drill_text_area.h"
#include "editor_session/edit_hooks.h"
#include "editor_session/material_verification.h"
#include "workspace/workspace.h"

#include <QPersistentModelIndex>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace program_settings {
class TProgramSettings;
}

namespace course_model {
class TChapter;
class TContents;
class TEventLoader;
class TExercise;
} // namespace course_model

namespace editor_session {

// Texts the start-up and the course tree show.
struct EditorTexts {
    static QString noSettingsFile() { return QStringLiteral("Neither Coursewright.dyn or POLICY.DYN not found"); }
    static QString alreadyRunning()
    {
        return QStringLiteral("It appears another Coursewright is already running. Please close it first.");
    }
    static QString confirmReload()
    {
        return QStringLiteral(
            "Some changes were made. Are you sure you want to loose unsaved changes to course(s)?");
    }
    static QString nexlanRestart()
    {
        return QStringLiteral("Notice: To make your new courses or adjusted lessons available to students,  Korvala "
                              "Nexlan Server needs to be restarted!\rPlease stop and start server from Start "
                              "Menu/Korvala Nexlan");
    }
    static QString wrongNexlanMode() { return QStringLiteral("Standard editor in wrong Nexlan mode"); }
};

// The program's identity as the About box and the error log show it.
struct EditorVersion {
    static QString version() { return QStringLiteral("12.01"); }
    static QString build() { return QStringLiteral("900"); }
    static QString compiled() { return QStringLiteral("2026-04-27"); }
    static QString platform() { return QStringLiteral("Coursewright"); }
    // version + " Build " + build + " Compiled " + compile date
    static QString versionLine();
};

// What the window shows after a node was selected.
struct SelectionView {
    NodeKind kind = nkCourse;
    bool previewEnabled = true;
    bool moveButtonsVisible = false;
    QString popupInsertCaption;   // first item of the pop-up menu
    QString popupAppendCaption;   // second item of the pop-up menu
    QString fileNewCaption1;      // File menu "New" items
    QString fileNewCaption2;
    QString windowCaption;        // with "*" when the course has unsaved changes
    QString applicationTitle;
    bool openSettingsDialog = false;   // the editor's user is new
};

class EditorSession {
public:
    struct Options {
        QString installationFolder;        // empty: program_settings::InstallationFolder()
        bool changeCurrentFolder = true;   // the program works from its own folder
    };

    // The session fills `ws` (texts, settings, the editor's user and layout)
    // and works in it; `ws` outlives the session.
    explicit EditorSession(workspace::Workspace& ws);
    EditorSession(workspace::Workspace& ws, const Options& options);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // The start-up sequence. False when the program must end: the reason has
    // been shown (message box or error report) and exitCode() is not 0.
    bool start();
    int exitCode() const { return exitCode_; }
    // Whether the keyboard layout could not be loaded: the window then opens
    // without courses.
    bool keyboardMissing() const { return keyboardMissing_; }

    // Lists and loads every course file of the course folder into ContList
    // and the tree. False when there is none: error -6123 has been reported
    // and the program must end.
    bool loadCourses();
    enum class ReloadResult { Reloaded, Cancelled, Ended };
    // Asks before dropping unsaved changes, then loads all courses again.
    ReloadResult reload();

    // Loads the keyboard file the editor's user chose (or the detected one)
    // into a new layout object, which becomes the workspace's layout only
    // when it loaded: on failure error -500 names the path tried and the
    // old layout stays. False on failure.
    bool reloadKeyboard();
    // Frees every course and loads them all again, without asking: the
    // caller has dealt with unsaved changes. False when no course is left
    // (reported, as at start-up).
    bool reloadAllCourses();

    // Makes the node's objects (a node of tree()) current and computes the
    // keys; what the window shows comes back. An invalid node changes nothing.
    SelectionView select(const QModelIndex& node);

    // Closing: saves what the author confirms (through saveAllChanges), frees
    // the courses and settings and writes the editor's user back. Runs once.
    void close();
    bool closed() const { return closed_; }

    // Whether some course or the drill text has unsaved changes.
    bool hasUnsavedChanges() const;

    // --- hooks for the window ----------------------------------------------

    // Save All Changes; the edit commands install it. Unset: nothing to save.
    std::function<void()> saveAllChanges;
    // The review data of a course, which the drill page (the wizard drill's
    // "build now?" question, "Update Review Data") and Make a drill editable
    // both use. Unset hooks build and find nothing.
    ReviewDataHooks reviewData;
    // The progress window: started with the number of course files, one
    // step per file, ended after the last. Empty hooks show nothing.
    struct ProgressHooks {
        std::function<void(int)> started;
        std::function<void()> step;
        std::function<void()> ended;
    };
    void setProgressHooks(ProgressHooks hooks) { progress_ = std::move(hooks); }

    // "&Verify Study Material.." (the selected course) or "Verify All
    // Courses" (every course file, any language): offers to save unsaved
    // drill text first, then gives what to check. No courses when nothing
    // is selected for the first.
    VerificationRun prepareVerification(bool allCourses);
    // The layout variants of drills that run for the editor's user and layout.
    course_model::KeyboardContext keyboardContext() const;
    // The editor's user, layout and policy, as courses are read with them.
    course_model::LearnerView learnerView() const;
    // Lets the preview course go, keeping its progress in the user; the next
    // selection reads its course again and makes it the user's current one.
    void dropPreviewCourse();

    // --- state -------------------------------------------------------------

    CourseTreeModel& tree() { return tree_; }
    workspace::Workspace& workspace() const { return ws_; }
    program_settings::TProgramSettings* programSettings() const { return program_.get(); }
    // The installation folder, ending in "/".
    QString programFolder() const { return root_; }
    // Language text 1 + " Course Editor".
    QString applicationTitle() const { return appTitle_; }

    std::vector<std::unique_ptr<course_model::TContents>> ContList;
    course_model::TContents* currentCourse = nullptr;
    course_model::TChapter* currentLesson = nullptr;
    course_model::TExercise* currentExercise = nullptr;
    course_model::TEventLoader* currentDrill = nullptr;
    QPersistentModelIndex selectedNode;
    int selectionKind = nkCourse;
    std::unique_ptr<course_model::TContents> previewCourse;
    QString g_Contentsfilename;
    bool g_Changed = false;
    bool G_CRSChanged = false;
    QString g_EditorFileName;
    // The text of g_EditorFileName as the drill page shows and the author edits it.
    DrillTextArea drillText;
    QString G_thekeys;
    QString G_newkeys;
    QString g_activelang;
    bool newuser = false;

    // The course page's and drill page's choice lists.
    QStringList courseLanguages;
    QStringList courseKeyboards;
    QStringList drillObjectives;

    // Counts of what is loaded: courses, lessons, exercises, drills.
    struct Counts {
        int courses = 0, lessons = 0, exercises = 0, drills = 0;
    };
    Counts counts() const;

private:
    bool end();
    bool openUser();
    void loadKeyboard();
    bool loadKeyboardFile();
    void fillChoiceLists();
    void returnToRootPath() const;
    // Loads the course as the preview course when it is not already, and
    // makes it the user's current course: its key levels become the user's.
    void ensurePreviewCourse(const course_model::TContents& course);
    void freeCourses();

    workspace::Workspace& ws_;
    Options options_;
    QString root_;
    QString appTitle_;
    std::unique_ptr<program_settings::TProgramSettings> program_;
    CourseTreeModel tree_;
    ProgressHooks progress_;
    // The course file whose key levels the user's key-level list holds.
    QString keyLevelsFile_;
    int exitCode_ = 0;
    bool keyboardMissing_ = false;
    bool started_ = false;
    bool settingsInstalled_ = false;
    bool userInstalled_ = false;
    bool keyboardInstalled_ = false;
    bool closed_ = false;
};

} // namespace editor_session
