/*
 * Turns keystroke intervals into rhythm figures: each interval's relative distance from the
 * average of the last 40 is summed for the whole drill and, from the tenth interval on, also fed
 * into a ring of ten deviations behind the live deviation, problem count and grade.
 */
#include "analyzer/deviation_meter.h"

#include "analyzer/grade.h"

#include <cmath>

namespace analyzer {

void TDeviationMeter::AddSample(float ASeconds)
{
    ring.add(ASeconds);
    const float average = ring.SampleAverage;
    // Example: an average of 0.5 and an interval of 0.8 give 0.6; the average already includes the
    // new interval.
    const long double deviation =
        average == 0 ? 0 : std::fabs((static_cast<long double>(average) - ASeconds) / average);
    // Every interval counts toward the drill's result, the first nine included.
    DeviationSum = static_cast<float>(DeviationSum + deviation);
    Deviations += 1;

    if (ring.Samples < 10)
        return;   // the average is not settled yet
    devRing.add(static_cast<float>(deviation));
    if (devRing.Samples > 4)
        VCurrentDeviation = static_cast<int>(std::nearbyint(static_cast<long double>(devRing.SampleAverage) * 100));

    // ProblemHits rises by one for each high reading and otherwise falls toward 0, never passing
    // 22, so the grade follows runs of uneven keys.
    if (VCurrentDeviation > 44 && ProblemHits < 22)
        ProblemHits += 1;
    else if (ProblemHits > 0)
        ProblemHits -= 1;

    VCurrentGrade = ProblemHits <= 5 ? 1 : ProblemHits <= 17 ? 2 : 3;
}

void TDeviationMeter::Restart()
{
    ring.clear();
    devRing.clear();
    VCurrentDeviation = 0;
    VCurrentGrade = 0;
}

void TDeviationMeter::Reset()
{
    Restart();
    DeviationSum = 0;
    Deviations = 0;
}

int TDeviationMeter::AverageDeviation() const
{
    if (Deviations == 0)
        return 100;
    // A mean deviation of 0.12 gives 88; a mean above 1 would go negative and is held at 0.
    const long double value = std::nearbyint(100 - static_cast<long double>(DeviationSum) / Deviations * 100);
    return value < 0 ? 0 : static_cast<int>(value);
}

double TDeviationMeter::GetGradeValue(int value) { return rhythmGradeValue(value); }

QString TDeviationMeter::GetGrade(int value) const { return gradeText(GetGradeValue(value), texts_); }

} // namespace analyzer
