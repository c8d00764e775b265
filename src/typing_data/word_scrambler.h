#pragma once
// Scrambling of the words in the word block of the statistics file. Each word
// is stored as lower-case hexadecimal pairs of its bytes (A..Z lowered first)
// combined by exclusive-or with a key. The first word's key is the last 12
// characters of the statistics file's name; each later word's key is the
// previous word as the reader will rebuild it.
#include <QByteArray>
#include <QString>

namespace typing_data {

// The key of the first word: the low bytes of the last 12 characters of `name`.
QByteArray wordKeySeed(const QString& name);

// The statistics file's name in the form the tutor keys it by: the name of
// the folder it lies in and its own name, joined by a backslash
// (Database\Bo.DTA). The rest of the path is left out so that the words
// stay readable when the installation moves; the backslash keeps a short
// user name's key equal to the one the tutor writes.
QString wordKeyName(const QString& statisticsPath);

// At most kMaxStoredHex hexadecimal digits, so words above 120 bytes are cut.
constexpr int kMaxStoredHex = 240;

QByteArray scrambleWord(const QByteArray& plain, const QByteArray& key);
QByteArray unscrambleWord(const QByteArray& stored, const QByteArray& key);

// The plain word a reader gets back from scrambleWord(plain, any key): A..Z
// lowered and cut to what the stored digits hold. Writers chain this, not the
// word itself, so that a long or capitalised word cannot break the chain for
// the words after it.
QByteArray storedPlainWord(const QByteArray& plain);

} // namespace typing_data
