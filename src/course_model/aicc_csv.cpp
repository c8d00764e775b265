/*
 * Quotes single fields and whole rows for the AICC tables. oneLine first folds each field's text
 * onto one line.
 */
#include "course_model/aicc_csv.h"

#include "fileio/line_fields.h"

namespace course_model {

QString aiccField(const QString& text)
{
    QString field = fileio::oneLine(text);
    // Example: a"b is written as "a""b".
    field.replace(u'"', QLatin1String("\"\""));
    return u'"' + field + u'"';
}

QString aiccRow(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << aiccField(field);
    return quoted.join(u',');
}

} // namespace course_model
