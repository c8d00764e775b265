#pragma once
// Line fields: the one field splitter that cuts every line-oriented file of the
// system (course files, drill records, layouts, result records, settings
// lines) and the escaping functions that protect separators when writing.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace fileio {

// Fields of `text` cut at any character of `separators` (space, ",", CR and LF
// when empty). Runs of separators count as one, so no field is ever empty.
// A separator preceded by "%" belongs to the field and the "%" is dropped; a
// "%" before any other character stays.
QStringList SplitText(const QString& text, const QString& separators = QString());
// The 8-bit form: the same rules applied to bytes.
QList<QByteArray> SplitText(const QByteArray& text, const QByteArray& separators = QByteArray());

// "%" before every ";" and every "=".
QString EscapeFields(const QString& text);
// "%" before every ";" and every "=" except the first "=" (the key separator).
QString EscapeAfterKey(const QString& text);
// "%" before every "=" except the first; ";" stays bare.
QString EscapeValueEquals(const QString& text);

// A value as one line: CR LF, CR and LF each become one space, so that a
// written value never splits its line on the next reading.
QString oneLine(const QString& value);

} // namespace fileio
