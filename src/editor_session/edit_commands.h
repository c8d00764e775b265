#pragma once
// The edit commands of the editor's main window without the window: new,
// delete and move of tree nodes, Save All Changes, Undo Drill Text Changes
// and Make a drill editable. Each acts on the session's selected node and
// current objects and keeps the tree, the objects and the change marks in
// step; the window only calls them and shows the node they return.
//
// Creating the commands installs Save All Changes as the session's
// saveAllChanges, which closing the editor calls.
#include "editor_session/edit_hooks.h"

#include <QModelIndex>
#include <QString>

namespace course_model {
class TChapter;
class TContents;
class TEventLoader;
class TExercise;
} // namespace course_model

namespace editor_session {

class EditorSession;

// Texts the commands show.
struct EditCommandTexts {
    static QString deleteLesson()
    {
        return QStringLiteral("Warning: The chosen lesson will be deleted\rAre you sure you want to delete it in whole?");
    }
    static QString deleteExercise()
    {
        return QStringLiteral(
            "Warning: The chosen exercise will be deleted\rAre you sure you want to delete it in whole?");
    }
    static QString deleteDrill()
    {
        return QStringLiteral("Warning: The chosen drill will be deleted\rAre you sure you want to delete it in whole?");
    }
    static QString deleteCourse()
    {
        return QStringLiteral(
            "Warning: The selected course will be permanently deleted!\rAre you sure you want to delete the whole "
            "course?");
    }
    static QString confirmCourseErase()
    {
        return QStringLiteral("Confirmation: Are you really sure you want to erase this course from the disk?");
    }
    static QString askSaveCourse() { return QStringLiteral("Do you want to save the changes to course: "); }
    static QString saveFailures()
    {
        return QStringLiteral("Failed to save the course Files\rThe files are in use!\ramount of failures: ");
    }
    static QString nexlanNewCourse()
    {
        return QStringLiteral(
            "The new course has been created.\rNotice: You must restart Korvala Nexlan to make course visible");
    }
    static QString askBuildReviewData()
    {
        return QStringLiteral(
            "There isn't yet updated Review Data available\rDo you want to update Review Wizard Data now?");
    }
};

// What one Save All Changes did, for the status bar.
struct SaveOutcome {
    int savedCourses = 0;      // written, with the author's Yes
    int failures = 0;          // course files or export sets not written
    QString savedTextFile;     // the drill text file's name (no folder), empty when none
    bool textFailed = false;   // the open drill text could not be written
};

class EditCommands {
public:
    explicit EditCommands(EditorSession& session);
    ~EditCommands();
    EditCommands(const EditCommands&) = delete;
    EditCommands& operator=(const EditCommands&) = delete;

    CourseExportHooks exportHooks;

    // New. The first File/pop-up item inserts before the selected node, the
    // second appends inside it. The node to show comes back (it has been
    // selected in the session); invalid when nothing was added.
    QModelIndex FileNew1Execute();
    QModelIndex FileNew2Execute();
    QModelIndex AddNewCourse1Click();

    // Delete after the questions; the node selected afterwards comes back
    // (invalid when nothing was deleted or nothing is left to select).
    QModelIndex DeleteNode();

    // Moves the selected exercise or drill one place; the moved node comes back.
    QModelIndex ArrowUpDown(bool down);

    SaveOutcome SaveChanges1Click();
    // False when the open text file is missing or cannot be read (reported).
    bool UndoChanges1Click();
    // False when nothing was made (reported where there is a reason).
    bool MakeFileClick();

private:
    QModelIndex newLesson(course_model::TContents& course, int row);
    QModelIndex newExercise(course_model::TChapter& lesson, int row);
    QModelIndex newDrill(course_model::TExercise& exercise, int row);
    QModelIndex shown(const QModelIndex& node);

    QModelIndex deleteCourse();
    // Lets go of the current objects before `deleted` is freed.
    void forgetCurrent(const QModelIndex& deleted);

    // Save All: one course; false when its file could not be written.
    bool saveCourse(course_model::TContents& course, int& exportFailures);
    // Writes the open drill text when it has changes; what it did goes into `outcome`.
    void saveDrillText(SaveOutcome& outcome);

    QString courseFolder() const;

    EditorSession& session_;
};

} // namespace editor_session
