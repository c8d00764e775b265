/*
 * Passes every role of the wrapped tree model through unchanged, except three it rebuilds for
 * drawing. The decoration comes from the tree's image and selected-image roles, looked up in the
 * TreeIcons it shares. The text colour and font come from the state-image role: inactive items are
 * grey and marked items are bold.
 */
#include "editor/tree_drawing_model.h"

#include "editor_session/course_tree_model.h"

#include <QBrush>
#include <QIcon>

namespace editor {

// Only a reference to the icons is kept, so the TreeIcons must outlive this model.
TreeDrawingModel::TreeDrawingModel(const TreeIcons& icons, QObject* parent)
    : QIdentityProxyModel(parent), icons_(icons)
{
    // The bold font is built once and returned for every marked row.
    bold_.setBold(true);
}

QVariant TreeDrawingModel::data(const QModelIndex& index, int role) const
{
    switch (role) {
    case Qt::DecorationRole: {
        const int image = QIdentityProxyModel::data(index, editor_session::CourseTreeModel::ImageRole).toInt();
        const int selected = QIdentityProxyModel::data(index, editor_session::CourseTreeModel::SelectedImageRole).toInt();
        const QIcon icon = icons_.icon(image, selected);
        // An out-of-range image gives a null icon, which becomes no decoration.
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::ForegroundRole:
        // Only the inactive state is greyed out; every other row keeps the view's default colour.
        if (QIdentityProxyModel::data(index, editor_session::CourseTreeModel::StateImageRole).toInt() == editor_session::tiInactive)
            return QVariant::fromValue(QBrush(Qt::gray));
        return {};
    case Qt::FontRole:
        if (QIdentityProxyModel::data(index, editor_session::CourseTreeModel::StateImageRole).toInt() == editor_session::tiBold)
            return bold_;
        return {};
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace editor
