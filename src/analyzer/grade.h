#pragma once
// Grade values: a measure mapped onto 0..4, the scale of the result pages'
// grade texts.
namespace analyzer {

double clampGrade(double value);

// Gross or net speed in characters per minute.
double speedGradeValue(int speed);
// Accuracy in percent, piecewise linear through 0 at 0, 1 at 60, 2 at 85,
// 3 at 95 and 4 at 100.
double accuracyGradeValue(double accuracy);
// Efficiency 0..100.
double efficiencyGradeValue(int efficiency);
// Rhythm 0..100.
double rhythmGradeValue(int rhythm);

} // namespace analyzer
