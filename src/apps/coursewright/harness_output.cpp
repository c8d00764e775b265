#include "harness_output.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QWidget>
#include <cstdio>

namespace coursewright {

void printLine(const QString& line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

HarnessDialogs::HarnessDialogs(const QList<int>& answers)
{
    for (int answer : answers)
        answers_.enqueue(answer);
}

int HarnessDialogs::messageBox(const QString& text, const QString& caption, platform::MsgButtons buttons,
                               platform::MsgIcon)
{
    const int answer = answers_.isEmpty() ? platform::defaultAnswer(buttons) : answers_.dequeue();
    static const char* const names[] = {"none", "ok", "cancel", "abort", "retry", "ignore", "yes", "no"};
    const char* name = answer >= 0 && answer < 8 ? names[answer] : "?";
    printLine(QStringLiteral("message: [%1] %2 -> %3")
                  .arg(caption, platform::messageText(text).replace(u'\n', QLatin1String("\\n")),
                       QLatin1String(name)));
    return answer;
}

namespace {

QString textOf(const QWidget* widget)
{
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* list = qobject_cast<const QListWidget*>(widget)) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        return items.join(u'|');
    }
    // Drawn controls tell their state through their accessible name.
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
