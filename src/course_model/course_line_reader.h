#pragma once
// The next line of a course file for the course, lesson and exercise readers.
// Lines are trimmed on their bytes before they are decoded, and drill lines of
// plain ASCII need not be decoded at all: reading a course then costs little
// more than reading its bytes.
#include <QByteArrayView>
#include <QString>

namespace fileio {
class TStreamFile;
}

namespace course_model {

// The next line, trimmed of codes below 33 as trimControls trims, in `text`.
// With `drillBytes`: a drill line (keyed "event...") of plain ASCII in an
// encoding that keeps ASCII as it is comes back there instead, as its trimmed
// bytes (valid until the next read), and `text` is left empty; otherwise
// *drillBytes is null. The file's status, as NextLine gives it.
int nextCourseLine(fileio::TStreamFile& file, QString& text, QByteArrayView* drillBytes = nullptr);

} // namespace course_model
