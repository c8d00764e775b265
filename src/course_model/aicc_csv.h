#pragma once
// The comma-separated tables of the AICC export set (".cst", ".au", ".des").
// Every field is written in double quotes. A quote inside a field is doubled
// and a line break becomes a space, so that any CSV reader gets the field back
// as one value and a field can never start a new row or section.
#include <QString>
#include <QStringList>

namespace course_model {

QString aiccField(const QString& text);
// The fields, each quoted, joined by single commas.
QString aiccRow(const QStringList& fields);

} // namespace course_model
