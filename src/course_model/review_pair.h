#pragma once
// The check record of a review database: "<wizard>.pair" beside the header
// (".hdr") and word file (".wzd") names the length and hash of each. A build
// writes it before the pair and the header last, so a build killed half-way
// leaves a header and word file that do not match their record, and readers
// do not use them; without it they could hand out a header's words of other
// keys. Other programs that read the pair never look at the record; a pair
// without one (made by such a program) is used as it is.
#include <QByteArray>
#include <QString>

namespace course_model {

// The record's name for a header file ("x/english.hdr" -> "x/english.pair").
QString reviewPairRecordPath(const QString& headerPath);

// The record's bytes for the given word file and header contents.
QByteArray reviewPairRecord(const QByteArray& words, const QByteArray& headers);

enum class ReviewPairState {
    Unchecked,   // no record: the pair is taken as it is
    Matches,
    Mismatched,  // an interrupted build: not to be used
};
ReviewPairState checkReviewPair(const QString& headerPath, const QString& wordPath);

} // namespace course_model
