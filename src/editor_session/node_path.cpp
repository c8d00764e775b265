#include "editor_session/node_path.h"

#include "course_model/contents.h"
#include "editor_session/course_tree_model.h"

#include <QStringList>

namespace editor_session {

QModelIndex nodeForPath(const CourseTreeModel& tree, const QString& path)
{
    const qsizetype colon = path.indexOf(u':');
    const QString file = colon < 0 ? path : path.left(colon);
    QModelIndex node;
    for (int row = 0; row < tree.courseCount(); ++row) {
        const QModelIndex course = tree.courseNode(row);
        const course_model::TContents* contents = CourseTreeModel::courseOf(course);
        if (contents && contents->PureFileName.compare(file, Qt::CaseInsensitive) == 0) {
            node = course;
            break;
        }
    }
    if (!node.isValid() || colon < 0)
        return node;
    const QStringList numbers = path.mid(colon + 1).split(u'.');
    if (numbers.size() > 3)
        return {};
    for (const QString& number : numbers) {
        bool ok = false;
        const int row = number.toInt(&ok) - 1;
        if (!ok || row < 0 || row >= tree.rowCount(node))
            return {};
        node = tree.index(row, 0, node);
    }
    return node;
}

} // namespace editor_session
