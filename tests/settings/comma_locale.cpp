#include "comma_locale.h"

#include "support/scoped_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <clocale>
#include <locale.h>

namespace settingstest {

namespace {

bool usable(const QString& name, const QString& locPath)
{
    locale_t loc = nullptr;
    {
        testsupport::ScopedEnv path("LOCPATH", qgetenv("LOCPATH"));
        if (!locPath.isEmpty())
            path.set(QFile::encodeName(locPath));
        loc = newlocale(LC_ALL_MASK, name.toLatin1().constData(), nullptr);
    }
    if (!loc)
        return false;
    freelocale(loc);
    return true;
}

} // namespace

std::optional<CommaLocale> commaLocale()
{
    for (const char* name : {"fi_FI.UTF-8", "de_DE.UTF-8", "fi_FI.utf8", "de_DE.utf8"})
        if (usable(QString::fromLatin1(name), {}))
            return CommaLocale{QString::fromLatin1(name), {}};

    const QString name = QStringLiteral("fi_FI.UTF-8");
    const QString locPath = QStringLiteral(KORVALA_BINARY_DIR "/tests/settings/test-locales");
    // Only the files are checked here: the C library remembers a failed
    // lookup, so asking it before the locale exists would spoil later ones.
    const QString compiled = locPath + u'/' + name + QStringLiteral("/LC_NUMERIC");
    if (QFileInfo::exists(compiled))
        return CommaLocale{name, locPath};
    const QString localedef = QStandardPaths::findExecutable(QStringLiteral("localedef"));
    if (localedef.isEmpty())
        return std::nullopt;
    // Built beside the final place and renamed into it, so that test
    // programs running at the same time never see half a locale.
    QDir().mkpath(locPath);
    const QString staging = locPath + QStringLiteral("/fi_FI.UTF-8.") + QString::number(QCoreApplication::applicationPid());
    QProcess p;
    p.start(localedef, {QStringLiteral("-i"), QStringLiteral("fi_FI"), QStringLiteral("-f"), QStringLiteral("UTF-8"), staging});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        QDir(staging).removeRecursively();
        return std::nullopt;
    }
    if (!QDir().rename(staging, locPath + u'/' + name))
        QDir(staging).removeRecursively();  // another test program got there first
    if (QFileInfo::exists(compiled))
        return CommaLocale{name, locPath};
    return std::nullopt;
}

ScopedCLocale::ScopedCLocale(const CommaLocale& locale) : locPath_("LOCPATH", qgetenv("LOCPATH"))
{
    savedLocale_ = std::setlocale(LC_ALL, nullptr);
    if (!locale.locPath.isEmpty())
        locPath_.set(QFile::encodeName(locale.locPath));
    active_ = std::setlocale(LC_ALL, locale.name.toLatin1().constData()) != nullptr
              && std::localeconv()->decimal_point[0] == ',';
}

// LOCPATH is put back after the locale, by its member.
ScopedCLocale::~ScopedCLocale() { std::setlocale(LC_ALL, savedLocale_.constData()); }

} // namespace settingstest
