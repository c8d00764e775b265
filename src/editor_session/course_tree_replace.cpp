// Re-pointing a course's nodes to the same course read again from its file.
#include "editor_session/course_tree_model.h"

#include "course_model/contents.h"

namespace editor_session {

using course_model::TContents;

namespace {

CourseTreeModel::ShapeDifference firstDifference(const TContents& old, const TContents& fresh)
{
    using Difference = CourseTreeModel::ShapeDifference;
    if (old.Chapters.size() != fresh.Chapters.size())
        return Difference::Lessons;
    for (size_t i = 0; i < old.Chapters.size(); ++i) {
        const auto& oldExercises = old.Chapters[i]->Exercises;
        const auto& freshExercises = fresh.Chapters[i]->Exercises;
        if (oldExercises.size() != freshExercises.size())
            return Difference::Exercises;
        for (size_t j = 0; j < oldExercises.size(); ++j)
            if (oldExercises[j]->EventLoaders.size() != freshExercises[j]->EventLoaders.size())
                return Difference::Drills;
    }
    return Difference::None;
}

} // namespace

CourseTreeModel::ShapeDifference CourseTreeModel::replaceCourse(const TContents& old, TContents& fresh)
{
    const QModelIndex oldNode = indexOf(&old);
    if (!oldNode.isValid() || &old == &fresh)
        return ShapeDifference::None;
    const int row = oldNode.row();
    adopt(fresh);
    const ShapeDifference difference = firstDifference(old, fresh);

    if (difference != ShapeDifference::None) {
        // Positions say nothing about a course of another shape: its nodes go
        // and come back from the new objects.
        beginRemoveRows(QModelIndex(), row, row);
        courses_.erase(courses_.begin() + row);
        endRemoveRows();
        beginInsertRows(QModelIndex(), row, row);
        courses_.insert(courses_.begin() + row, &fresh);
        endInsertRows();
        return difference;
    }

    // Indexes carry their object's address, so every index into the old
    // course is mapped, by its row path, to the object at the same place.
    emit layoutAboutToBeChanged();
    QModelIndexList from;
    QList<QList<int>> paths;
    for (const QModelIndex& index : persistentIndexList()) {
        if (courseNodeOf(index) != oldNode)
            continue;
        QList<int> rows;
        for (QModelIndex up = index; up.isValid(); up = up.parent())
            rows.prepend(up.row());
        from << index;
        paths << rows;
    }
    courses_[size_t(row)] = &fresh;
    QModelIndexList to;
    for (const QList<int>& rows : paths) {
        QModelIndex mapped;
        for (int step : rows)
            mapped = index(step, 0, mapped);
        to << mapped;
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
    // Key levels and numbers are the new objects' own: every text is drawn again.
    const QModelIndex node = index(row, 0);
    emit dataChanged(node, node, {});
    subtreeChanged(node);
    return ShapeDifference::None;
}

} // namespace editor_session
