/*
 * Builds name lists for choosers. Folder listings go through TFile with a transform that
 * capitalises each name. A non-empty comma-separated policy value for the key replaces the folder
 * listing. The WithDefault forms put the default name first.
 */
#include "program_settings/file_name_lists.h"

#include "fileio/line_fields.h"
#include "fileio/tfile.h"
#include "settings/kv_settings.h"
#include "toolbox/text.h"

namespace program_settings {

namespace {

fileio::TFile::NameTransform capitaliseWith(const settings::TLocalize& texts)
{
    // The lambda holds `texts` by reference, so the transform is valid only while the caller's
    // TLocalize lives.
    return [&texts](const QString& name) { return toolbox::CapitalizeName(name, texts); };
}

} // namespace

QStringList FileNamesList(const QString& mask, const settings::TLocalize& texts)
{
    return fileio::TFile::FileNamesList(mask, capitaliseWith(texts));
}

QStringList FileNamesListWithDefault(const QString& mask, const QString& defaultName, const settings::TLocalize& texts)
{
    return fileio::TFile::FileNamesListWithDefault(mask, defaultName, capitaliseWith(texts));
}

QStringList FileNamesListHTTP(settings::TDynamicSettings* policy, const QString& key, const settings::TLocalize& texts,
                              const QString& path)
{
    QString listed;
    // A null policy falls through to the folder listing.
    if (policy)
        listed = policy->GetSettingSS(key);
    if (!listed.isEmpty())
        return fileio::SplitText(listed, QStringLiteral(","));
    return FileNamesList(path + key, texts);
}

QStringList FileNamesListWithDefaultHTTP(settings::TDynamicSettings* policy, const QString& key, const QString& defaultName,
                                         const settings::TLocalize& texts, const QString& path)
{
    QStringList names = FileNamesListHTTP(policy, key, texts, path);
    // The default is put first even when the list comes from the policy, and is not checked for
    // duplicates.
    names.prepend(defaultName);
    return names;
}

} // namespace program_settings
