#pragma once
// TTestEvent: the drill kind "TEST", the typing test. Parameter 3 names the
// test: "ASK:" lets the learner pick one on the chooser page; anything else
// names a test of the library ("harbour.exi"), which starts at once with
// the minutes of parameter 2. The test itself runs as an internal exam
// (EXAMINTERNAL) with the test's criteria through a runner of its own: its
// result is a "TEST" record named "TEST" + the learner's test counter, saved
// with its typed text, and shown on the result page unless the test hides it.
#include "drill_run/event.h"

#include <QString>
#include <functional>

namespace drill_run {
class DrillRunHooks;
}

namespace drill_engine {

class TBookFormEx;
class TChooseTextView;
class TReports;

// What the typing test needs beyond a drill: the book its chooser shows
// in, the hooks its exam runs with, the report generator of the chooser's
// report buttons, and the test folders.
struct TestEventSetting {
    TBookFormEx& book;
    drill_run::DrillRunHooks& examHooks;
    TReports* reports = nullptr;
    QString customStoryPath;
    QString perUserFolder;
    // Called with the chooser once it has loaded, while it shows.
    std::function<void(TChooseTextView&)> onChooserShown;
};

// The exam a test runs: its drill line and what the runner is told.
struct TestExamPlan {
    QString source;            // "FILE:" + the test's text file
    QString grossMinimum = QStringLiteral("0");
    QString accuracyMinimum = QStringLiteral("0");
    QString netMinimum = QStringLiteral("0");
    QString typeAll = QStringLiteral("2");
    QString testName;
    int seconds = 0;
    bool hideResults = false;
    bool preventBackspace = false;

    // "Event=EXAMINTERNAL;0;" + source + ";False;" + gross + ";" + accuracy + ";0;" + net + ";" + typeAll.
    QString examLine() const;
};

// The name a non-"ASK:" parameter 3 gives: its last "\" (or "/") part, cut
// before its first ".".
QString namedTestOf(const QString& parameter);

class TTestEvent : public drill_run::TEvent {
public:
    TTestEvent(drill_run::DrillSurface& surface, const drill_run::DrillRunContext& context, TestEventSetting setting);

    int Execute() override;

    // Error code of a named test that is not in the library.
    static constexpr int kMissingTest = -1;

private:
    // The named test; false (after the error) when the library lacks it.
    bool planNamedTest(const QString& parameter, TestExamPlan& plan);
    // The chooser's answer; its close result.
    int planChosenTest(const QString& extension, TestExamPlan& plan);
    int runExam(const TestExamPlan& plan);

    TestEventSetting setting_;
};

} // namespace drill_engine
