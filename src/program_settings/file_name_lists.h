#pragma once
// Lists of file names for choosers: the names in a folder, shown as titles
// (capitalised), or a list the policy settings give instead.
#include <QString>
#include <QStringList>

namespace settings {
class TDynamicSettings;
class TLocalize;
}

namespace program_settings {

// The names of the files matching the path mask, each cut at its first "."
// and capitalised as a name with the letters `texts` allow, in directory order.
QStringList FileNamesList(const QString& mask, const settings::TLocalize& texts);
// The same with `defaultName` as first item.
QStringList FileNamesListWithDefault(const QString& mask, const QString& defaultName, const settings::TLocalize& texts);
// The policy's value for `key` split at "," when it is non-empty; otherwise
// FileNamesList(path + key, texts).
QStringList FileNamesListHTTP(settings::TDynamicSettings* policy, const QString& key, const settings::TLocalize& texts,
                              const QString& path = {});
// The same with `defaultName` as first item.
QStringList FileNamesListWithDefaultHTTP(settings::TDynamicSettings* policy, const QString& key, const QString& defaultName,
                                         const settings::TLocalize& texts, const QString& path = {});

} // namespace program_settings
