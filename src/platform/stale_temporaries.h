#pragma once
// A writer that replaces a file through a temporary file beside it leaves
// that temporary behind when it is killed before the rename. Each writer
// sweeps its own leftovers when it next writes the same file: files named
// after the target plus a suffix of the writer's own form, untouched for more
// than a day by the clock the writer is given (a temporary of a save running
// right now is never that old).
#include <QRegularExpression>
#include <QString>

namespace platform {

class Clock;

// The suffix forms of our writers: TFile's ".korvala-new.XXXXXX" and the six
// characters QSaveFile and QTemporaryFile append.
const QRegularExpression& replacementTemporarySuffix();
const QRegularExpression& saveFileTemporarySuffix();

// Removes the files `target` + suffix (suffix matching `suffix` whole) that
// were last changed more than a day before `clock`'s now. Returns how many.
int removeStaleTemporaries(const QString& target, const QRegularExpression& suffix, const Clock& clock);

} // namespace platform
