#pragma once
// Key levels: the keys introduced at each level of a course, as a list
// whose first entry is level 1.
#include <QChar>
#include <QString>
#include <QStringList>

namespace typing_data {

class TKeyDataExt;

// The keys a "new keys" value of a course stands for on `layout`: the home
// row for "HOMEROW", the semicolon (or its replacement) for "SEMICOLON", the
// keys of the scan codes for "SCAN:n,m,...", else the value itself.
QString keyLevelKeys(const QString& value, const TKeyDataExt* layout, QChar semicolonReplacement);
// Adds the level of `value` to `levels` and returns the number of levels.
// "HOMEROW" adds nothing on a layout without a home row.
int addKeyLevel(QStringList& levels, const QString& value, const TKeyDataExt* layout, QChar semicolonReplacement);
// The keys of levels 1 to `level`, in order.
QString studiedKeysOf(const QStringList& levels, int level);
// The keys of one level; empty outside the list.
QString newKeysOf(const QStringList& levels, int level);

} // namespace typing_data
