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
    QString text;        // the trimmed line
    QStringList fields;  // never empty for a line that is not a comment
    QString key;         // field 0, lower-cased
    QString value;       // field 1, empty when absent

    bool isComment() const { return fields.isEmpty(); }
    bool hasValue() const { return fields.size() > 1; }
    QString field(int i) const { return i < fields.size() ? fields[i] : QString(); }
};

// Codes below 33 are trimmed from both ends.
QString trimControls(const QString& line);
CourseLine parseCourseLine(const QString& line);

// Decimal integer of a value; 0 when it is not a number.
int toIntOrZero(const QString& text);

} // namespace course_model
