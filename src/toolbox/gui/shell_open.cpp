/*
 * Opens names with the desktop through a replaceable ShellOpener and returns the Windows-style
 * codes of ShellResult. A trimmed name is checked for a scheme: http, https and mailto go straight
 * to openUrl, other schemes are refused, and file or no scheme becomes a local path. That path is
 * converted from Windows form, joined to the working folder and resolved. A local path is opened
 * as a document only when it exists and is not a program file, while ShellOpenWith starts an
 * executable file detached. The opener comes from a function-local holder that ScopedShellOpener
 * can replace.
 */
#include "toolbox/gui/shell_open.h"

#include "platform/paths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace toolbox {

bool DesktopShellOpener::openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool DesktopShellOpener::startDetached(const QString& program, const QStringList& arguments,
                                       const QString& workingFolder)
{
    return QProcess::startDetached(program, arguments, workingFolder);
}

platform::ProgramWide<ShellOpener>& shellOpenerHolder()
{
    // A function-local static: built once, on the first call, with initialisation safe across
    // threads.
    static platform::ProgramWide<ShellOpener> holder(&platform::madeOnFirstUse<ShellOpener, DesktopShellOpener>);
    return holder;
}

ShellOpener& shellOpener() { return shellOpenerHolder().get(); }

bool IsProgramFile(const QString& path)
{
    static const QStringList programSuffixes = {
        QStringLiteral("exe"), QStringLiteral("com"), QStringLiteral("bat"), QStringLiteral("cmd"),
        QStringLiteral("msi"), QStringLiteral("scr"), QStringLiteral("pif"), QStringLiteral("cpl"),
        QStringLiteral("vbs"), QStringLiteral("vbe"), QStringLiteral("js"),  QStringLiteral("jse"),
        QStringLiteral("wsf"), QStringLiteral("wsh"), QStringLiteral("ps1"), QStringLiteral("lnk"),
        QStringLiteral("jar"), QStringLiteral("sh"),  QStringLiteral("bash"), QStringLiteral("desktop"),
        QStringLiteral("appimage"), QStringLiteral("run"), QStringLiteral("bin"), QStringLiteral("py"),
        QStringLiteral("pl"), QStringLiteral("rb"),
    };
    const QFileInfo info(path);
    // An executable regular file counts whatever its name; folders fail isFile here.
    if (info.isFile() && info.isExecutable())
        return true;
    // The suffix is the text after the last dot: "Setup.EXE" gives "exe" and "a.tar.sh" gives
    // "sh"; a name with no dot gives an empty suffix, which is not listed.
    return programSuffixes.contains(info.suffix().toLower());
}


namespace {

// A "scheme:" prefix of at least two letters (one letter is a drive name).
QString schemeOf(const QString& name)
{
    const qsizetype colon = name.indexOf(u':');
    // No colon gives -1; "C:\x" has its colon at 1, so it is treated as a path, not a scheme.
    if (colon < 2)
        return {};
    for (qsizetype i = 0; i < colon; ++i) {
        const QChar c = name.at(i);
        if (!(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.') || c.unicode() > 127)
            return {};
    }
    return name.left(colon).toLower();
}

QString localFile(const QString& name, const QString& workingFolder)
{
    QString path = platform::paths::fromWindows(name);
    // A file: URL becomes its local path, which the relative-path test below then sees.
    if (path.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    if (QDir::isRelativePath(path) && !workingFolder.isEmpty())
        path = QDir(platform::paths::fromWindows(workingFolder)).filePath(path);
    return platform::paths::resolve(path);
}

int openDocument(const QString& path)
{
    const QFileInfo info(path);
    // Example: a missing "/tmp/x.txt" with /tmp present gives FileNotFound; when the folder is
    // missing too, it gives PathNotFound.
    if (!info.exists())
        return info.dir().exists() ? toolbox::kShellFileNotFound : toolbox::kShellPathNotFound;
    // Folders are opened even though they usually carry the executable bit.
    if (!info.isDir() && toolbox::IsProgramFile(path))
        return toolbox::kShellAccessDenied;
    return toolbox::shellOpener().openUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? toolbox::kShellOk
                                                                                        : toolbox::kShellNoAssociation;
}

int openName(const QString& name, const QString& workingFolder)
{
    const QString trimmed = name.trimmed();
    // A name of only whitespace counts as a file that is not found.
    if (trimmed.isEmpty())
        return toolbox::kShellFileNotFound;
    const QString scheme = schemeOf(trimmed);
    if (scheme == u"http" || scheme == u"https" || scheme == u"mailto") {
        // Strict parsing: a malformed link is reported as not found and never reaches the opener.
        const QUrl url(trimmed, QUrl::StrictMode);
        if (!url.isValid())
            return toolbox::kShellFileNotFound;
        return toolbox::shellOpener().openUrl(url) ? toolbox::kShellOk : toolbox::kShellNoAssociation;
    }
    // Any other scheme, for example "ftp", is answered without opening anything.
    if (!scheme.isEmpty() && scheme != u"file")
        return toolbox::kShellNoAssociation;
    return openDocument(localFile(trimmed, workingFolder));
}

} // namespace

int ShellOpen(const QString& name) { return openName(name, QString()); }

int ShellOpenWith(const QString& file, const QString& parameters, const QString& workingFolder)
{
    if (file.trimmed().isEmpty())
        return toolbox::kShellFileNotFound;
    // Names with a scheme, file: included, take ShellOpen's path; the parameters are not used
    // there.
    if (!schemeOf(file.trimmed()).isEmpty())
        return openName(file, workingFolder);
    const QString path = localFile(file.trimmed(), workingFolder);
    const QFileInfo info(path);
    // A file that is not executable, or a folder, is opened as a document, so program suffixes are
    // still refused there.
    if (!(info.isFile() && info.isExecutable()))
        return openDocument(path);
    // With no working folder given, the program starts in its own folder.
    const QString folder = workingFolder.isEmpty() ? info.absolutePath()
                                                   : platform::paths::resolve(platform::paths::fromWindows(workingFolder));
    // splitCommand honours quotes: -v "a b" gives the two arguments -v and a b.
    const bool started = toolbox::shellOpener().startDetached(info.absoluteFilePath(),
                                                              QProcess::splitCommand(parameters), folder);
    // A failed start reports AccessDenied (5); success is 42, which is at least 32.
    return started ? toolbox::kShellOk : toolbox::kShellAccessDenied;
}

} // namespace toolbox
