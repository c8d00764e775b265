/*
 * Walks the widget tree below the root depth first and collects one line of text per geometric
 * fault. check compares each shown child with its parent's rectangle and with every later shown
 * sibling, then descends into that child; a keyboard child also has each of its keys tested
 * against its own rectangle. Widgets are named by objectName or class name, and a path joins those
 * names up to, but not including, the root. Allowed name pairs, matched in either order with "*"
 * standing for any name, excuse outside and overlap faults but never key faults.
 */
#include "typing_data/gui/layout_check.h"

#include "typing_data/gui/keyboard.h"
#include "typing_data/keydata_ext.h"

#include <QRect>
#include <QWidget>

namespace typing_data::gui {

namespace {

QString nameOf(const QWidget* w)
{
    // Unnamed widgets are named by their class, so two unnamed siblings of one class share a name
    // in both faults and allowances.
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

QString pathOf(const QWidget* w, const QWidget* root)
{
    QString path = nameOf(w);
    // Stops before the root, so paths are relative to it: a widget B inside A, with A directly
    // under the root, reads "A/B".
    for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget())
        path = nameOf(p) + u'/' + path;
    return path;
}

QString rectText(const QRect& r)
{
    // Written as "(x,y wxh)", e.g. "(20,500 300x16)".
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool allowedPair(const QList<LayoutAllowance>& allowed, const QString& a, const QString& b)
{
    const auto matches = [](const QString& pattern, const QString& name) {
        return pattern == QLatin1String("*") || pattern == name;
    };
    // Each pair is tried both ways round, so {"Keyboard", "Shade"} also excuses Shade against
    // Keyboard.
    for (const LayoutAllowance& pair : allowed)
        if ((matches(pair.first, a) && matches(pair.second, b)) || (matches(pair.first, b) && matches(pair.second, a)))
            return true;
    return false;
}

// The children that take part: shown, with an area, not one of Qt's inner parts.
QList<const QWidget*> shownChildren(const QWidget* parent, const QWidget* root)
{
    QList<const QWidget*> out;
    for (const QObject* o : parent->children()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        // Separate windows parented here are not placed inside the parent, so they are skipped.
        if (!w || w->isWindow() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // isVisibleTo(root) judges visibility relative to root, so children of a root that is not
        // on screen are still checked; a zero width or height makes the geometry empty.
        if (!w->isVisibleTo(root) || w->geometry().isEmpty())
            continue;
        out << w;
    }
    return out;
}

// Every key where the keyboard can draw it: a key cut at the control's edge
// is a key the learner cannot find.
void checkKeys(const TKeyboard& keyboard, const QWidget* root, QStringList& faults)
{
    // KeyData() is not const only because it lets go of a freed layout.
    const TKeyDataExt* data = const_cast<TKeyboard&>(keyboard).KeyData();
    // No layout, or one that has gone, leaves no keys to check.
    if (!data)
        return;
    const QRect inside = keyboard.rect();
    for (const auto& key : data->Keys) {
        // keyRect is in the keyboard's own coordinates at the current scale, matching rect(),
        // which starts at 0,0.
        const QRect at = keyboard.keyRect(*key);
        if (!inside.contains(at))
            faults << QStringLiteral("key outside: %1 %2 in %3 %4")
                          .arg(key->getCaption(0), rectText(at), pathOf(&keyboard, root), rectText(inside));
    }
}

void check(const QWidget* parent, const QWidget* root, const QList<LayoutAllowance>& allowed, QStringList& faults)
{
    const QList<const QWidget*> children = shownChildren(parent, root);
    // A child's geometry() is in its parent's coordinates, so it is compared with the parent's
    // rect() at origin 0,0.
    const QRect inside = parent->rect();
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QWidget* child = children.at(i);
        const QRect r = child->geometry();
        if (!inside.contains(r) && !allowedPair(allowed, nameOf(child), nameOf(parent)))
            faults << QStringLiteral("outside: %1 %2 in %3 %4")
                          .arg(pathOf(child, root), rectText(r), pathOf(parent, root), rectText(inside));
        // Only later siblings are tested, so each overlapping pair is reported once, first child
        // named first.
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            const QWidget* other = children.at(j);
            if (r.intersects(other->geometry()) && !allowedPair(allowed, nameOf(child), nameOf(other)))
                faults << QStringLiteral("overlap: %1 %2 with %3 %4")
                              .arg(pathOf(child, root), rectText(r), pathOf(other, root), rectText(other->geometry()));
        }
        // dynamic_cast also matches classes derived from TKeyboard.
        if (const auto* keyboard = dynamic_cast<const TKeyboard*>(child))
            checkKeys(*keyboard, root, faults);
        // Only shown children are descended into, so a hidden or empty child's whole subtree is
        // skipped.
        check(child, root, allowed, faults);
    }
}

} // namespace

QStringList layoutViolations(const QWidget* root, const QList<LayoutAllowance>& allowed)
{
    QStringList faults;
    // A null root gives an empty list.
    if (root)
        check(root, root, allowed, faults);
    return faults;
}

} // namespace typing_data::gui
