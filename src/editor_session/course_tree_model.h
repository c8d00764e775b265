#pragma once
// The course tree as an item model over the course objects themselves:
// course > lesson > exercise > drill. Nothing is copied: the rows are the
// objects' own lists, and every text, image and state is computed from the
// object when a view asks for it. A copy would have to be kept in step by hand
// and costs more than the courses' own records on a large installation.
//
// The model does not own the courses; the editor session does. Whoever changes
// a course through the model (renumbering, inserting, taking or moving a
// lesson, exercise or drill) lets the views hear of it; whoever changes an
// object's fields directly calls nodeChanged() afterwards.
//
// Drawing is the window's: the model gives image indexes and the state image
// (inactive = grey, bold) as roles, so that it needs no GUI library.
#include "editor_session/course_tree_format.h"

#include <QAbstractItemModel>
#include <memory>
#include <vector>

namespace course_model {
class TChapter;
class TContents;
class TEventLoader;
class TExercise;
} // namespace course_model

namespace settings {
class TLocalize;
}

namespace editor_session {

class CourseTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1,   // NodeKind
        ObjectRole,                    // the node's object, as quintptr
        ImageRole,
        SelectedImageRole,
        StateImageRole,
    };

    // `texts` give the word before each lesson's number.
    explicit CourseTreeModel(const settings::TLocalize& texts, QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Drops every course node (the courses stay with their owner).
    void clear();
    // Adds the course's node after the others. Every lesson's, exercise's and
    // drill's Parent becomes the object above it and every exercise counts its
    // inactive drills. A course already shown keeps its node.
    QModelIndex addCourse(course_model::TContents& course);
    // Takes the course's node out; false when it has none.
    bool removeCourse(const course_model::TContents& course);

    // How the shape of a course read again differs from the one shown.
    enum class ShapeDifference { None, Lessons, Exercises, Drills };
    // Puts `fresh` in the place of `old`'s node. When both have the same
    // lessons, exercises and drills counts, every node (and every persistent
    // index, the selection's included) is re-pointed to the object at its
    // position; otherwise the course's subtree is rebuilt from `fresh` and
    // the indexes below it are dropped. The first difference, in walk order,
    // comes back. `old` may be freed afterwards. Nothing happens when `old`
    // has no node.
    ShapeDifference replaceCourse(const course_model::TContents& old, course_model::TContents& fresh);

    // Renumbering after changes. Each sets the numbers and durations in the
    // objects and reports every node whose text shows them.
    void UpdateTreeContents(const QModelIndex& courseNode);
    void UpdateTreeLesson(const QModelIndex& lessonNode);
    void UpdateTreeExercise(const QModelIndex& exerciseNode);

    // The node's object was changed from outside (title, duration, kind, the
    // inactive flag): its views redraw it. A drill's exercise counts its
    // inactive drills again.
    void nodeChanged(const QModelIndex& node);

    // Structure edits. A row past the end appends; the child's Parent becomes
    // the object it is put under. Numbers are not changed: the edit commands
    // renumber afterwards. take* gives the child back (null for a bad row);
    // move* puts the row `from` at position `to` (false for a bad row).
    QModelIndex insertLesson(course_model::TContents& course, int row, std::unique_ptr<course_model::TChapter> lesson);
    std::unique_ptr<course_model::TChapter> takeLesson(course_model::TContents& course, int row);
    bool moveLesson(course_model::TContents& course, int from, int to);
    QModelIndex insertExercise(course_model::TChapter& lesson, int row,
                               std::unique_ptr<course_model::TExercise> exercise);
    std::unique_ptr<course_model::TExercise> takeExercise(course_model::TChapter& lesson, int row);
    bool moveExercise(course_model::TChapter& lesson, int from, int to);
    QModelIndex insertDrill(course_model::TExercise& exercise, int row, std::unique_ptr<course_model::TEventLoader> drill);
    std::unique_ptr<course_model::TEventLoader> takeDrill(course_model::TExercise& exercise, int row);
    bool moveDrill(course_model::TExercise& exercise, int from, int to);

    static NodeKind kindOf(const QModelIndex& node);
    static course_model::TContents* courseOf(const QModelIndex& node);   // the node's own course
    static course_model::TChapter* lessonOf(const QModelIndex& node);
    static course_model::TExercise* exerciseOf(const QModelIndex& node);
    static course_model::TEventLoader* drillOf(const QModelIndex& node);
    // The course node above (or at) any node.
    static QModelIndex courseNodeOf(const QModelIndex& node);

    // The node of an object shown in this model; invalid when it is not.
    QModelIndex indexOf(const course_model::TContents* course) const;
    QModelIndex indexOf(const course_model::TChapter* lesson) const;
    QModelIndex indexOf(const course_model::TExercise* exercise) const;
    QModelIndex indexOf(const course_model::TEventLoader* drill) const;

    QModelIndex courseNode(int row) const { return index(row, 0); }
    int courseCount() const { return int(courses_.size()); }

private:
    const settings::TLocalize& texts_;
    // Points every lesson's, exercise's and drill's Parent at the object
    // above it and counts each exercise's inactive drills.
    static void adopt(course_model::TContents& course);
    QModelIndex nodeFor(NodeKind kind, const void* object, int row) const;
    // Reports every node below `node` (not the node itself) as changed.
    void subtreeChanged(const QModelIndex& node);
    void childrenChanged(const QModelIndex& node);

    template <typename Owner, typename Child>
    QModelIndex insertChild(Owner& owner, std::vector<std::unique_ptr<Child>>& list, int row,
                            std::unique_ptr<Child> child);
    template <typename Owner, typename Child>
    std::unique_ptr<Child> takeChild(Owner& owner, std::vector<std::unique_ptr<Child>>& list, int row);
    template <typename Owner, typename Child>
    bool moveChild(Owner& owner, std::vector<std::unique_ptr<Child>>& list, int from, int to);

    std::vector<course_model::TContents*> courses_;
};

} // namespace editor_session
