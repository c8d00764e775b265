/*
 * Builds lists of file names for settings, each capitalised through CapitalizeName by the course
 * model's mask search. The HTTP forms first take a comma-separated list from the policy setting
 * named by the key, and search path + key only when there is no policy or its value is empty.
 */
#include "settings/file_name_lists.h"

#include "course_model/fileobjects/line_fields.h"
#include "course_model/fileobjects/tfile.h"
#include "settings/kv_settings.h"
#include "settings/toolbox_text.h"

namespace settings {

namespace {

QString capitalise(const QString& name) { return CapitalizeName(name); }

} // namespace

QStringList FileNamesList(const QString& mask) { return course_model::TFile::FileNamesList(mask, capitalise); }

QStringList FileNamesListWithDefault(const QString& mask, const QString& defaultName)
{
    return course_model::TFile::FileNamesListWithDefault(mask, defaultName, capitalise);
}

QStringList FileNamesListHTTP(const QString& key, const QString& path)
{
    QString listed;
    // Without policy settings the list stays empty, so the search below is used.
    if (TDynamicSettings* policy = kvSettings().PolicySettings.get())
        listed = policy->GetSettingSS(key);
    if (!listed.isEmpty())
        return course_model::SplitText(listed, QStringLiteral(","));
    return FileNamesList(path + key);
}

QStringList FileNamesListWithDefaultHTTP(const QString& key, const QString& defaultName, const QString& path)
{
    QStringList names = FileNamesListHTTP(key, path);
    // The default comes first even when the names came from the policy.
    names.prepend(defaultName);
    return names;
}

} // namespace settings
