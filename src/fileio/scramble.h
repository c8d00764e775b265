#pragma once
// Scrambled files ($fileformat=crypted): every UTF-16 code unit of the line
// content is XORed with a fixed one-byte key, 0x5A. Line ends (CR, LF) are
// left alone. XOR is its own inverse, so the same call scrambles and
// unscrambles. Nothing in the system writes such files; tests and tools use
// this to make them.
#include <QString>

namespace fileio {

constexpr char16_t kScrambleKey = 0x5A;

QString ScrambleText(const QString& text);

} // namespace fileio
