#pragma once
// TEventLdr: runs one stored drill record from its drill object to a saved
// result. The lesson and exercise loops call it for every drill of an
// exercise, the editor's preview for a single drill.
//
// What needs widgets comes from DrillRunHooks: the drill objects (each with
// its view in the book window) and the result pages. The user, the settings,
// the texts and the error log are the ones of the run's workspace.
//
// The drill owns its result while it runs: the runner gives it the record's
// number and identification, takes the filled record back after the run and
// shows and saves that copy.
#include "drill_run/drill_run_context.h"
#include "drill_run/event.h"
#include "drill_run/goal_set.h"

#include <QString>
#include <memory>

namespace course_model {
class TEventLoader;
}

namespace settings {
struct KVSettings;
}
namespace typing_data {
class TResultItem;
class TTypedText;
}

namespace drill_run {

enum class ResultPage { None, ReviewWizard, TopTen, ExerciseResult };

// What the exercise result page shows of a goal drill.
struct ResultPageGoals : GoalSet {
    bool show = false;   // off: the page shows no goal figures
};

struct ResultPageRequest {
    ResultPage page = ResultPage::None;
    const typing_data::TResultItem* result = nullptr;   // the runner's record of the run
    const course_model::TEventLoader* record = nullptr;
    // An exam's typed text while its page shows: it is stored only with the
    // result, after the page, yet the page's reports print it.
    const typing_data::TTypedText* typedText = nullptr;
    ResultPageGoals goals;
    QString playerName;   // top-ten page
    QString gameName;     // top-ten page
};

class DrillRunHooks {
public:
    virtual ~DrillRunHooks() = default;
    // The drill object of the record's kind with CreateEvent done, or null
    // for kinds that are not built. Game drills take the record's custom
    // word list when it has one.
    virtual std::unique_ptr<TEvent> createDrill(const course_model::TEventLoader& record,
                                                const DrillRunContext& context) = 0;
    // Shows the page modally without a Cancel button; returns its page code.
    virtual int showResultPage(const ResultPageRequest& request) = 0;
};

// The close result the runner hands on for a result page's code.
int closeResultOfPage(int pageCode);
// The error factor of a result of this drill kind: the word length of the
// settings for the text and game kinds, 1 for the others.
int errorFactorFor(const QString& kind, const settings::KVSettings& settings);

class TEventLdr {
public:
    TEventLdr(const DrillRunContext& context, DrillRunHooks& hooks) : context_(context), hooks_(hooks) {}

    // Steps 1 to 13 of one drill, then the review its result page asked
    // for; returns the close result (0..7).
    int Execute(course_model::TEventLoader& record);

    // Code of the error report of a result that could not be saved.
    static constexpr int kSaveError = -5;

private:
    // The one-time review a result page asked for, after `record`'s drill.
    void runReview(const course_model::TEventLoader& record);
    ResultPage choosePage(const course_model::TEventLoader& record, const typing_data::TResultItem& result) const;
    void saveResult(course_model::TEventLoader& record, typing_data::TResultItem& result,
                    const typing_data::TTypedText* typedText);

    DrillRunContext context_;
    DrillRunHooks& hooks_;
};

} // namespace drill_run
