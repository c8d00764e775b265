// Deleting a lesson, exercise, drill or a whole course.
//
// The order matters: the node to show next is picked while the deleted node
// still exists, the node is taken out of the tree, the current objects and
// the open text file are let go, and only then is the object freed, so that
// nothing points at freed memory at any moment.
#include "editor_session/edit_commands.h"

#include "course_model/contents.h"
#include "editor_session/editor_session.h"
#include "editor_session/policy_modes.h"
#include "editor_session/page_changes.h"
#include "platform/dialogs.h"
#include "platform/services.h"
#include "platform/paths.h"
#include "program_settings/program_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPersistentModelIndex>
#include <algorithm>

namespace editor_session {

namespace {

bool askYes(const QString& text, const QString& caption)
{
    return platform::dialogs().messageBox(text, caption, platform::MsgButtons::YesNo, platform::MsgIcon::Warning)
           == platform::mrYes;
}

// The node shown after `node` is gone: the sibling before it, else its
// parent, else (a first course) the course after it.
QPersistentModelIndex neighbourOf(const QModelIndex& node)
{
    const QAbstractItemModel* model = node.model();
    if (node.row() > 0)
        return QPersistentModelIndex(model->index(node.row() - 1, 0, node.parent()));
    if (node.parent().isValid())
        return QPersistentModelIndex(node.parent());
    return QPersistentModelIndex(model->index(node.row() + 1, 0, node.parent()));
}

// Removes the file when it is there; false when it stays.
bool removeIfPresent(const QString& path)
{
    const QString resolved = platform::paths::resolve(path);
    return !QFileInfo::exists(resolved) || QFile::remove(resolved);
}

} // namespace

void EditCommands::forgetCurrent(const QModelIndex& deleted)
{
    // The open text file belongs to the current drill; it goes only with it,
    // so that unsaved text of a drill elsewhere is kept.
    bool textGoes = false;
    for (QModelIndex n = session_.tree().indexOf(session_.currentDrill); n.isValid(); n = n.parent())
        textGoes = textGoes || n == deleted;
    session_.selectedNode = QPersistentModelIndex();
    session_.currentLesson = nullptr;
    session_.currentExercise = nullptr;
    session_.currentDrill = nullptr;
    if (textGoes) {
        session_.g_EditorFileName.clear();
        session_.g_Changed = false;
        session_.drillText = DrillTextArea{};
    }
}

QModelIndex EditCommands::DeleteNode()
{
    const QModelIndex node = session_.selectedNode;
    if (!node.isValid())
        return {};
    const NodeKind kind = CourseTreeModel::kindOf(node);
    if (kind == nkCourse)
        return deleteCourse();

    // The course counts as changed even when the author answers No.
    markCourseChanged(session_);
    CourseTreeModel& tree = session_.tree();
    const QPersistentModelIndex owner(node.parent());
    const int row = node.row();
    QString text, caption;
    switch (kind) {
    case nkLesson:
        text = EditCommandTexts::deleteLesson();
        caption = QStringLiteral("Deleting ") + CourseTreeModel::lessonOf(node)->Title;
        break;
    case nkExercise:
        text = EditCommandTexts::deleteExercise();
        caption = QStringLiteral("Deleting ") + CourseTreeModel::exerciseOf(node)->ExerciseType;
        break;
    default:
        text = EditCommandTexts::deleteDrill();
        caption = QStringLiteral("Deleting Drill ") + CourseTreeModel::drillOf(node)->EventType;
        break;
    }
    if (!askYes(text, caption))
        return {};

    const QPersistentModelIndex next = neighbourOf(node);
    forgetCurrent(node);
    // Held until the end of this block: freed after the tree and the
    // current objects have let go of it.
    std::unique_ptr<course_model::TChapter> lesson;
    std::unique_ptr<course_model::TExercise> exercise;
    std::unique_ptr<course_model::TEventLoader> drill;
    switch (kind) {
    case nkLesson:
        lesson = tree.takeLesson(*CourseTreeModel::courseOf(owner), row);
        tree.UpdateTreeContents(owner);
        break;
    case nkExercise:
        exercise = tree.takeExercise(*CourseTreeModel::lessonOf(owner), row);
        tree.UpdateTreeLesson(owner);
        break;
    default:
        drill = tree.takeDrill(*CourseTreeModel::exerciseOf(owner), row);
        tree.UpdateTreeExercise(owner);
        break;
    }
    return shown(QModelIndex(next));
}

QModelIndex EditCommands::deleteCourse()
{
    const QModelIndex node = session_.selectedNode;
    course_model::TContents* course = CourseTreeModel::courseOf(node);
    program_settings::TProgramSettings* program = session_.programSettings();
    if (!course || !program)
        return {};
    if (!askYes(EditCommandTexts::deleteCourse(), QStringLiteral("Deleting ") + course->Name)
        || !askYes(EditCommandTexts::confirmCourseErase(), QStringLiteral("Deleting a course")))
        return {};

    const QString file = QDir(program->CrsPath).filePath(course->PureFileName);
    if (!removeIfPresent(file)) {
        // The course stays in the tree: it is still on the disk.
        platform::dialogs().messageBox(QStringLiteral("The course file ") + QDir::toNativeSeparators(file)
                                           + QStringLiteral(" could not be deleted."),
                                       QStringLiteral("Deleting a course"), platform::MsgButtons::Ok,
                                       platform::MsgIcon::Error);
        return {};
    }
    if (nexlanMode(session_.workspace().settings)) {
        const QString base = QDir::cleanPath(session_.programFolder()
                                             + platform::paths::fromWindows(QStringLiteral("..\\..\\appdata\\courses\\")))
                             + u'/' + course->VCourseID;
        QStringList failed;
        for (const char* extension : {".crs", ".au", ".cst", ".des", ".1.base", ".2.base", ".1.def", ".2.def"})
            if (!removeIfPresent(base + QLatin1String(extension)))
                failed << QDir::toNativeSeparators(base + QLatin1String(extension));
        if (!failed.isEmpty())
            platform::dialogs().messageBox(QStringLiteral("These export files could not be deleted:\r")
                                               + failed.join(u'\r'),
                                           QStringLiteral("Deleting a course"), platform::MsgButtons::Ok,
                                           platform::MsgIcon::Error);
    }

    const QPersistentModelIndex next = neighbourOf(node);
    forgetCurrent(node);
    session_.currentCourse = nullptr;
    session_.tree().removeCourse(*course);
    if (session_.g_Contentsfilename == course->PureFileName) {
        session_.dropPreviewCourse();
        session_.g_Contentsfilename.clear();
    }
    auto& list = session_.ContList;
    const auto owned = std::find_if(list.begin(), list.end(), [course](const auto& c) { return c.get() == course; });
    if (owned != list.end())
        list.erase(owned);
    return shown(QModelIndex(next));
}

} // namespace editor_session
