#include "program_settings/file_name_lists.h"

#include "fileio/line_fields.h"
#include "fileio/tfile.h"
#include "settings/kv_settings.h"
#include "toolbox/text.h"

namespace program_settings {

namespace {

QString capitalise(const QString& name) { return toolbox::CapitalizeName(name); }

} // namespace

QStringList FileNamesList(const QString& mask) { return fileio::TFile::FileNamesList(mask, capitalise); }

QStringList FileNamesListWithDefault(const QString& mask, const QString& defaultName)
{
    return fileio::TFile::FileNamesListWithDefault(mask, defaultName, capitalise);
}

QStringList FileNamesListHTTP(settings::TDynamicSettings* policy, const QString& key, const QString& path)
{
    QString listed;
    if (policy)
        listed = policy->GetSettingSS(key);
    if (!listed.isEmpty())
        return fileio::SplitText(listed, QStringLiteral(","));
    return FileNamesList(path + key);
}

QStringList FileNamesListWithDefaultHTTP(settings::TDynamicSettings* policy, const QString& key, const QString& defaultName,
                                         const QString& path)
{
    QStringList names = FileNamesListHTTP(policy, key, path);
    names.prepend(defaultName);
    return names;
}

} // namespace program_settings
