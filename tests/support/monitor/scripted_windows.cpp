/*
 * Each exec records its content, runs whileOpen as the time the window is open, then answers.
 * closeAsCancel only counts while showing is set, so a test closes a window from inside whileOpen.
 */
#include "support/monitor/scripted_windows.h"

namespace monitor {

SettingsAnswer ScriptedSettingsWindow::exec(const SettingsWindowContent& content)
{
    shown.append(content);
    showing = true;
    closedFromOutside = false;
    if (whileOpen)
        whileOpen();
    showing = false;
    // A close during whileOpen overrides the scripted result and drops the values.
    if (closedFromOutside)
        return {SettingsResult::Cancel, std::nullopt};
    if (systemClose || result == SettingsResult::Cancel)
        return {result, std::nullopt};
    SettingsWindowValues values = content.values;
    if (edit)
        edit(values);
    return {result, values};
}

LogonAnswer ScriptedLogonWindow::exec(const LogonWindowContent& content)
{
    shown.append(content);
    showing = true;
    closedFromOutside = false;
    if (whileOpen)
        whileOpen();
    LogonAnswer answer;
    for (const Press& press : presses) {
        if (closedFromOutside)
            break;
        QString name = press.name;
        // With no ok check, every press is accepted. The check may rewrite name, and the rewritten
        // text is what gets recorded.
        std::optional<QString> accepted = content.ok ? content.ok(press.view, name) : std::optional<QString>(name);
        normalisedNames << name;
        if (accepted) {
            answer.user = accepted;
            break;
        }
    }
    showing = false;
    if (closedFromOutside)
        answer.user.reset();
    answer.dontShowAgain = dontShowAgain;
    return answer;
}

ExitAnswer ScriptedExitQuestion::exec(const ExitQuestionContent& content)
{
    shown.append(content);
    if (whileOpen)
        whileOpen();
    // With launchAtStartup unset, the value the box was shown with is returned.
    return {end, launchAtStartup.value_or(content.launchAtStartup)};
}

} // namespace monitor
