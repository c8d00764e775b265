/*
 * Prints each visible named control under a window, with a slash-separated path of its named
 * ancestors, its geometry in its parent and its text. dumpChildren recurses through the child
 * widgets and skips separate windows and hidden widgets together with everything beneath them.
 * Unnamed widgets print nothing but pass their path on, so their named children appear under the
 * nearest named ancestor. textOf picks the text according to the widget's type and falls back to
 * the accessible name.
 */
#include "harness_dump.h"

#include "harness_output.h"

#include "drill_engine/book_widgets.h"
#include "drill_engine/exercise_canvas.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTextEdit>
#include <QWidget>

namespace coursewright {

namespace {

QString buttonText(const QAbstractButton* button)
{
    // Checkable buttons get a "[x] " or "[ ] " prefix so their state shows; plain buttons print
    // only their caption.
    if (!button->isCheckable())
        return button->text();
    return (button->isChecked() ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + button->text();
}

QString textOf(const QWidget* widget)
{
    // The tests run in order, so a subclass must be tested before its base: QListWidget before
    // QAbstractItemView, which would print only the current item.
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return buttonText(button);
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    if (auto* rich = qobject_cast<const QTextEdit*>(widget))
        return rich->toPlainText();
    if (auto* choice = qobject_cast<const QComboBox*>(widget))
        return choice->currentText();
    if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return spin->text();
    if (auto* bar = qobject_cast<const QProgressBar*>(widget))
        return QStringLiteral("%1 of %2").arg(bar->value()).arg(bar->maximum());
    if (auto* list = qobject_cast<const QListWidget*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(u'|');
    }
    if (auto* view = qobject_cast<const QAbstractItemView*>(widget))
        return view->currentIndex().data().toString();
    if (auto* canvas = qobject_cast<const drill_engine::TExerciseCanvas*>(widget)) {
        QString words;
        for (const drill_engine::TWordInfo& word : canvas->WordList)
            words += word.Text + (word.EnterFollows ? QStringLiteral("\n") : QStringLiteral(" "));
        return words.trimmed();
    }
    if (auto* gauge = qobject_cast<const drill_engine::TPieGauge*>(widget))
        return QStringLiteral("%1 of %2").arg(gauge->value()).arg(gauge->maximum());
    // Other drawn controls tell their state through their accessible name.
    return widget->accessibleName();
}

void dumpChildren(const QWidget* parent, const QString& path)
{
    for (const QObject* object : parent->children()) {
        if (!object->isWidgetType())
            continue;
        auto* widget = static_cast<const QWidget*>(object);
        if (widget->isWindow() || widget->isHidden())
            continue;
        const QString name = widget->objectName();
        // An unnamed widget keeps its parent's path, so for example a named edit inside an unnamed
        // frame inside "Page" prints as "Page/Edit".
        const QString here = name.isEmpty() ? path : (path.isEmpty() ? name : path + u'/' + name);
        if (!name.isEmpty()) {
            const QRect g = widget->geometry();
            QString line = QStringLiteral("control %1 %2,%3 %4x%5").arg(here).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
            const QString text = textOf(widget);
            if (!text.isEmpty())
                line += QStringLiteral(" \"%1\"").arg(QString(text).replace(u'\n', QLatin1String("\\n")));
            printLine(line);
        }
        dumpChildren(widget, here);
    }
}

} // namespace

void dumpControls(QWidget* window)
{
    dumpChildren(window, QString());
}

} // namespace coursewright
