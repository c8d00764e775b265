#pragma once
// TDeviationMeter: rates the rhythm of typing, how evenly the keystroke
// intervals follow each other.
//
// Each interval's relative deviation from the average of the last 40 feeds
// two things: the drill's rhythm result (DeviationSum / Deviations, kept for
// the whole drill) and the live traffic light (CurrentDeviation, ProblemHits,
// CurrentGrade), which follows the last ten deviations.
#include "analyzer/analyzer_texts.h"
#include "analyzer/sample_ring.h"

#include <QString>

namespace analyzer {

class TDeviationMeter {
public:
    explicit TDeviationMeter(TextLookup texts = {}) : texts_(std::move(texts)) {}

    void AddSample(float ASeconds);

    // Clears everything the drill measured, rhythm result included; the
    // problem count carries over. Used when a drill starts.
    void Reset();
    // Starts the live measure afresh after a pause: the rings, the current
    // deviation and the grade restart, the drill's rhythm result is kept.
    void Restart();

    int CurrentDeviation() const { return VCurrentDeviation; }
    int CurrentGrade() const { return VCurrentGrade; }
    // The rhythm result 0..100; 100 when nothing was measured.
    int AverageDeviation() const;

    static double GetGradeValue(int value);
    QString GetGrade(int value) const;
    QString GetGrade() const { return GetGrade(AverageDeviation()); }

    void setTexts(TextLookup texts) { texts_ = std::move(texts); }

    int VCurrentDeviation = 0;
    int VCurrentGrade = 0;
    SampleRing<40> ring;
    SampleRing<10> devRing;
    int ProblemHits = 0;
    float DeviationSum = 0;
    int Deviations = 0;

private:
    TextLookup texts_;
};

} // namespace analyzer
