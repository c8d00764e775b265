#pragma once
// Finding a node of the course tree by a piece of its text: the search
// itself, and the bar above the tree that the Find command opens.
#include <QModelIndex>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace editor {

// The first node whose display text contains `text` (case ignored), walking
// the tree in the order it lists its nodes (each node before its children)
// from `from` on: `from` itself first when `includeFrom`, else the node after
// it; past the last node the walk goes on at the first. An invalid `from`
// starts at the first node. Invalid when no node matches or `text` is empty.
QModelIndex findNode(const QAbstractItemModel& model, const QModelIndex& from, const QString& text, bool includeFrom);

// "Find: [text]" above the tree: typing finds the first match from the
// current node on, Enter the next one, Escape closes the bar.
class NodeFindBar : public QWidget {
    Q_OBJECT
public:
    explicit NodeFindBar(QWidget* parent = nullptr);

    // Shows the bar and puts the cursor in its field, the text selected.
    void open();
    QLineEdit* field() const { return field_; }

    // The node the search starts from, and where a found node goes.
    std::function<QModelIndex()> current;
    std::function<void(const QModelIndex&)> found;
    // The search's model; the caller's tree.
    const QAbstractItemModel* model = nullptr;
    // After Escape: the bar is hidden, focus goes back to the tree.
    std::function<void()> closed;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void search(bool includeCurrent);

    QLineEdit* field_ = nullptr;
};

} // namespace editor
