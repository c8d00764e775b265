#pragma once
// The course tree as an item model: course > lesson > exercise > drill. Every
// item carries its node kind and its object (the node data), its image, its
// selected image and its state image as data, so that the rules can be tested
// without a window and the tree view only draws what the model says.
//
// The model does not own the courses; the editor session does.
#include "editor/course_tree_format.h"

#include <QStandardItemModel>

namespace course_model {
class TChapter;
class TContents;
class TEventLoader;
class TExercise;
} // namespace course_model

namespace editor {

class CourseTreeModel {
public:
    enum Role {
        KindRole = Qt::UserRole + 1,   // NodeKind
        ObjectRole,                    // the node's object, as quintptr
        ImageRole,
        SelectedImageRole,
        StateImageRole,
    };

    CourseTreeModel();
    CourseTreeModel(const CourseTreeModel&) = delete;
    CourseTreeModel& operator=(const CourseTreeModel&) = delete;

    QStandardItemModel* model() { return &model_; }

    void clear();
    // Adds the course's node with its lessons, exercises and drills. Every
    // drill's Parent becomes its exercise and every exercise counts its
    // inactive drills.
    QStandardItem* addCourse(course_model::TContents& course);

    // Renumbering after changes; each reformats the nodes whose texts show
    // the changed numbers or durations.
    void UpdateTreeContents(QStandardItem* courseNode);
    void UpdateTreeLesson(QStandardItem* lessonNode);
    void UpdateTreeExercise(QStandardItem* exerciseNode);

    // Sets text, images and drawing state of a node from its object.
    void reformat(QStandardItem* node);

    static NodeKind kindOf(const QStandardItem* node);
    static course_model::TContents* courseOf(const QStandardItem* node);    // the node's own course
    static course_model::TChapter* lessonOf(const QStandardItem* node);
    static course_model::TExercise* exerciseOf(const QStandardItem* node);
    static course_model::TEventLoader* drillOf(const QStandardItem* node);
    // The course node above (or at) any node.
    static QStandardItem* courseNodeOf(QStandardItem* node);

    QStandardItem* courseNode(int row) const { return model_.item(row); }
    int courseCount() const { return model_.rowCount(); }

private:
    QStandardItem* newNode(NodeKind kind, void* object);
    void apply(QStandardItem* node, const NodeFormat& format);
    void reformatSubtree(QStandardItem* node);

    QStandardItemModel model_;
};

} // namespace editor
