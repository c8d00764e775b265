#pragma once
// The groups of four characters that key-pattern drills are made of, shared
// by the generated patterns (TPatternGenerator) and the finger patterns of a
// keyboard layout. A group has one of five forms, chosen with
// platform::random().random(kPatternForms): forms 0 to 3 are shapes of two
// characters a and b, "abab", "aabb", "abba" and a fourth shape that the two
// kinds of pattern define differently; form 4 is four characters drawn at
// once. How the characters are drawn differs too: generated patterns keep
// them distinct where the set allows, finger patterns draw each one on its
// own. Only the drawing and the fourth shape are passed in, so that the
// random numbers are asked for in the same order by both.
#include <QString>
#include <QStringView>
#include <functional>

namespace typing_data {

constexpr int kPatternForms = 5;

// A character of `set` at a random position (one random number).
QChar randomCharOf(const QString& set);

// The group of `form`. `fourthShape` is the shape of form 3 in the letters
// 'a' and 'b'. `draw(n)` gives n characters: two for forms 0 to 3, four for form 4.
QString patternGroup(int form, QStringView fourthShape, const std::function<QString(int)>& draw);

} // namespace typing_data
