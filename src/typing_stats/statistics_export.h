#pragma once
// A learner's statistics as files a spreadsheet or a script reads: CSV with a
// header line (RFC 4180: CRLF line ends, fields holding a comma, a quote, CR
// or LF in quotes, quotes doubled) or JSON, an array of objects with fixed
// snake_case names. Dates and times are ISO 8601 (local time, no zone);
// values the store does not have are empty in CSV and null in JSON.
#include "typing_stats/user_statistics.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace typing_stats {

enum class ExportWhat { Days, Keys, Pairs, Words, Results };
enum class ExportFormat { Csv, Json };

// "days", "keys", "pairs", "words", "results"; none for any other name.
std::optional<ExportWhat> exportWhatNamed(const QString& name);
// "csv", "json"; none for any other name.
std::optional<ExportFormat> exportFormatNamed(const QString& name);
QString exportWhatName(ExportWhat what);
// The column names of a table, in their order (the JSON member names too).
QStringList exportColumns(ExportWhat what);

// The table of `statistics` in that format. Days and results are exported
// as the statistics hold them (read them with the period wanted).
QByteArray exportStatistics(const UserStatistics& statistics, ExportWhat what, ExportFormat format);

// Writes `bytes` to `path` through a temporary file beside it that replaces
// the old file only when complete. False, with the reason in `error`.
bool writeExportFile(const QByteArray& bytes, const QString& path, QString* error);

} // namespace typing_stats
