#pragma once
// Opening links, documents and programs with the desktop. Only http, https
// and mailto links and files that are not programs are opened; programs are
// started directly with an argument list. No shell command line is ever built.
//
// Results keep the Windows convention callers test: a value of 32 or more is
// success, smaller values are error codes.
#include "platform/program_wide.h"

#include <QString>
#include <QStringList>
#include <QUrl>

namespace toolbox {

enum ShellResult {
    kShellOk = 42,
    kShellFileNotFound = 2,
    kShellPathNotFound = 3,
    kShellAccessDenied = 5,
    kShellNoAssociation = 31,
};

// What actually opens things; tests install a recording one.
class ShellOpener {
public:
    virtual ~ShellOpener() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) = 0;
};

// QDesktopServices::openUrl and QProcess::startDetached.
class DesktopShellOpener : public ShellOpener {
public:
    bool openUrl(const QUrl& url) override;
    bool startDetached(const QString& program, const QStringList& arguments, const QString& workingFolder) override;
};

// The program-wide opener (the desktop one unless replaced).
ShellOpener& shellOpener();
platform::ProgramWide<ShellOpener>& shellOpenerHolder();

using ScopedShellOpener = platform::ScopedReplacement<ShellOpener, shellOpenerHolder>;

// Whether a file must not be opened as a document: it is executable, or its
// extension names a program, script or launcher on some system.
bool IsProgramFile(const QString& path);


// Opens a link (http, https, mailto), a document or a folder with the
// desktop's default program. Programs and other link schemes are refused.
int ShellOpen(const QString& name);
// Starts `file` with `parameters` (split into arguments, no shell involved) in
// `workingFolder` when it is a program; opens it like ShellOpen otherwise.
int ShellOpenWith(const QString& file, const QString& parameters, const QString& workingFolder);

} // namespace toolbox
