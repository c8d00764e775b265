#pragma once
// What the exams add to a text drill's result, without widgets: the story a
// resumed exam text is stored under, the minimum criteria with their tip,
// and the values a learning-management system reads from the user's
// settings.
#include <QString>

namespace settings {
class TLocalize;
}
namespace typing_data {
class TResultItem;
class TUser;
}

namespace drill_run {

// The settings key of an exam text's resume point: "StoryPointer_" and the
// story's name. The name is the text parameter from its sixth character on
// (after "FILE:") reduced to a file name without folders and extension; it
// becomes a key of a "Name=Value" file, so only letters, digits, "_", "."
// and "-" are kept. "xx" for a short parameter (inline text) or when
// nothing is left.
QString storyPointerKey(const QString& textParameter);

struct ExamMinimums {
    int accuracy = 0;       // percent
    int netSpeed = 0;       // characters per minute
    int grossSpeed = 0;     // characters per minute
    int rhythm = 0;         // percent
    bool mustTypeAll = false;
};

// Speeds in the user's measure: the number and the measure's name.
struct SpeedMeasure {
    virtual ~SpeedMeasure() = default;
    virtual int convert(int charactersPerMinute) const = 0;
    virtual QString unit() const = 0;
};

// Checks the started result against the minimums: the tip lists each failed
// rule (two carriage returns after each) and clears Passed; all passed, the
// tip is text 375. Returns the "kvlms.exampassed" value: 0, 1 for a completed
// lesson result, 2 when a lesson result passed.
// ended: the drill ran to its end (time or text); texts: the tip's language texts.
int applyExamMinimums(typing_data::TResultItem& result, const ExamMinimums& minimums, bool ended,
                      double rhythm, const SpeedMeasure& measure, bool inLesson, const settings::TLocalize& texts);

// The "kvlms.*" values of a started exam result in a lesson: "int: " and
// the figure, the accuracy as "double: " and its unrounded value, always
// with a decimal point.
void writeLmsValues(typing_data::TUser& user, const typing_data::TResultItem& result, double accuracy);

// Whether results of this kind report to the learning-management system.
bool reportsToLms(const QString& kind);

} // namespace drill_run
