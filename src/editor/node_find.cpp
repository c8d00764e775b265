/*
 * Searches a tree model for a node whose text contains a given piece and drives that search from a
 * small find bar. nextInOrder gives the listing order, findNode walks it round once from a start
 * node, and NodeFindBar calls findNode on each edit or Enter. The bar learns its model and start
 * node from the owner through model and current, and hands results back through found and closed.
 */
#include "editor/node_find.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>

namespace editor {

namespace {

// The node after `index` in the tree's listing order; invalid after the last.
QModelIndex nextInOrder(const QAbstractItemModel& model, const QModelIndex& index)
{
    // Only column 0 is walked, so matching sees each row's first column; a node with rows goes to
    // its first child.
    if (model.rowCount(index) > 0)
        return model.index(0, 0, index);
    // Otherwise the next sibling of the node or of its nearest ancestor that has one: in a tree
    // A(A1, A2), B the node after A2 is B, and after B the walk ends invalid.
    for (QModelIndex at = index; at.isValid(); at = at.parent()) {
        const QModelIndex sibling = model.index(at.row() + 1, 0, at.parent());
        if (sibling.isValid())
            return sibling;
    }
    return {};
}

bool matches(const QModelIndex& index, const QString& text)
{
    return index.data(Qt::DisplayRole).toString().contains(text, Qt::CaseInsensitive);
}

} // namespace

QModelIndex findNode(const QAbstractItemModel& model, const QModelIndex& from, const QString& text, bool includeFrom)
{
    const QModelIndex first = model.index(0, 0);
    // Empty text or an empty model gives an invalid result at once, before any walk.
    if (text.isEmpty() || !first.isValid())
        return {};
    const QModelIndex start = from.isValid() ? from : first;
    // With no valid from, the first node is tested itself even when includeFrom is false.
    if ((includeFrom || !from.isValid()) && matches(start, text))
        return start;
    // Round the tree once: on from the start, then over from the first node.
    for (QModelIndex at = nextInOrder(model, start); at != start;) {
        // Falling off the end wraps to the first node, and reaching start again ends the loop, so
        // each node is visited at most once.
        if (!at.isValid()) {
            at = first;
            continue;
        }
        if (matches(at, text))
            return at;
        at = nextInOrder(model, at);
    }
    // The start is tested last, so Enter on the only matching node finds that node again.
    return matches(start, text) ? start : QModelIndex();
}

NodeFindBar::NodeFindBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FindBar"));
    auto* label = new QLabel(QStringLiteral("Find:"), this);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("FindNodeText"));
    field_->setToolTip(QStringLiteral("Part of a course, lesson, exercise or drill name; Enter finds the next one"));
    label->setBuddy(field_);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("FindClose"));
    close->setText(QStringLiteral("\u00D7"));
    close->setAutoRaise(true);
    close->setToolTip(QStringLiteral("Close the find bar (Esc)"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(label);
    layout->addWidget(field_, 1);
    layout->addWidget(close);
    // Typing keeps the current node while it still matches; Enter always moves past it.
    connect(field_, &QLineEdit::textEdited, this, [this] { search(true); });
    connect(field_, &QLineEdit::returnPressed, this, [this] { search(false); });
    connect(close, &QToolButton::clicked, this, [this] {
        hide();
        if (closed)
            closed();
    });
    hide();
}

void NodeFindBar::open()
{
    // The clear button's picture comes from the icon theme, which is read
    // on first use: the bar is closed when the window first shows.
    field_->setClearButtonEnabled(true);
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void NodeFindBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        if (closed)
            closed();
        return;
    }
    QWidget::keyPressEvent(event);
}

void NodeFindBar::search(bool includeCurrent)
{
    if (!model)
        return;
    const QModelIndex node = findNode(*model, current ? current() : QModelIndex(), field_->text(), includeCurrent);
    // No match: the field says so, and the selection stays where it is.
    QPalette look = palette();
    if (node.isValid() || field_->text().isEmpty())
        field_->setPalette(look);
    else {
        // A dark base colour (value below 128) gets a dark red and a light one a pale red, so the
        // tint suits either theme.
        look.setColor(QPalette::Base, look.color(QPalette::Base).value() < 128 ? QColor(110, 35, 35) : QColor(255, 215, 215));
        field_->setPalette(look);
    }
    if (node.isValid() && found)
        found(node);
}

} // namespace editor
