/*
 * Answers the toolbox's system queries. Keyboard questions go to the keyboard layout service, the
 * user's names come from the account database with the environment as fallback, folders follow the
 * XDG variables, and file times and downloads go through the platform path and web helpers. No
 * function keeps state between calls.
 */
#include "toolbox/system.h"

#include "platform/keyboard/keyboard_layout_service.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/web_fetch.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIODevice>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace toolbox {

QString CharOfScanCode(int scanCode, int modifiers)
{
    return platform::keyboardLayouts().charOfScanCode(scanCode, modifiers);
}

QString TopRowFamilyOf(const QString& topRow)
{
    // The three Dvorak variants get fixed names from the start of their rows; every other row is
    // its own name in lower case, so a row "QWERTY" gives "qwerty".
    if (topRow.startsWith(QStringLiteral("',.py")))
        return QStringLiteral("dvorak");
    if (topRow.startsWith(QStringLiteral(";qbyu")))
        return QStringLiteral("dvorakl");
    if (topRow.startsWith(QStringLiteral("56q.o")))
        return QStringLiteral("dvorakr");
    return topRow.toLower();
}

QString TopRowFamily()
{
    QString row;
    // Scan codes 16 to 21 are the first six keys of the top letter row, read without modifiers.
    for (int scanCode = 16; scanCode <= 21; ++scanCode)
        row += CharOfScanCode(scanCode, 0);
    return TopRowFamilyOf(row);
}

bool LayoutInstalled(quint16 languageId) { return platform::keyboardLayouts().layoutInstalled(languageId); }

void SetLockKey(int which, bool on)
{
    // Returns before touching the keyboard service, so these two requests have no effect at all.
    if (which == 1 || which == 2)
        return;   // Num Lock and Scroll Lock are not set by the program on this system
    platform::KeyboardLayoutService& keyboard = platform::keyboardLayouts();
    // Caps Lock is toggled only when its state differs, so asking for the current state changes
    // nothing.
    if (keyboard.capsLockOn() != on)
        keyboard.setCapsLock(on);
}

bool CapsLockOn() { return platform::keyboardLayouts().capsLockOn(); }

KeyboardLayoutCodes SplitKeyboardLayoutId(const QString& layoutId)
{
    if (layoutId.size() != 8)
        return {};
    const QString id = layoutId.toUpper();
    // The first and second codes overlap in characters 4 to 6: "0000040b" gives "000004", "004"
    // and "0B".
    return {id.left(6), id.mid(3, 3), id.mid(6, 2)};
}

KeyboardLayoutCodes ActiveKeyboardLayoutCodes()
{
    return SplitKeyboardLayoutId(platform::keyboardLayouts().activeLayoutId());
}

namespace {

// The account database entry of the current user, or nothing.
bool currentAccount(QString* login, QString* fullName)
{
    // sysconf may report no limit (-1); the buffer then falls back to 16384 bytes.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A nonzero result is an error; a null entry means the user has no account record; both give
    // false and leave the outputs untouched.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    if (login)
        *login = QString::fromLocal8Bit(found->pw_name);
    if (fullName && found->pw_gecos)
        *fullName = QString::fromLocal8Bit(found->pw_gecos).section(u',', 0, 0).trimmed();
    return true;
}

} // namespace

QString LogonUserName()
{
    QString login;
    // An empty login from the database also falls back to $USER, which may itself be empty.
    if (!currentAccount(&login, nullptr) || login.isEmpty())
        login = qEnvironmentVariable("USER");
    return login.left(256);
}

QString UserDisplayName()
{
    QString fullName;
    // The result is ignored; an unknown account simply leaves the full name empty.
    currentAccount(nullptr, &fullName);
    if (fullName.isEmpty())
        return LogonUserName();
    return fullName.left(250);
}

bool IsSafeFileNamePart(const QString& name)
{
    // Rejects names that are empty, longer than 64 characters, hidden, or ending in a space or
    // dot.
    if (name.isEmpty() || name.size() > 64 || name == u"." || name == u"..")
        return false;
    if (name.startsWith(u'.') || name.endsWith(u' ') || name.endsWith(u'.'))
        return false;
    for (QChar c : name) {
        // Control characters, DEL and the characters reserved in Windows file names all disqualify
        // the name.
        if (c.unicode() < 32 || c.unicode() == 127 || QStringLiteral("/\\:*?\"<>|").contains(c))
            return false;
    }
    return true;
}

QString WorkstationName()
{
    // An empty or blank CLIENTNAME counts as no remote client.
    QString name = qEnvironmentVariable("CLIENTNAME").trimmed();
    if (name.isEmpty())
        name = QSysInfo::machineHostName();
    return IsSafeFileNamePart(name) ? name : QStringLiteral("noname");
}

namespace {

QString xdgFolder(const char* variable, const QString& fallbackBelowHome)
{
    const QString value = qEnvironmentVariable(variable);
    // Relative values are invalid by the XDG rules and are ignored.
    if (!value.isEmpty() && QDir::isAbsolutePath(value))
        return QDir::cleanPath(value);
    // With the variable unset, empty or relative, the folder is built under the home folder and
    // normalised.
    return QDir::cleanPath(QDir::homePath() + u'/' + fallbackBelowHome);
}

} // namespace

QString RoamingAppDataPath() { return xdgFolder("XDG_CONFIG_HOME", QStringLiteral(".config")); }

QString LocalAppDataPath() { return xdgFolder("XDG_DATA_HOME", QStringLiteral(".local/share")); }

int FileDosDateTime(const QString& fileName)
{
    // The Windows-style name is converted to a local path first.
    const QFileInfo info(platform::paths::fromWindows(fileName));
    if (!info.exists() || !info.isFile())
        return -1;
    const QDateTime written = info.lastModified().toLocalTime();
    const QDate date = written.date();
    const QTime time = written.time();
    // Seven bits hold the year as an offset from 1980, so 1980 to 2107 can be packed.
    if (date.year() < 1980 || date.year() > 2107)
        return -1;
    // Day in bits 0-4, month in bits 5-8, year offset in bits 9-15; seconds are halved to fit five
    // bits, so 59 seconds is stored as 29.
    const quint32 dosDate = quint32((date.year() - 1980) << 9 | date.month() << 5 | date.day());
    const quint32 dosTime = quint32(time.hour() << 11 | time.minute() << 5 | time.second() / 2);
    return int(dosDate << 16 | dosTime);
}

int WebGet(const QString& url, QIODevice* stream, bool reload)
{
    // Every request is made the same way whatever this flag says.
    Q_UNUSED(reload);
    if (!stream)
        return 0;
    const platform::WebResponse response = platform::web().get(url);
    if (!response.ok())
        return 0;
    // A short write counts as failure even though the download succeeded.
    if (stream->write(response.body) != response.body.size())
        return 0;
    return 200;
}

} // namespace toolbox
