#include "editor_session/new_keys_commands.h"

#include "course_model/contents.h"
#include "course_model/drill_kinds.h"
#include "editor_session/editor_session.h"
#include "editor_session/new_keys_rules.h"
#include "editor_session/page_changes.h"
#include "platform/dialogs.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "program_settings/program_settings.h"
#include "settings/localize.h"

#include <QDir>

namespace editor_session {

using course_model::TContents;

QString NewKeysTexts::notWritten(const QString& path)
{
    return QStringLiteral("File ") + QDir::toNativeSeparators(path) + QStringLiteral(" could not be written");
}

QString NewKeysTexts::notRead(const QString& path)
{
    return QStringLiteral("File ") + QDir::toNativeSeparators(path) + QStringLiteral(" could not be read");
}

namespace {

void errorBox(platform::Dialogs& dialogs, const QString& text, const QString& caption)
{
    dialogs.messageBox(text, caption, platform::MsgButtons::Ok, platform::MsgIcon::Error);
}

// The row path of a node, course row first.
QList<int> rowPath(const QModelIndex& node)
{
    QList<int> rows;
    for (QModelIndex up = node; up.isValid(); up = up.parent())
        rows.prepend(up.row());
    return rows;
}

} // namespace

bool NewKeysCommands::ask(NewKeysEntry& entry)
{
    entry.layoutIndex = layoutIndex_;
    const bool answered = askKeys && askKeys(entry);
    // The dialog's list keeps the layout it shows as it closes, also after
    // Cancel, and opens with it next time.
    layoutIndex_ = entry.layoutIndex;
    return answered;
}

std::optional<NewKeysCommands::Outcome> NewKeysCommands::askLine(const QStringList& held, NewKeysEntry& entry,
                                                                  QString& line)
{
    if (!ask(entry))
        return Outcome::Nothing;
    line = NewKeysRules::buildLine(NewKeysRules::prefixFor(entry.layoutIndex), entry.text);
    if (line.isEmpty())
        return Outcome::Nothing;
    if (NewKeysRules::holds(held, line)) {
        errorBox(*session_.workspace().services.dialogs, NewKeysTexts::duplicate(), session_.workspace().texts.T(1));
        return Outcome::Refused;
    }
    return std::nullopt;
}

NewKeysCommands::Outcome NewKeysCommands::AddNewkeysClick()
{
    course_model::TExercise* exercise = session_.currentExercise;
    course_model::TChapter* lesson = session_.currentLesson;
    if (!exercise || !lesson || !session_.currentCourse)
        return Outcome::Nothing;
    NewKeysEntry entry;
    QString line;
    if (const std::optional<Outcome> stop = askLine(exercise->KeyLevelList, entry, line))
        return *stop;
    markCourseChanged(session_);
    // A longer set of keys takes the place of a line whose keys it begins with.
    const int replaced =
        NewKeysRules::firstPrefixLine(lesson->KeyLevelDataList, NewKeysRules::keysOf(line), session_.keyboardContext().materialBase);
    if (replaced >= 0)
        lesson->KeyLevelDataList.removeAt(replaced);
    exercise->KeyLevelList << line;
    lesson->KeyLevelDataList << line;
    return saveAndReread();
}

NewKeysCommands::Outcome NewKeysCommands::EditNewkeysClick(const QString& item)
{
    course_model::TExercise* exercise = session_.currentExercise;
    course_model::TChapter* lesson = session_.currentLesson;
    if (item.isEmpty() || !exercise || !lesson || !session_.currentCourse)
        return Outcome::Nothing;
    const QString base = session_.keyboardContext().materialBase;
    const int shown = NewKeysRules::lineOfItem(exercise->KeyLevelList, item, base);
    if (shown < 0)
        return Outcome::Nothing;
    const QString oldLine = exercise->KeyLevelList[shown];
    NewKeysEntry entry;
    if (const int index = NewKeysRules::layoutIndexOf(oldLine); index >= 0)
        layoutIndex_ = index;
    entry.text = NewKeysRules::keysOf(oldLine);
    QString line;
    if (const std::optional<Outcome> stop = askLine(exercise->KeyLevelList, entry, line))
        return *stop;
    markCourseChanged(session_);
    exercise->KeyLevelList.removeAt(shown);
    if (const int inLesson = NewKeysRules::lineOfItem(lesson->KeyLevelDataList, item, base); inLesson >= 0)
        lesson->KeyLevelDataList.removeAt(inLesson);
    exercise->KeyLevelList << line;
    lesson->KeyLevelDataList << line;
    return saveAndReread();
}

NewKeysCommands::Outcome NewKeysCommands::RemoveNewkeysClick(const QString& item)
{
    course_model::TExercise* exercise = session_.currentExercise;
    if (!exercise || !session_.currentCourse)
        return Outcome::Nothing;
    if (item.isEmpty()) {
        errorBox(*session_.workspace().services.dialogs, NewKeysTexts::selectRowFirst(), session_.workspace().texts.T(1));
        return Outcome::Refused;
    }
    if (platform::dialogs().messageBox(NewKeysTexts::confirmRemove(), NewKeysTexts::removeCaption() + item,
                                       platform::MsgButtons::YesNo, platform::MsgIcon::Warning)
        != platform::mrYes)
        return Outcome::Nothing;
    const int shown = NewKeysRules::lineOfItem(exercise->KeyLevelList, item, session_.keyboardContext().materialBase);
    if (shown < 0)
        return Outcome::Nothing;
    markCourseChanged(session_);
    // The lesson keeps the line, so the writer puts it before the next
    // exercise: the keys come one exercise later. After the lesson's last
    // exercise no exercise follows, and the writer keeps lines there, so the
    // lesson loses the line too: the keys leave the course.
    const QString line = exercise->KeyLevelList.takeAt(shown);
    course_model::TChapter* lesson = session_.currentLesson;
    if (lesson && !lesson->Exercises.empty() && lesson->Exercises.back().get() == exercise)
        lesson->KeyLevelDataList.removeOne(line);
    return saveAndReread();
}

NewKeysCommands::Outcome NewKeysCommands::saveAndReread()
{
    TContents* course = session_.currentCourse;
    program_settings::TProgramSettings* program = session_.programSettings();
    if (!course || !program)
        return Outcome::SaveFailed;
    const QString path = platform::paths::resolve(program->CrsPath + course->PureFileName);
    // A course that cannot be written keeps its changes in memory (and its
    // "*"); reading the file back would throw them away.
    if (course->SaveToFile(path) < 0) {
        errorBox(*session_.workspace().services.dialogs, NewKeysTexts::notWritten(path), session_.applicationTitle());
        return Outcome::SaveFailed;
    }
    course->EditorChanges = false;
    // The preview course keeps its progress before the file is read again,
    // so that the new one reads it as it is now.
    session_.dropPreviewCourse();
    int status = 0;
    std::unique_ptr<TContents> fresh = TContents::CreateFromFile(path, 0, 35, status, session_.learnerView());
    if (!fresh || status != 0) {
        // The file holds the course as it is in memory: the old objects stay.
        errorBox(*session_.workspace().services.dialogs, NewKeysTexts::notRead(path), session_.applicationTitle());
        return Outcome::SaveFailed;
    }
    const QModelIndex courseNode = session_.tree().indexOf(course);
    UpdateContentsPointers(*fresh, courseNode);

    // The old course goes only now, with nothing current left pointing into it.
    for (auto it = session_.ContList.begin(); it != session_.ContList.end(); ++it)
        if (it->get() == course) {
            session_.ContList.erase(it);
            break;
        }
    // Appended, so that later walks over all courses (Save All) meet it last.
    session_.ContList.push_back(std::move(fresh));
    return Outcome::Saved;
}

bool NewKeysCommands::UpdateContentsPointers(TContents& fresh, const QModelIndex& courseNode)
{
    TContents* old = CourseTreeModel::courseOf(courseNode);
    session_.dropPreviewCourse();
    if (!old)
        return false;
    const QList<int> selectedPath = rowPath(session_.selectedNode);
    const bool selectedHere = session_.selectedNode.isValid()
                              && CourseTreeModel::courseNodeOf(session_.selectedNode) == courseNode;
    if (session_.currentCourse == old) {
        session_.currentCourse = nullptr;
        session_.currentLesson = nullptr;
        session_.currentExercise = nullptr;
        session_.currentDrill = nullptr;
    }
    const CourseTreeModel::ShapeDifference difference = session_.tree().replaceCourse(*old, fresh);
    if (difference != CourseTreeModel::ShapeDifference::None)
        errorBox(*session_.workspace().services.dialogs, difference == CourseTreeModel::ShapeDifference::Exercises ? NewKeysTexts::exercisesMoved()
                                                                           : NewKeysTexts::lessonsOrDrillsMoved(), session_.workspace().texts.T(1));
    if (selectedHere) {
        // A re-pointed selection kept its place; a rebuilt course is searched
        // by the same rows, as far down as they still lead.
        QModelIndex node = session_.selectedNode;
        if (!node.isValid()) {
            for (int row : selectedPath) {
                const QModelIndex child = session_.tree().index(row, 0, node);
                if (!child.isValid())
                    break;
                node = child;
            }
        }
        session_.select(node);
    }
    return difference == CourseTreeModel::ShapeDifference::None;
}

} // namespace editor_session
