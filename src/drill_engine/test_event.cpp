/*
 * Runs a typing test event. Execute reads parameter 3 and either looks up a named test in a
 * freshly built test library or shows the chooser page modally. Either way it fills a
 * TestExamPlan, from the test's own values or from the chooser's fields. runExam turns the plan
 * into an EXAMINTERNAL drill line, numbers the result from the learner's TestCounter, sets the
 * Backspace ban for the exam's span, and runs it through its own runner with the exam hooks. Close
 * codes from the chooser or the runner are returned unchanged.
 */
#include "drill_engine/test_event.h"

#include "drill_engine/choose_text_view.h"
#include "drill_run/event_runner.h"
#include "course_model/event_loader.h"
#include "settings/dynamic_settings.h"
#include "settings/error_log.h"
#include "settings/kv_settings.h"
#include "typing_data/user.h"
#include "typing_test/test_library.h"
#include "typing_test/typing_test.h"
#include "workspace/workspace.h"

#include <QTimer>

namespace drill_engine {

namespace {

// Blank criteria become "0", so every number field of the exam line is filled; other values are
// only trimmed.
QString orZero(const QString& value) { return value.trimmed().isEmpty() ? QStringLiteral("0") : value.trimmed(); }

// "mustTypeAll": empty and "0" both let the text repeat without forcing it.
QString typeAllOf(const QString& value)
{
    // For example, "" and " 0 " give "2", while "1" comes back as "1".
    const QString v = value.trimmed();
    return v.isEmpty() || v == QLatin1String("0") ? QStringLiteral("2") : v;
}

// Only a trimmed "1" counts as on; any other text, "true" included, is off.
bool on(const QString& value) { return value.trimmed() == QLatin1String("1"); }

bool policyBan(settings::TDynamicSettings* policy)
{
    // No policy means no ban.
    return policy && policy->GetSettingBo(QStringLiteral("Prevent_Backspace"));
}

} // namespace

QString TestExamPlan::examLine() const
{
    // Example: source "FILE:a.exm", gross "20", accuracy "90", net "15" and typeAll "2" give
    // "Event=EXAMINTERNAL;0;FILE:a.exm;False;20;90;0;15;2".
    return QStringLiteral("Event=EXAMINTERNAL;0;") + source + QStringLiteral(";False;") + grossMinimum + u';'
           + accuracyMinimum + QStringLiteral(";0;") + netMinimum + u';' + typeAll;
}

QString namedTestOf(const QString& parameter)
{
    // Example: "tests/Harbour.v2.exi" becomes "tests\Harbour.v2.exi", then "Harbour.v2.exi", then
    // "Harbour". A name with no separator is kept whole before the cut.
    QString name = parameter;
    name.replace(u'/', u'\\');
    name = name.section(u'\\', -1);
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

TTestEvent::TTestEvent(drill_run::DrillSurface& surface, const drill_run::DrillRunContext& context,
                       TestEventSetting setting)
    : TEvent(surface, context), setting_(std::move(setting))
{
}

bool TTestEvent::planNamedTest(const QString& parameter, TestExamPlan& plan)
{
    const QString name = namedTestOf(parameter);
    typing_test::LibraryOptions options;
    options.languageFilter = false;
    options.web = workspace().services.web;
    typing_test::TestLibrary library;
    library.build(setting_.customStoryPath, setting_.perUserFolder, options);
    const typing_test::LibraryEntry* entry = library.find(name);
    // The test counts as missing when the name is not found or the entry holds no test. The error
    // is shown and the learner's Test.Enabled is switched off before giving up.
    if (!entry || !entry->test) {
        workspace().log.showError(kMissingTest, QStringLiteral("The typing test files are not available, test cancelled (")
                                                    + name + QStringLiteral(".EXI)"));
        if (typing_data::TUser* user = learner())
            user->SetSetting(QStringLiteral("Test.Enabled"), false);
        return false;
    }
    typing_test::TtypingTest& test = *entry->test;
    plan.testName = test.displayName();
    plan.accuracyMinimum = orZero(test.value(QStringLiteral("MinAccuracy")));
    plan.netMinimum = orZero(test.value(QStringLiteral("MinSpeed")));
    plan.grossMinimum = orZero(test.value(QStringLiteral("MinGrossSpeed")));
    plan.typeAll = typeAllOf(test.value(QStringLiteral("mustTypeAll")));
    plan.preventBackspace = on(test.value(QStringLiteral("PreventBackspace")));
    plan.hideResults = on(test.value(QStringLiteral("HideResults")));
    // The test's own text, wherever in the library it was found: the
    // parameter may name it by its definition or without a folder.
    plan.source = QStringLiteral("FILE:") + test.textFileName();
    // Minutes, as position 2 of every drill line counts them.
    plan.seconds = qMax(0, ParamList.value(2).trimmed().toInt()) * 60;
    return true;
}

int TTestEvent::planChosenTest(const QString& extension, TestExamPlan& plan)
{
    typing_data::TUser* user = learner();
    // The chooser is a local page shown modally, so it lives only for this call.
    TChooseTextView page(setting_.book, workspace());
    page.SetShowCancel(ShowCancel);
    page.MenuVisible = MenuVisible;
    page.Extension = extension;
    page.CustomStories = setting_.customStoryPath;
    page.perUserFolder = setting_.perUserFolder;
    page.reports = setting_.reports;
    page.VContinueFile = user ? user->GetSettingSS(QStringLiteral("StoryFile")) : QString();
    // Told from the page's own loop once it has loaded.
    QTimer notifier;
    // A zero-interval timer fires on the event loop that ShowModal runs. It polls until the page
    // reports loaded, stops itself, and calls the hook once, so the hook never sees a page that
    // has not loaded.
    if (setting_.onChooserShown) {
        notifier.setInterval(0);
        QObject::connect(&notifier, &QTimer::timeout, [&] {
            if (!page.IsLoaded())
                return;
            notifier.stop();
            setting_.onChooserShown(page);
        });
        notifier.start();
    }
    const int code = page.ShowModal();
    // Stopped again in case the page closed before it ever loaded.
    notifier.stop();
    // Any close result other than 1 goes back to Execute with the plan untouched.
    if (code != 1)
        return code;
    if (page.VFileName.isEmpty())
        return drill_run::kCloseCancelled;   // ended as started, but with no test to take
    // Continue reuses the learner's stored StoryFile. Otherwise the new choice is used and saved
    // as StoryFile.
    const QString file = page.Continue ? page.VContinueFile : page.VFileName;
    if (!page.Continue && user)
        user->SetSetting(QStringLiteral("StoryFile"), page.VFileName);
    plan.source = QStringLiteral("FILE:") + typing_test::joinFolder(page.VFilePath, file + QStringLiteral(".exm"));
    plan.seconds = page.time * 60;
    plan.grossMinimum = page.grsp;
    plan.accuracyMinimum = page.acc;
    plan.netMinimum = page.netsp;
    plan.typeAll = page.typeall;
    plan.testName = page.TestName;
    plan.preventBackspace = on(page.preventbs);
    plan.hideResults = on(page.hideresults);
    return code;
}

int TTestEvent::runExam(const TestExamPlan& plan)
{
    workspace::Workspace& ws = workspace();
    typing_data::TUser* user = learner();
    course_model::TEventLoader exam;
    exam.CreateFromString(plan.examLine());
    exam.VDuration = plan.seconds;
    exam.ResultIDFormat = QStringLiteral("NAME");
    // The counter is the stored TestCounter plus one, saved before the exam runs, so a cancelled
    // exam still uses up its number. A missing setting gives "TEST1"; with no learner the name is
    // "TEST0".
    int counter = 0;
    if (user) {
        counter = user->GetSettingSS(QStringLiteral("TestCounter")).toInt() + 1;
        user->SetSetting(QStringLiteral("TestCounter"), counter);
    }
    exam.ResultIDName = QStringLiteral("TEST") + QString::number(counter);
    exam.ResultTestName = plan.testName;
    exam.SaveResults = true;
    exam.HideResults = plan.hideResults;
    exam.ShowCancel = ShowCancel;
    exam.MenuVisible = MenuVisible;
    // A test may ban Backspace on top of the policy; the policy's own ban
    // comes back afterwards however the exam ends.
    settings::TDynamicSettings* policy = ws.settings.PolicySettings.get();
    // Example: a test with PreventBackspace "1" and no policy ban turns the ban on; after the run
    // it is set back to false.
    ws.settings.PreventBackspace = plan.preventBackspace || policyBan(policy);
    drill_run::TEventLdr runner(context(), setting_.examHooks);
    const int code = runner.Execute(exam);
    // Set from the policy alone after the run, whatever code it returned, so the test's own ban
    // does not outlast the exam.
    ws.settings.PreventBackspace = policyBan(ws.settings.PolicySettings.get());
    return code;
}

int TTestEvent::Execute()
{
    // Matched against "ASK:" in any case; what follows the prefix is passed as the chooser's file
    // extension.
    const QString parameter = ParamList.value(3).trimmed();
    TestExamPlan plan;
    if (!parameter.startsWith(QLatin1String("ASK:"), Qt::CaseInsensitive)) {
        if (!planNamedTest(parameter, plan))
            return drill_run::kCloseNone;
    } else {
        const int code = planChosenTest(parameter.mid(4), plan);
        if (code != 1)
            return code;
    }
    return runExam(plan);
}

} // namespace drill_engine
