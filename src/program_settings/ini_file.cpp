/*
 * Parses INI text once into a hash from the lower-cased "section\nkey" to its trimmed, unquoted
 * value, so value and contains look up without regard to case. load chooses UTF-8 or the ANSI code
 * page from the file's first bytes. ExpandEnvironmentVariables scans %NAME% pairs from left to
 * right.
 */
#include "program_settings/ini_file.h"

#include "platform/codepage.h"
#include "platform/services.h"
#include "toolbox/system.h"

#include <QFile>

namespace program_settings {

namespace {

// A newline cannot occur in a name read from one line, so section "a" with key "bc" never collides
// with "ab" and "c".
QString keyOf(const QString& section, const QString& key) { return section.toLower() + u'\n' + key.toLower(); }

QString unquoted(const QString& value)
{
    // Only one pair of matching quotes is removed: "\"x\"" gives x, while "\"x'" stays as written;
    // the size check keeps a lone quote character.
    if (value.size() >= 2
        && ((value.startsWith(u'"') && value.endsWith(u'"')) || (value.startsWith(u'\'') && value.endsWith(u'\''))))
        return value.mid(1, value.size() - 2);
    return value;
}

} // namespace

std::optional<IniFile> IniFile::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // A read error after opening also gives nothing rather than a partial file.
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // These three bytes are the UTF-8 byte-order mark; they are dropped before decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return fromText(QString::fromUtf8(bytes.mid(3)));
    return fromText(platform::codePage().decode(bytes));
}

IniFile IniFile::fromText(const QString& text)
{
    IniFile ini;
    QString section;
    QString normalised = text;
    // CRLF and lone CR both become LF before splitting, so every line-ending convention parses
    // alike.
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& raw : normalised.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']');
            // A header without "]" takes the rest of the line ("[Path" gives Path); text after "]"
            // is ignored.
            section = (end < 0 ? line.mid(1) : line.mid(1, end - 1)).trimmed();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // Lines without "=", or starting with "=" and so having an empty key, are skipped.
        if (eq <= 0)
            continue;
        const QString key = keyOf(section, line.left(eq).trimmed());
        // The first occurrence wins; later lines with the same key, even under a repeated section
        // header, are ignored.
        if (!ini.values_.contains(key))
            ini.values_.insert(key, unquoted(line.mid(eq + 1).trimmed()));
    }
    return ini;
}

QString IniFile::value(const QString& section, const QString& key, const QString& fallback) const
{
    return values_.value(keyOf(section, key), fallback);
}

bool IniFile::contains(const QString& section, const QString& key) const
{
    return values_.contains(keyOf(section, key));
}

QString ExpandEnvironmentVariables(const QString& text)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype start = text.indexOf(u'%', i);
        const qsizetype end = start < 0 ? -1 : text.indexOf(u'%', start + 1);
        // With no closing "%", or no "%" at all, the rest is copied verbatim.
        if (end < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, start - i);
        const QString name = text.mid(start + 1, end - start - 1);
        QString value;
        bool known = true;
        // APPDATA and LOCALAPPDATA match in any case and come from toolbox, not from the
        // environment; an empty name ("%%") is never looked up.
        if (name.compare(QLatin1String("APPDATA"), Qt::CaseInsensitive) == 0)
            value = toolbox::RoamingAppDataPath();
        else if (name.compare(QLatin1String("LOCALAPPDATA"), Qt::CaseInsensitive) == 0)
            value = toolbox::LocalAppDataPath();
        else if (!name.isEmpty() && qEnvironmentVariableIsSet(name.toLocal8Bit().constData()))
            value = qEnvironmentVariable(name.toLocal8Bit().constData());
        else
            known = false;
        if (known) {
            out += value;
            i = end + 1;
        } else {
            // Left as written; the closing "%" may open the next name.
            out += text.mid(start, end - start);
            // Resuming at the closing "%" lets "%X%PATH%" with X unknown copy "%X" and then expand
            // "%PATH%".
            i = end;
        }
    }
    return out;
}

} // namespace program_settings
