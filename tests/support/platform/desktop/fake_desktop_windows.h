#pragma once
// A desktop made up by a test: its windows, their stacking and the front one
// are plain fields, and every activation is recorded.
#include "platform/desktop/desktop_windows.h"

#include <QHash>
#include <QList>
#include <QString>

namespace platform {

class FakeDesktopWindows : public DesktopWindows {
public:
    struct Window {
        QString title;
        qint64 process = 0;
    };
    QString name() const override { return QStringLiteral("fake"); }
    WindowId activeWindow() override { return active; }
    QString windowTitle(WindowId window) override { return windows.value(window).title; }
    QList<WindowId> stackingOrder() override { return stacking; }
    qint64 windowProcess(WindowId window) override { return windows.value(window).process; }
    bool activate(WindowId window) override;
    // The program named for the window's process in `programs`.
    QString applicationName(WindowId window) override { return programs.value(windowProcess(window)); }

    // Adds a window on top and makes it the active one.
    void open(WindowId id, const QString& title, qint64 process = 0);
    // Renames a window (the change handler hears of it when it is in front).
    void rename(WindowId id, const QString& title);

    QHash<WindowId, Window> windows;
    QList<WindowId> stacking;
    WindowId active = 0;
    QList<WindowId> activations;
    QHash<qint64, QString> programs;   // process -> program file name
};

} // namespace platform
