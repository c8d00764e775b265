#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace platform::autostart {

namespace {

bool usableName(const QString& name)
{
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 32)
            return false;
    return true;
}

// One argument of an Exec line: double quotes around it, with the characters
// that keep a meaning inside quotes escaped by a backslash.
QString quoted(const QString& argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out + u'"';
}

QString configHome()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

} // namespace

QString entryPath(const QString& name) { return configHome() + QStringLiteral("/autostart/") + name + QStringLiteral(".desktop"); }

QString execLine(const QString& program, const QStringList& arguments)
{
    QString line = quoted(program);
    for (const QString& a : arguments)
        line += u' ' + quoted(a);
    // Exec is a string value, where a backslash itself must be escaped once more;
    // "%" starts a field code and is doubled.
    line.replace(u'\\', QStringLiteral("\\\\"));
    line.replace(u'%', QStringLiteral("%%"));
    return line;
}

bool set(const QString& name, const QString& program, const QStringList& arguments)
{
    if (!usableName(name) || program.contains(u'\n') || program.contains(u'\r'))
        return false;
    for (const QString& a : arguments)
        if (a.contains(u'\n') || a.contains(u'\r'))
            return false;
    const QString path = entryPath(name);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    const QString content = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + name
                            + QStringLiteral("\nExec=") + execLine(program, arguments)
                            + QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = content.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool remove(const QString& name)
{
    if (!usableName(name))
        return false;
    const QString path = entryPath(name);
    return !QFileInfo::exists(path) || QFile::remove(path);
}

bool isSet(const QString& name) { return usableName(name) && QFileInfo::exists(entryPath(name)); }

} // namespace platform::autostart
