// A second process for the settings tests.
//   settings_helper hold FILE MODE
//       opens FILE in MODE, prints "open <result>", waits for a line on
//       standard input, closes and prints "closed <result>".
//   settings_helper crash FILE NAME VALUE STEP
//       opens FILE in mode 2, sets NAME=VALUE, saves with the rewrite step
//       STEP (copy, write or truncate) failing, then dies without cleaning up.
//   settings_helper errors FOLDER COUNT TAG
//       appends COUNT error blocks with the detail "TAG <n>" to FOLDER/Errors.log.
#include "settings/dynamic_settings.h"
#include "settings/error_log.h"

#include "platform/services.h"
#include "support/platform/scripted_dialogs.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

int hold(const QString& file, int mode)
{
    settings::TDynamicSettings s;
    std::printf("open %d\n", s.SetFileSettings(file, mode));
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    std::printf("closed %d\n", s.DynamicFile.Close());
    std::fflush(stdout);
    return 0;
}

int crash(const QString& file, const QString& name, const QString& value, const QString& step)
{
    settings::RewriteStep failing = settings::RewriteStep::InPlaceWrite;
    if (step == QLatin1String("copy"))
        failing = settings::RewriteStep::RecoveryCopy;
    else if (step == QLatin1String("truncate"))
        failing = settings::RewriteStep::Truncate;
    platform::ScriptedDialogs dialogs;
    platform::ScopedServices services;
    services->dialogs = &dialogs;
    settings::ErrorLog log;  // keep the failure report out of the current folder
    log.setFolder(QStringLiteral("/nonexistent-folder"));
    settings::setErrorLog(&log);

    auto* s = new settings::TDynamicSettings;  // never freed: the process dies holding it
    if (s->SetFileSettings(file, 2) != 1)
        return 1;
    s->SetSetting(name, value);
    s->DynamicFile.setRewriteFault([failing](settings::RewriteStep st) { return st == failing; });
    std::printf("save %d\n", s->SaveSettings());
    std::fflush(stdout);
    std::_Exit(3);
}

int errors(const QString& folder, int count, const QString& tag)
{
    platform::ScriptedDialogs dialogs;
    platform::ScopedServices services;
    services->dialogs = &dialogs;
    settings::ErrorLog log;
    log.setFolder(folder);
    settings::setErrorLog(&log);
    for (int i = 0; i < count; ++i)
        settings::ShowError(-5, tag + u' ' + QString::number(i));
    settings::setErrorLog(nullptr);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() == 3 && args[0] == QLatin1String("hold"))
        return hold(args[1], args[2].toInt());
    if (args.size() == 5 && args[0] == QLatin1String("crash"))
        return crash(args[1], args[2], args[3], args[4]);
    if (args.size() == 4 && args[0] == QLatin1String("errors"))
        return errors(args[1], args[2].toInt(), args[3]);
    std::fprintf(stderr, "usage: settings_helper hold FILE MODE | crash FILE NAME VALUE STEP | errors FOLDER COUNT TAG\n");
    return 2;
}
