#pragma once
// TBuilderEvent: the review-wizard drill (kind "BUILDER"). It asks on its
// choice page which keys to review and how, builds the material from the
// course's review database and runs the matching drill inside itself on its
// own result record, which it marks as a review. A previous result page can
// ask for a one-time review of given keys: then the page is skipped and the
// keyboard exercise and the text exercise run on those keys.
#include "drill_run/event.h"

#include <QStringList>
#include <functional>
#include <memory>

namespace course_model {
class TEventLoader;
class TRevisionBuilder;
}

namespace drill_engine {

class BookDrillHooks;
class TBuilderView;
class TEventView;

class TBuilderEvent : public drill_run::TEvent {
public:
    // `hooks` make the drills that run inside the review and hold the
    // review-wizard result page that is told the reviewed keys.
    TBuilderEvent(TEventView& view, const drill_run::DrillRunContext& context, BookDrillHooks& hooks);
    ~TBuilderEvent() override;

    int Execute() override;
    // Mode 1: the one-time review of the setting "CustomReviewKeysOnce", no page.
    int StartBuilder(int mode);
    int KeyLevelForKeys(int level, const QString& keys) const;

    bool flexibleduration = false;
    std::unique_ptr<TBuilderView> BuilderView;
    int vDuration = 0;                  // seconds
    int CurrentChapterKeyLevel = 0;
    int KeyLevel = 0;

    // Told what the review builds and runs (the harness's --trace).
    std::function<void(const QString&)> trace;
    // Called with the choice page once it shows (the harness answers it there).
    std::function<void(TBuilderView&)> onPageShown;

private:
    int runKeyboardExercise(course_model::TRevisionBuilder& builder, const QString& keys);
    int runTextExercise(course_model::TRevisionBuilder& builder, const QString& keys, bool afterKeyboard,
                        int keyboardResult);
    int runGame(course_model::TRevisionBuilder& builder, const QString& keys, int method);
    // Runs `record`'s drill on this drill's result record.
    int runInside(course_model::TEventLoader& record, int seconds, const QString& studied, const QString& text);
    // Says on screen that no review could be made, and why.
    void tellNoMaterial(const QString& reason, bool keysReplaced = false) const;
    // Why the review database gives nothing; empty when it should.
    QString databaseProblem(const course_model::TRevisionBuilder& builder) const;
    QString newKeysAt(int level) const;
    void traceLine(const QString& line) const;

    TEventView& view_;
    BookDrillHooks& hooks_;
    QString onceKeys_;
};

} // namespace drill_engine
