#pragma once
// The line grammar shared by course, lesson and exercise lines: the line is
// trimmed, comments are skipped, and the rest is cut into fields at "=" and
// ";" with the field splitter (a separator after "%" stays in its field).
// fileio::oneLine, the writing side of the same grammar, comes with the splitter.
#include "fileio/line_fields.h"

#include <QString>
#include <QStringList>

namespace course_model {

struct CourseLine {
    QString text;     // the trimmed line
    QString key;      // field 0, lower-cased
    QString value;    // field 1, empty when absent
    qsizetype fieldCount = 0;  // 0 for a comment or an empty line

    bool isComment() const { return fieldCount == 0; }
    bool hasValue() const { return fieldCount > 1; }
    // Field `i` as read (field 0 in its own letter case); cut from the text on
    // demand, since most lines need only their key and value.
    QString field(int i) const;
};

// Codes below 33 are trimmed from both ends.
// Passed by value so that a line the caller gives up (std::move) is trimmed in
// place, without a second copy of every indented course line.
QString trimControls(QString line);
CourseLine parseCourseLine(QString line);

// Decimal integer of a value; 0 when it is not a number.
int toIntOrZero(const QString& text);
int toIntOrZero(QStringView text);

// Every code unit below 128. Keys, kind words and file names of courses
// nearly always are, and for them letter case can be handled without Qt's
// Unicode tables (which also map some non-ASCII letters to ASCII ones, so
// the fast paths below are taken for ASCII text only).
bool isAscii(QStringView text);
// `text` lower-cased; for ASCII text without a copy when nothing changes.
QString toLowerKey(QString text);
// `text` holds `upperPart` (upper-case ASCII) when both are upper-cased.
bool containsIgnoringCase(QStringView text, QLatin1StringView upperPart);
// ASCII `text` equals `lowerWord` (lower-case ASCII) in any letter case.
bool asciiEqualsIgnoringCase(QStringView text, QLatin1StringView lowerWord);
// ASCII `text` starts with `lowerPrefix` (lower-case ASCII) in any letter case.
bool asciiStartsWithIgnoringCase(QStringView text, QLatin1StringView lowerPrefix);

} // namespace course_model
