#pragma once
// Scripted stand-ins for the monitor's three modal windows: each records what
// it was asked to show, runs `whileOpen` while it "is open", and answers as
// told. A close from outside turns the answer into a cancel, as the real
// windows do.
#include "monitor/monitor_dialog_views.h"

#include <QList>
#include <functional>

namespace monitor {

class ScriptedSettingsWindow : public SettingsWindowView {
public:
    bool isVisible() const override { return showing; }
    void focus() override { ++focusCount; }
    SettingsAnswer exec(const SettingsWindowContent& content) override;
    void closeAsCancel() override { closedFromOutside = showing; }

    QList<SettingsWindowContent> shown;
    // The answer; `edit` may change the loaded values before they are
    // returned (OK and Change User return them).
    SettingsResult result = SettingsResult::Ok;
    bool systemClose = false;   // the close button: OK without the values
    std::function<void(SettingsWindowValues&)> edit;
    std::function<void()> whileOpen;
    bool showing = false;
    bool closedFromOutside = false;
    int focusCount = 0;
};

class ScriptedLogonWindow : public LogonWindowView {
public:
    bool isVisible() const override { return showing; }
    LogonAnswer exec(const LogonWindowContent& content) override;
    void closeAsCancel() override { closedFromOutside = showing; }

    // Each entry is one press of OK with this name in this view; the first
    // accepted one closes the window. When none is accepted: Cancel.
    struct Press {
        LogonView view = LogonView::ExistingUsers;
        QString name;
    };
    QList<Press> presses;
    bool dontShowAgain = false;
    std::function<void()> whileOpen;

    QList<LogonWindowContent> shown;
    QStringList normalisedNames;   // the box's text after each OK
    bool showing = false;
    bool closedFromOutside = false;
};

class ScriptedExitQuestion : public ExitQuestionView {
public:
    ExitAnswer exec(const ExitQuestionContent& content) override;

    QList<ExitQuestionContent> shown;
    bool end = true;
    // None: the check box is left as it was shown.
    std::optional<bool> launchAtStartup;
    std::function<void()> whileOpen;
};

} // namespace monitor
