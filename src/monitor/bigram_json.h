#pragma once
// The bytes of a user's bigram file: one JSON object on a single line in the
// system code page, written by hand so that member order and spacing are
// always the same, and read back by a tolerant forward-only reader that keeps
// every entry read before a fault.
#include "monitor/bigram_dictionary.h"

#include <QByteArray>
#include <QList>

namespace monitor {

// "yyyy-mm-ddThh:mm:ssZ" of a day number in local time (the Z is part of
// the format, not a time zone).
QByteArray bigramDateTime(double dayNumber);
// The same with minutes and seconds written as 00.
QByteArray bigramDateHour(double dayNumber);

// A JSON string body: \b \t \n \f \r, backslash before " / and \, other
// bytes below 32 as \u00xx; every other byte unchanged.
QByteArray escapeBigramString(const QByteArray& text);

// The whole file: user, source, timestamp, version "1.0" and the entries
// sorted by pair text in ascending byte order.
QByteArray writeBigramJson(const QByteArray& user, int source, double timestamp, QList<TBigramRecord> entries);

// Reads the "bigrams" array into `dictionary` (which the caller has cleared),
// each pair with set semantics and `loadTime` as its last update. Pair texts
// are unescaped, so a pair reads back exactly as writeBigramJson wrote it.
// Numbers beyond their field's range are held at its maximum. Stops at the
// first malformed entry, keeping those before it. True when the whole array
// was read. The reading time grows with the file's length only: when given,
// `bytesExamined` receives how many byte looks it took (at most a small
// multiple of the length).
bool readBigramJson(const QByteArray& bytes, TBigramDictionary& dictionary, double loadTime,
                    qint64* bytesExamined = nullptr);

} // namespace monitor
