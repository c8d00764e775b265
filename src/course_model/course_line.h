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
QString trimControls(const QString& line);
CourseLine parseCourseLine(const QString& line);

// Decimal integer of a value; 0 when it is not a number.
int toIntOrZero(const QString& text);

} // namespace course_model
