#pragma once
// The drill engine's side of a drill run: for each drill record the drill
// object of its kind with its view in the book window, and the result
// pages. Kinds whose drills are not built yet get no drill (the runner
// passes them over with close code 1). The views and pages show in the book
// window the hooks are made for and use the workspace they are given; the
// drills use the workspace of their run's context.
#include "drill_run/event_runner.h"

#include <functional>
#include <memory>

namespace workspace {
class Workspace;
}

namespace drill_engine {

class TBookFormEx;
class TChooseTextView;
class TCustomResultView;
class TEventView;
class TExercInfoView;
class TReports;
class TTopTenView;
class TWizResultView;

class BookDrillHooks : public drill_run::DrillRunHooks {
public:
    BookDrillHooks(TBookFormEx& book, workspace::Workspace& workspace);
    ~BookDrillHooks() override;

    std::unique_ptr<drill_run::TEvent> createDrill(const course_model::TEventLoader& record,
                                                   const drill_run::DrillRunContext& context) override;
    int showResultPage(const drill_run::ResultPageRequest& request) override;

    // The view of the drill made last; it lives until the next drill is made.
    TEventView* lastView() const { return view_.get(); }
    // Called with each new view before its drill runs (the harness adds its
    // own listeners there).
    std::function<void(TEventView&)> onViewCreated;
    // When set: called instead of showing a result page; returns the page's
    // code. Pages not built yet answer 1, as if the learner had pressed OK.
    std::function<int(const drill_run::ResultPageRequest&)> resultPage;
    // Called first with every request for a result page.
    std::function<void(const drill_run::ResultPageRequest&)> onResultPage;
    // Called with each result page after it has loaded, while it shows (the
    // harness takes its picture and answers it there).
    std::function<void(const drill_run::ResultPageRequest&, TCustomResultView&)> onResultPageShown;
    // The report generator of the exercise result page's report buttons;
    // none: the buttons do nothing.
    TReports* reports = nullptr;
    // Where the top-ten page keeps its lists; empty: the learner's data
    // folder. A run that must leave the learner's lists alone names another.
    QString topTenFolder;

    // The typing test's folders: the custom-story folder (the installation's
    // by default) and the learner's own (under the user's data folder).
    QString testStoryFolder;
    QString testUserFolder;
    // Called with the typing test's chooser page once it has loaded.
    std::function<void(TChooseTextView&)> onChooserShown;
    // The review-wizard result page: the review drill tells it the reviewed
    // keys before it runs its drill; shown after the review.
    TWizResultView& reviewPage();

    // Whether drills of this kind are built.
    static bool kindBuilt(const QString& kind);

private:
    std::unique_ptr<drill_run::TEvent> createTest(const course_model::TEventLoader& record,
                                                  const drill_run::DrillRunContext& context);

    TBookFormEx& book_;
    workspace::Workspace& workspace_;
    std::unique_ptr<TEventView> view_;
    std::unique_ptr<TEventView> testView_;
    std::unique_ptr<TEventView> builderView_;   // the review drill's, while its drills come and go
    std::unique_ptr<TExercInfoView> exercisePage_;
    std::unique_ptr<TTopTenView> topTenPage_;
    std::unique_ptr<TWizResultView> reviewPage_;
};

} // namespace drill_engine
