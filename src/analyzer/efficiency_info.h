#pragma once
// TEfficiencyInfo: the counters of a drill (keystrokes, typed characters,
// credited characters, words and word errors) and the figures derived from
// them: speeds, accuracy, efficiency and their grades.
//
// Speeds are characters per minute over the main typing timer's seconds,
// truncated toward zero, and 0 before the first second. erFact is the number
// of characters charged for each word error (the word length in text drills,
// 1 in keyboard drills).
#include "analyzer/analyzer_texts.h"
#include "toolbox/format.h"

#include <QString>

namespace analyzer {

class TTypingTimer;

class TEfficiencyInfo {
public:
    // The timers are the analyzer's main and second (burst) typing timers.
    TEfficiencyInfo(const TTypingTimer& timer, const TTypingTimer& shortTimer, TextLookup texts = {});

    qint32 KeyPresses = 0;       // every character event
    qint32 ShortTotalHits = 0;   // keys of the current burst
    qint32 TotalHits = 0;        // characters typed, backspaces subtract
    qint32 TotalTyping = 0;
    qint32 GrossTyping = 0;      // characters credited to finished words
    qint32 NetTyping = 0;        // credited after errors
    qint32 TypedWords = 0;
    qint32 WordErrors = 0;       // words with errors, skipped or repeated words
    bool AccurateSpeed = false;

    void Reset();

    int GetGrossSpeed() const;
    int GetSimpleSpeed() const;
    int GetshortSimpleSpeed() const;
    int GetNetTyping(int erFact) const;
    int GetNetSpeed(int erFact) const;
    int GetAccuracy(int erFact) const;
    double GetAccuracyDouble(int erFact) const;
    int GetEfficiency(int erFact) const;

    double GrossSpeedGradeValue() const;
    double NetSpeedGradeValue(int erFact) const;
    double AccuracyGradeValue(int erFact) const;
    double EfficiencyGradeValue(int erFact) const;

    QString GetGrossSpeedGrade() const;
    QString GetNetSpeedGrade(int erFact) const;
    QString GetAccuracyGrade(int erFact) const;
    QString GetEfficiencyGrade(int erFact) const;

    void WordSkipped(const QString& AWord);
    void WordRepeated(const QString& AWord);

    void setTexts(TextLookup texts) { texts_ = std::move(texts); }

private:
    const TTypingTimer& timer_;
    const TTypingTimer& shortTimer_;
    TextLookup texts_;
};

// Characters per minute, truncated toward zero; 0 when no second has passed.
using toolbox::perMinute;

} // namespace analyzer
