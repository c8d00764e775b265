#pragma once
// A read-only Windows initialisation file ("[Section]" headers and
// "Key=Value" lines), read the way the system reads such files: section and
// key names ignore letter case, values are trimmed and lose one pair of
// surrounding quotes, lines beginning with ";" are comments.
#include <QHash>
#include <QString>
#include <optional>

namespace program_settings {

class IniFile {
public:
    // Nothing when the file cannot be read. Text is in the ANSI code page
    // unless it begins with a UTF-8 byte-order mark.
    static std::optional<IniFile> load(const QString& path);
    static IniFile fromText(const QString& text);

    // The value of the first line with that key in the section; `fallback`
    // when the key is missing.
    QString value(const QString& section, const QString& key, const QString& fallback = {}) const;
    bool contains(const QString& section, const QString& key) const;

private:
    QHash<QString, QString> values_;   // "section\nkey" in lower case
};

// Windows-style %VAR% expansion. %APPDATA% is the roaming application-data
// folder and %LOCALAPPDATA% the local one (see toolbox_system.h); other names
// come from the environment; unknown names stay as they are written.
QString ExpandEnvironmentVariables(const QString& text);

} // namespace program_settings
