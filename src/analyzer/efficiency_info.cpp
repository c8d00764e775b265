/*
 * Holds the drill's counters, which the analyzer updates key by key and word by word, and derives
 * speeds, accuracy and efficiency from them on request, using the seconds of the two timers held
 * by reference. Each figure maps to a 0..4 grade value through the grade functions, and that value
 * maps to a text through the lookup. With AccurateSpeed set, net figures use the per-word credited
 * NetTyping; otherwise they use gross characters minus erFact per word error.
 */
#include "analyzer/efficiency_info.h"

#include "analyzer/grade.h"
#include "analyzer/typing_timer.h"

#include <algorithm>
#include <cmath>

namespace analyzer {

TEfficiencyInfo::TEfficiencyInfo(const TTypingTimer& timer, const TTypingTimer& shortTimer, TextLookup texts)
    : timer_(timer), shortTimer_(shortTimer), texts_(std::move(texts))
{
}

// AccurateSpeed and the texts stay as they are.
void TEfficiencyInfo::Reset()
{
    KeyPresses = ShortTotalHits = TotalHits = TotalTyping = 0;
    GrossTyping = NetTyping = TypedWords = WordErrors = 0;
}

int TEfficiencyInfo::GetGrossSpeed() const { return perMinute(GrossTyping, timer_.Seconds()); }

int TEfficiencyInfo::GetSimpleSpeed() const { return perMinute(TotalHits, timer_.Seconds()); }

int TEfficiencyInfo::GetshortSimpleSpeed() const
{
    if (ShortTotalHits == 0)
        return 0;
    return perMinute(ShortTotalHits, shortTimer_.Seconds());
}

int TEfficiencyInfo::GetNetTyping(int erFact) const
{
    if (AccurateSpeed)
        return NetTyping;
    // Example: 200 gross, 4 word errors and erFact 5 give 180; many errors can make it negative.
    return GrossTyping - WordErrors * erFact;
}

int TEfficiencyInfo::GetNetSpeed(int erFact) const
{
    // Charges erFact per error whatever AccurateSpeed says, works in 64 bits and holds the speed
    // at 0 or more.
    const qint64 net = qint64(GrossTyping) - qint64(WordErrors) * erFact;
    return std::max(0, perMinute(net, timer_.Seconds()));
}

int TEfficiencyInfo::GetAccuracy(int erFact) const
{
    if (GrossTyping <= 0)
        return 0;
    if (AccurateSpeed)
        return std::clamp(static_cast<int>(GetAccuracyDouble(erFact)), 0, 100);
    // Integer percent, truncated: 180 net of 200 gross gives 90.
    const qint64 percent = qint64(GetNetTyping(erFact)) * 100 / GrossTyping;
    return static_cast<int>(std::clamp<qint64>(percent, 0, 100));
}

double TEfficiencyInfo::GetAccuracyDouble(int erFact) const
{
    if (GrossTyping <= 0)
        return 0;
    long double value;
    // The net share in percent, with 90..100 stretched over 0..100: 97 % gives (97 - 90) x 10 =
    // 70, and anything at or below 90 % gives 0.
    if (AccurateSpeed)
        value = (100 - static_cast<long double>(GrossTyping - NetTyping) / GrossTyping * 100 - 90) * 10;
    else
        value = static_cast<long double>(GetNetTyping(erFact)) / GrossTyping * 100;
    return std::clamp(static_cast<double>(value), 0.0, 100.0);
}

int TEfficiencyInfo::GetEfficiency(int erFact) const
{
    // a and b are the accuracy and gross speed grades scaled to 0..1, and the result is their
    // harmonic mean in percent: a = 0.5 and b = 1 give 2 x 0.5 / 1.5, which is 67.
    const float a = static_cast<float>(AccuracyGradeValue(erFact) / 4);
    const float b = static_cast<float>(GrossSpeedGradeValue() / 4);
    if (static_cast<long double>(a) + b == 0)
        return 0;
    const long double value = std::nearbyint(static_cast<long double>(a) * b / (static_cast<long double>(a) + b) * 2 * 100);
    return static_cast<int>(std::clamp<long double>(value, 0, 100));
}

double TEfficiencyInfo::GrossSpeedGradeValue() const { return speedGradeValue(GetGrossSpeed()); }
double TEfficiencyInfo::NetSpeedGradeValue(int erFact) const { return speedGradeValue(GetNetSpeed(erFact)); }
double TEfficiencyInfo::AccuracyGradeValue(int erFact) const { return accuracyGradeValue(GetAccuracy(erFact)); }
double TEfficiencyInfo::EfficiencyGradeValue(int erFact) const { return efficiencyGradeValue(GetEfficiency(erFact)); }

QString TEfficiencyInfo::GetGrossSpeedGrade() const { return gradeText(GrossSpeedGradeValue(), texts_); }
QString TEfficiencyInfo::GetNetSpeedGrade(int erFact) const { return gradeText(NetSpeedGradeValue(erFact), texts_); }
QString TEfficiencyInfo::GetAccuracyGrade(int erFact) const { return gradeText(AccuracyGradeValue(erFact), texts_); }
QString TEfficiencyInfo::GetEfficiencyGrade(int erFact) const { return gradeText(EfficiencyGradeValue(erFact), texts_); }

// A skipped word counts as an error, but its length still goes to gross typing, plus one separator
// in total typing.
void TEfficiencyInfo::WordSkipped(const QString& AWord)
{
    WordErrors += 1;
    TotalTyping += AWord.length() + 1;
    GrossTyping += AWord.length();
}

// Takes back the credit a repeated word received and removes twice its length from net typing.
void TEfficiencyInfo::WordRepeated(const QString& AWord)
{
    WordErrors += 1;
    TotalTyping -= AWord.length() + 1;
    GrossTyping -= AWord.length();
    NetTyping -= AWord.length() * 2;
}

} // namespace analyzer
