#pragma once
// The exams: text drills with minimum criteria, a typed-text record kept for
// the report, no automatic pause and no goals, resuming their story where
// the learner stopped last time.
//
//   TExamEvent       EXAM (course minimums) and EXAMINTERNAL (the drill's own)
//   TExamEvent2      EXAM2: as TEXT2, minimums and duration from the course
//   TEasyExamEvent   EASYEXAM: as EXAM2, on paragraph pages
#include "drill_engine/text_block_event.h"
#include "drill_engine/text_event.h"

namespace settings {
class TDynamicSettings;
}

namespace drill_engine {

// The course's exam settings in the policy: course id + "." + name.
struct CourseExamSettings {
    int mustTypeAll = 0;
    int minSpeed = 0;       // net, words per minute
    int minAccuracy = 0;
    int minRhythm = 0;
    int examMinutes = 0;
    // `policy`: the policy settings; null when there are none (all 0).
    static CourseExamSettings read(settings::TDynamicSettings* policy, const QString& courseId);
};

class TExamEvent : public TTextEvent {
public:
    TExamEvent(TEventView& view, const drill_run::DrillRunContext& context, bool internal);

    void Load() override;
    void Unload() override;

    bool internaltest = false;

protected:
    // An internal test reads its text from the test library, which lies
    // outside the course folder: "FILE:" and the absolute name of an ".exm".
    void SetEventText(const QString& source) override;

private:
    int savedCommaDot_ = -1;   // the layout's swap while an internal test switched it off
};

class TExamEvent2 : public TTextEvent2 {
public:
    using TTextEvent2::TTextEvent2;
    void Load() override;
    void Unload() override;
};

class TEasyExamEvent : public TParagraphEvent2 {
public:
    using TParagraphEvent2::TParagraphEvent2;
    void Load() override;
    void Unload() override;
};

} // namespace drill_engine
