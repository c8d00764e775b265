#pragma once
// TPatternGenerator: random key-pattern drill text from a set of characters,
// made of four-character groups such as "abab", "aabb", "abba", "bbaa" or four
// different characters. Every random choice goes through platform::random(),
// so a fixed seed gives the same text every time.
#include <QString>

namespace typing_data {

class TPatternGenerator {
public:
    // Seeds the program's random generator (a fixed-seed generator ignores it).
    TPatternGenerator();

    // ALength rounded down to a multiple of 4 (4 when below 4) characters
    // drawn from AAvailableChars; empty when the set is empty.
    QString GeneratePattern(const QString& AAvailableChars, int ALength) const;

private:
    QString draw(const QString& set, int n) const;
    QString drawChecked(const QString& set, int n) const;
};

} // namespace typing_data
