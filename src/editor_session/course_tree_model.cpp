/*
 * Shows the editor's open courses as a Qt item model with four levels: course, lesson, exercise
 * and drill. The model works on the course model's own objects. Each index carries its object's
 * address and kind, so lookups go from an index to its object and back again through the Parent
 * pointers and the object's position in its owner's list. addCourse sets those pointers for a
 * whole course, and insertChild sets them for each new child. The model holds only raw course
 * pointers; lessons, exercises and drills are owned by their parents' vectors. The insert, take
 * and move helpers change those vectors between matching begin and end notifications, and the
 * UpdateTree methods renumber children, spread durations and signal the changed texts.
 */
#include "editor_session/course_tree_model.h"

#include "course_model/contents.h"
#include "typing_data/rounding.h"

#include <algorithm>
#include <type_traits>

namespace editor_session {

using course_model::TChapter;
using course_model::TContents;
using course_model::TEventLoader;
using course_model::TExercise;

namespace {

// An index carries its object's address with the node kind in the two low
// bits, which heap objects of these classes never use: the kind is known
// without a lookup, and parent() follows the objects' own Parent pointers.
constexpr quintptr kKindMask = 3;
// Guarantees that the two low bits of every object's address are zero, so ORing the kind into them
// loses nothing.
static_assert(alignof(TContents) > kKindMask && alignof(TChapter) > kKindMask && alignof(TExercise) > kKindMask
              && alignof(TEventLoader) > kKindMask);

template <typename T>
T* objectAs(const QModelIndex& node, NodeKind kind)
{
    // A node of another kind gives null, so callers must check the kind or the result before using
    // it.
    if (!node.isValid() || CourseTreeModel::kindOf(node) != kind)
        return nullptr;
    return reinterpret_cast<T*>(node.internalId() & ~kKindMask);
}

template <typename T>
int rowIn(const std::vector<std::unique_ptr<T>>& list, const T* object)
{
    // A linear search by address. An object that is not in the list gives -1, which nodeFor turns
    // into an invalid index.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == object)
            return int(i);
    return -1;
}

int countInactive(const TExercise& exercise)
{
    return int(std::count_if(exercise.EventLoaders.begin(), exercise.EventLoaders.end(),
                             [](const auto& drill) { return drill->nonactive; }));
}

// Callers must pass a nonzero sum. The rounding is half to even, so shares need not add up to
// total. For example, total 10 and sum 4 give 2.5 for part 1, rounded to 2, and 7.5 for part 3,
// rounded to 8.
int roundedShare(int total, int part, int sum)
{
    return int(typing_data::roundHalfEven(double(total) * part / sum));
}

} // namespace

CourseTreeModel::CourseTreeModel(const settings::TLocalize& texts, QObject* parent)
    : QAbstractItemModel(parent), texts_(texts)
{
}

QModelIndex CourseTreeModel::nodeFor(NodeKind kind, const void* object, int row) const
{
    // A null object, or a row of -1 from rowIn, gives an invalid index.
    if (!object || row < 0)
        return {};
    return createIndex(row, 0, reinterpret_cast<quintptr>(object) | quintptr(kind));
}

NodeKind CourseTreeModel::kindOf(const QModelIndex& node)
{
    // An invalid index, the root, reads as nkCourse; objectAs checks validity separately, so it
    // still returns null for the root.
    return node.isValid() ? NodeKind(node.internalId() & kKindMask) : nkCourse;
}

TContents* CourseTreeModel::courseOf(const QModelIndex& node) { return objectAs<TContents>(node, nkCourse); }
TChapter* CourseTreeModel::lessonOf(const QModelIndex& node) { return objectAs<TChapter>(node, nkLesson); }
TExercise* CourseTreeModel::exerciseOf(const QModelIndex& node) { return objectAs<TExercise>(node, nkExercise); }
TEventLoader* CourseTreeModel::drillOf(const QModelIndex& node) { return objectAs<TEventLoader>(node, nkDrill); }

QModelIndex CourseTreeModel::courseNodeOf(const QModelIndex& node)
{
    // Climbs through parent() to the top level; an invalid node comes back unchanged.
    QModelIndex course = node;
    while (course.parent().isValid())
        course = course.parent();
    return course;
}

QModelIndex CourseTreeModel::indexOf(const TContents* course) const
{
    // Only courses added to the model have an index, and the lower-level overloads require their
    // course to be shown too.
    const auto found = std::find(courses_.begin(), courses_.end(), course);
    return found == courses_.end() ? QModelIndex() : nodeFor(nkCourse, course, int(found - courses_.begin()));
}

QModelIndex CourseTreeModel::indexOf(const TChapter* lesson) const
{
    // The owner chain is checked up to the course. A lesson that still points at a shown course
    // but is no longer in its Chapters gets row -1, and so an invalid index.
    if (!lesson || !lesson->Parent || !indexOf(lesson->Parent).isValid())
        return {};
    return nodeFor(nkLesson, lesson, rowIn(lesson->Parent->Chapters, lesson));
}

QModelIndex CourseTreeModel::indexOf(const TExercise* exercise) const
{
    if (!exercise || !exercise->Parent || !indexOf(exercise->Parent).isValid())
        return {};
    return nodeFor(nkExercise, exercise, rowIn(exercise->Parent->Exercises, exercise));
}

QModelIndex CourseTreeModel::indexOf(const TEventLoader* drill) const
{
    if (!drill || !drill->Parent || !indexOf(drill->Parent).isValid())
        return {};
    return nodeFor(nkDrill, drill, rowIn(drill->Parent->EventLoaders, drill));
}

QModelIndex CourseTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column != 0)
        return {};
    if (!parent.isValid())
        return row < int(courses_.size()) ? nodeFor(nkCourse, courses_[size_t(row)], row) : QModelIndex();
    // Indexes from another model are refused, because their internal ids are not addresses in this
    // one.
    if (parent.model() != this)
        return {};
    switch (kindOf(parent)) {
    case nkCourse: {
        const TContents* course = courseOf(parent);
        // A row past the end gives an invalid index, as does any child asked of a drill.
        return row < int(course->Chapters.size()) ? nodeFor(nkLesson, course->Chapters[size_t(row)].get(), row)
                                                  : QModelIndex();
    }
    case nkLesson: {
        const TChapter* lesson = lessonOf(parent);
        return row < int(lesson->Exercises.size()) ? nodeFor(nkExercise, lesson->Exercises[size_t(row)].get(), row)
                                                   : QModelIndex();
    }
    case nkExercise: {
        const TExercise* exercise = exerciseOf(parent);
        return row < int(exercise->EventLoaders.size())
                   ? nodeFor(nkDrill, exercise->EventLoaders[size_t(row)].get(), row)
                   : QModelIndex();
    }
    case nkDrill:
        return {};
    }
    return {};
}

QModelIndex CourseTreeModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.model() != this)
        return {};
    switch (kindOf(child)) {
    case nkCourse:
        return {};
    case nkLesson:
        // Going through indexOf makes the parent's row its current position in its own owner's
        // list.
        return indexOf(lessonOf(child)->Parent);
    case nkExercise:
        return indexOf(exerciseOf(child)->Parent);
    case nkDrill:
        return indexOf(drillOf(child)->Parent);
    }
    return {};
}

int CourseTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(courses_.size());
    // Only column 0 has children.
    if (parent.column() != 0)
        return 0;
    switch (kindOf(parent)) {
    case nkCourse: return int(courseOf(parent)->Chapters.size());
    case nkLesson: return int(lessonOf(parent)->Exercises.size());
    case nkExercise: return int(exerciseOf(parent)->EventLoaders.size());
    case nkDrill: return 0;
    }
    return 0;
}

int CourseTreeModel::columnCount(const QModelIndex&) const { return 1; }

Qt::ItemFlags CourseTreeModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Drills are the leaves; other nodes may still get children even when they have none now.
    if (kindOf(index) == nkDrill)
        result |= Qt::ItemNeverHasChildren;
    return result;
}

QVariant CourseTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const NodeKind kind = kindOf(index);
    switch (role) {
    case KindRole: return int(kind);
    // The object's address without the kind bits.
    case ObjectRole: return QVariant::fromValue(quintptr(index.internalId() & ~kKindMask));
    case Qt::DisplayRole:
    case ImageRole:
    case SelectedImageRole:
    // These roles share one NodeFormat; any other role returns nothing before the node is
    // formatted.
    case StateImageRole: break;
    default: return {};
    }
    NodeFormat format;
    switch (kind) {
    case nkCourse: format = FormatTreeNodeCourse(*courseOf(index)); break;
    // Formatting a lesson reads its practice time, so data() may change the exercises' durations.
    case nkLesson: format = FormatTreeNodeLesson(*lessonOf(index), texts_); break;
    case nkExercise: format = FormatTreeNodeExercise(*exerciseOf(index)); break;
    case nkDrill: format = FormatTreeNodeEvent(*drillOf(index)); break;
    }
    switch (role) {
    case Qt::DisplayRole: return format.text;
    case ImageRole: return format.image;
    case SelectedImageRole: return format.selectedImage;
    case StateImageRole: return format.stateImage;
    }
    return {};
}

void CourseTreeModel::clear()
{
    // Views are reset, but the courses themselves are not deleted, because the model never owned
    // them.
    beginResetModel();
    courses_.clear();
    endResetModel();
}

QModelIndex CourseTreeModel::addCourse(TContents& course)
{
    // A node is found from its object: one object cannot have two.
    if (const QModelIndex shown = indexOf(&course); shown.isValid())
        return shown;
    const int row = int(courses_.size());
    beginInsertRows(QModelIndex(), row, row);
    // Parent pointers and inactive counts are set before endInsertRows, so views that ask for the
    // new rows find a consistent tree.
    adopt(course);
    // The model keeps a raw pointer, so the course must stay alive until removeCourse has taken it
    // out.
    courses_.push_back(&course);
    endInsertRows();
    return nodeFor(nkCourse, &course, row);
}

void CourseTreeModel::adopt(TContents& course)
{
    for (const auto& lesson : course.Chapters) {
        lesson->Parent = &course;
        for (const auto& exercise : lesson->Exercises) {
            exercise->Parent = lesson.get();
            for (const auto& drill : exercise->EventLoaders)
                drill->Parent = exercise.get();
            // Kept equal to the number of inactive drills; insertChild, takeChild and nodeChanged
            // keep it so afterwards.
            exercise->nonactiveevents = countInactive(*exercise);
        }
        // Reading the practice time settles the exercises' durations in the
        // static duration system before any of their texts is shown.
        lesson->Getpractisetime();
    }
}

bool CourseTreeModel::removeCourse(const TContents& course)
{
    const QModelIndex node = indexOf(&course);
    if (!node.isValid())
        return false;
    beginRemoveRows(QModelIndex(), node.row(), node.row());
    // Only the pointer leaves the list; the course object is untouched.
    courses_.erase(courses_.begin() + node.row());
    endRemoveRows();
    return true;
}

void CourseTreeModel::childrenChanged(const QModelIndex& node)
{
    const int rows = rowCount(node);
    // A node without children emits nothing, and the signal covers one level only.
    if (rows > 0)
        emit dataChanged(index(0, 0, node), index(rows - 1, 0, node), {});
}

void CourseTreeModel::subtreeChanged(const QModelIndex& node)
{
    childrenChanged(node);
    // An exercise's children are drills, which have no children, so the recursion stops there.
    // Started from a course, it reaches the lessons and exercises.
    if (kindOf(node) == nkExercise)
        return;
    const int rows = rowCount(node);
    for (int row = 0; row < rows; ++row)
        subtreeChanged(index(row, 0, node));
}

void CourseTreeModel::nodeChanged(const QModelIndex& node)
{
    if (!node.isValid() || node.model() != this)
        return;
    // A drill's nonactive flag may have changed, so its exercise's count is recomputed before
    // views repaint.
    if (TEventLoader* drill = drillOf(node); drill && drill->Parent)
        drill->Parent->nonactiveevents = countInactive(*drill->Parent);
    emit dataChanged(node, node, {});
}

void CourseTreeModel::UpdateTreeContents(const QModelIndex& courseNode)
{
    TContents* course = courseOf(courseNode);
    if (!course)
        return;
    for (size_t row = 0; row < course->Chapters.size(); ++row) {
        // Lessons are numbered from 1 in list order. For example, after the lesson at row 2 is
        // moved to row 0, it becomes lesson 1.
        course->Chapters[row]->ChapterNumber = int(row) + 1;
        course->Chapters[row]->Getpractisetime();
    }
    // The exercise and drill texts begin with the lesson number too.
    subtreeChanged(courseNode);
}

void CourseTreeModel::UpdateTreeLesson(const QModelIndex& lessonNode)
{
    TChapter* lesson = lessonOf(lessonNode);
    if (!lesson)
        return;
    // Each exercise gets a share of the lesson's minutes in proportion to its current duration.
    // For example, a 45-minute lesson with exercises of 10 and 20 minutes (sum 30) gives them 15
    // and 30. A sum of 0 becomes 1 so the division is defined, and every share is then 0.
    int sum = 0;
    for (const auto& exercise : lesson->Exercises)
        sum += exercise->VDuration;
    if (sum == 0)
        sum = 1;
    const int lessonMinutes = lesson->VDuration;
    for (size_t row = 0; row < lesson->Exercises.size(); ++row) {
        TExercise& exercise = *lesson->Exercises[row];
        // Exercises are numbered from 1 in list order.
        exercise.VID = int(row) + 1;
        exercise.SetDuration(roundedShare(lessonMinutes, exercise.VDuration, sum));
    }
    // The lesson's practice time may be their sum; the drills show the
    // exercise numbers and their new durations.
    emit dataChanged(lessonNode, lessonNode, {});
    subtreeChanged(lessonNode);
}

void CourseTreeModel::UpdateTreeExercise(const QModelIndex& exerciseNode)
{
    TExercise* exercise = exerciseOf(exerciseNode);
    if (!exercise)
        return;
    int sum = 0;
    // Durations are in seconds. Only drills of a whole minute or more count, with their seconds
    // cut down to minutes; 90 seconds counts as 1.
    for (const auto& drill : exercise->EventLoaders)
        if (drill->VDuration / 60 > 0)
            sum += drill->VDuration / 60;
    if (sum == 0)
        sum = 1;
    // In the static system only the drill numbers change, and the durations stay as stored.
    const bool dynamic = !exercise->staticdurationsystem;
    for (size_t row = 0; row < exercise->EventLoaders.size(); ++row) {
        TEventLoader& drill = *exercise->EventLoaders[row];
        drill.EventNumber = int(row) + 1;
        // A drill without a positive length keeps it: its value is a marker,
        // not a share of the exercise.
        if (dynamic && drill.VDuration / 60 > 0) {
            // For example, a 10-minute exercise with drills of 120 and 180 seconds has sum 5. The
            // shares are 4 and 6 minutes, stored as 240 and 360 seconds.
            const int minutes = roundedShare(exercise->VDuration, drill.VDuration / 60, sum);
            drill.VDuration = minutes * 60;
            drill.VDurationRatio = minutes;
        }
    }
    // The lesson's practice time may be the sum of its exercises'.
    if (exercise->Parent)
        exercise->Parent->Getpractisetime();
    emit dataChanged(exerciseNode, exerciseNode, {});
    // The lesson's text shows its practice time, so its row is repainted too.
    const QModelIndex lessonNode = exerciseNode.parent();
    if (lessonNode.isValid())
        emit dataChanged(lessonNode, lessonNode, {});
    childrenChanged(exerciseNode);
}

template <typename Owner, typename Child>
QModelIndex CourseTreeModel::insertChild(Owner& owner, std::vector<std::unique_ptr<Child>>& list, int row,
                                         std::unique_ptr<Child> child)
{
    const QModelIndex ownerNode = indexOf(&owner);
    if (!child || !ownerNode.isValid())
        return {};
    // A row out of range inserts at the nearer end instead of failing.
    row = std::clamp(row, 0, int(list.size()));
    beginInsertRows(ownerNode, row, row);
    // The Parent pointer is set before the rows are announced as inserted, so indexOf finds the
    // new child when views ask for it.
    child->Parent = &owner;
    Child* inserted = child.get();
    list.insert(list.begin() + row, std::move(child));
    // Only exercises keep a count of inactive children, so the count is refreshed only when the
    // child is a drill.
    if constexpr (std::is_same_v<Child, TEventLoader>)
        owner.nonactiveevents = countInactive(owner);
    endInsertRows();
    // A child's kind is one step below its owner's in NodeKind's numbering.
    return nodeFor(NodeKind(kindOf(ownerNode) + 1), inserted, row);
}

template <typename Owner, typename Child>
std::unique_ptr<Child> CourseTreeModel::takeChild(Owner& owner, std::vector<std::unique_ptr<Child>>& list, int row)
{
    const QModelIndex ownerNode = indexOf(&owner);
    if (!ownerNode.isValid() || row < 0 || row >= int(list.size()))
        return nullptr;
    beginRemoveRows(ownerNode, row, row);
    // Ownership passes to the caller. The child's Parent still points at the old owner, but
    // indexOf gives it no valid index once it is out of the list.
    std::unique_ptr<Child> taken = std::move(list[size_t(row)]);
    list.erase(list.begin() + row);
    if constexpr (std::is_same_v<Child, TEventLoader>)
        owner.nonactiveevents = countInactive(owner);
    endRemoveRows();
    return taken;
}

template <typename Owner, typename Child>
bool CourseTreeModel::moveChild(Owner& owner, std::vector<std::unique_ptr<Child>>& list, int from, int to)
{
    const QModelIndex ownerNode = indexOf(&owner);
    const int size = int(list.size());
    if (!ownerNode.isValid() || from < 0 || from >= size || to < 0 || to >= size)
        return false;
    // A move onto the same row counts as done and does not notify views.
    if (from == to)
        return true;
    // The views' destination is the row the moved one goes before, counted
    // before the move.
    if (!beginMoveRows(ownerNode, from, from, ownerNode, to > from ? to + 1 : to))
        return false;
    // For example, moving row 1 to row 3 tells views the row goes before row 4. The erase and the
    // insert at 3 then leave it at row 3.
    std::unique_ptr<Child> moved = std::move(list[size_t(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(moved));
    endMoveRows();
    return true;
}

QModelIndex CourseTreeModel::insertLesson(TContents& course, int row, std::unique_ptr<TChapter> lesson)
{
    // Each of the nine wrappers picks the owner's list for one level of the tree.
    return insertChild(course, course.Chapters, row, std::move(lesson));
}

std::unique_ptr<TChapter> CourseTreeModel::takeLesson(TContents& course, int row)
{
    return takeChild(course, course.Chapters, row);
}

bool CourseTreeModel::moveLesson(TContents& course, int from, int to)
{
    return moveChild(course, course.Chapters, from, to);
}

QModelIndex CourseTreeModel::insertExercise(TChapter& lesson, int row, std::unique_ptr<TExercise> exercise)
{
    return insertChild(lesson, lesson.Exercises, row, std::move(exercise));
}

std::unique_ptr<TExercise> CourseTreeModel::takeExercise(TChapter& lesson, int row)
{
    return takeChild(lesson, lesson.Exercises, row);
}

bool CourseTreeModel::moveExercise(TChapter& lesson, int from, int to)
{
    return moveChild(lesson, lesson.Exercises, from, to);
}

QModelIndex CourseTreeModel::insertDrill(TExercise& exercise, int row, std::unique_ptr<TEventLoader> drill)
{
    return insertChild(exercise, exercise.EventLoaders, row, std::move(drill));
}

std::unique_ptr<TEventLoader> CourseTreeModel::takeDrill(TExercise& exercise, int row)
{
    return takeChild(exercise, exercise.EventLoaders, row);
}

bool CourseTreeModel::moveDrill(TExercise& exercise, int from, int to)
{
    return moveChild(exercise, exercise.EventLoaders, from, to);
}

} // namespace editor_session
