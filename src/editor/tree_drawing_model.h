#pragma once
// The course tree as the window draws it: the session's tree model with the
// image indexes turned into the icons of our image list, and the state image
// turned into grey (an inactive drill) or bold (a marked node) text.
#include "editor/tree_icons.h"

#include <QFont>
#include <QIdentityProxyModel>

namespace editor {

class TreeDrawingModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    TreeDrawingModel(const TreeIcons& icons, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;

private:
    const TreeIcons& icons_;
    QFont bold_;
};

} // namespace editor
