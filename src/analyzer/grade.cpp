/*
 * Maps speed, accuracy, efficiency and rhythm onto grade values clamped to 0..4, and picks a grade
 * text number from the whole grade reached.
 */
#include "analyzer/grade.h"

#include "analyzer/analyzer_texts.h"

#include <algorithm>

namespace analyzer {

double clampGrade(double value) { return std::clamp(value, 0.0, 4.0); }

// 30 characters per minute give 0 and each further 60 add one: 150 gives 2.
double speedGradeValue(int speed) { return clampGrade((speed - 30) / 60.0); }

double accuracyGradeValue(double accuracy)
{
    struct Point {
        double accuracy, grade;
    };
    static constexpr Point points[] = {{0, 0}, {60, 1}, {85, 2}, {95, 3}, {100, 4}};
    if (accuracy <= 0)
        return 0;
    for (int k = 1; k < int(std::size(points)); ++k) {
        const Point& a = points[k - 1];
        const Point& b = points[k];
        if (accuracy <= b.accuracy)
            return a.grade + (accuracy - a.accuracy) * (b.grade - a.grade) / (b.accuracy - a.accuracy);
    }
    return 4;
}

double efficiencyGradeValue(int efficiency) { return clampGrade(efficiency * 0.04); }

// Rhythm 70 gives 2, and 95 or more gives 4.
double rhythmGradeValue(int rhythm) { return clampGrade((rhythm - 45) * 0.08); }

QString gradeText(double gradeValue, const TextLookup& texts)
{
    const int number = gradeValue >= 3 ? 46 : gradeValue >= 2 ? 47 : gradeValue >= 1 ? 48 : 49;
    // Without a lookup the text is empty.
    return texts ? texts(number) : QString();
}

} // namespace analyzer
