// The drill runner: from a stored drill record to a saved result, with a
// fake drill factory and result pages, and a real user in a temporary folder.
#include "drill_fixture.h"

#include "drill_run/event_runner.h"

#include "course_model/bookmark.h"
#include "course_model/chapter.h"
#include "course_model/event_loader.h"
#include "course_model/exercise.h"
#include "program_settings/program_settings.h"
#include "settings/dynamic_settings.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QDir>
#include <vector>

namespace drill_run_test {
namespace {

using course_model::TEventLoader;

// Builds typing drills for the kinds it knows and shows no pages but
// records what it was asked to show.
class FakeHooks : public drill_run::DrillRunHooks {
public:
    // The hooks keep a reference to the fixture's surface, so the surface must outlive them;
    // RunnerTest gets this because the surface is a base-class member and is built before `hooks`.
    explicit FakeHooks(FakeSurface& surface) : surface_(surface) {}

    // The request is written to `asked` before the kind check, so kinds that get no drill are
    // still recorded. A kind missing from `builtKinds` returns nullptr, which the runner treats as
    // a finished drill with code one. Every configured field is copied onto each new drill, so
    // tests set them before `run`.
    std::unique_ptr<drill_run::TEvent> createDrill(const TEventLoader& record,
                                                   const drill_run::DrillRunContext& context) override
    {
        // For example, a TEXT record with VDuration 120 is recorded as "TEXT;120".
        asked << record.EventType + u';' + QString::number(record.VDuration);
        if (!builtKinds.contains(record.EventType))
            return nullptr;
        auto drill = std::make_unique<TypingDrill>(surface_, context);
        drill->CreateEvent(record.EventString);
        drill->destroyed = &drillDestroyed;
        drill->dataFormat = dataFormat;
        drill->grossSpeed = grossSpeed;
        drill->started = started;
        drill->passed = passed;
        // The drill owns a typed-text record only when words were given. Otherwise `takeTypedText`
        // hands back null and the result page gets none, as the last part of
        // TheResultPageIsHandedTheTypedTextBeforeItIsStored expects.
        if (!typedWords.isEmpty()) {
            drill->typedText = std::make_unique<typing_data::TTypedText>();
            for (const auto& [model, typed] : typedWords)
                drill->typedText->AddWord(model, typed);
        }
        // The surface drives this drill, and the test steps reach it through `made`. The runner
        // owns the returned drill, so both raw pointers are used only while `run` is under way;
        // `destroyed` then records that it was freed.
        surface_.drill = drill.get();
        made = drill.get();
        return drill;
    }

    // The request is copied whole into `lastPage`, so tests can check fields such as `playerName`
    // after the run. The returned `pageCode` is what the runner turns into its close result.
    int showResultPage(const drill_run::ResultPageRequest& request) override
    {
        pages.push_back(request.page);
        lastPage = request;
        // The typed text lives only while the page shows.
        typedOnPage.clear();
        // The pairs are copied out as strings so the test can still compare them after the runner
        // has dropped the typed text.
        if (request.typedText)
            for (const typing_data::TypedWordPair& pair : request.typedText->Pairs())
                typedOnPage << pair.model + u'=' + pair.typed;
        return pageCode;
    }

    // PIPEGAME and HTMLMESSAGE are left out on purpose, so records of those kinds take the path
    // where no drill is built.
    QStringList builtKinds{"TEXT", "EXAM", "EXAM2", "TEST", "BUILDER"};
    QStringList asked;   // "KIND;seconds" of every drill asked for
    QString dataFormat;
    int grossSpeed = 0;
    bool started = false;
    bool passed = false;
    // Each pair is a model word and what was typed for it, added to the drill's typed text in this
    // order.
    QList<QPair<QString, QString>> typedWords;   // given: the drill keeps a typed-text record
    TypingDrill* made = nullptr;
    bool drillDestroyed = false;
    // A vector: comparing two empty QLists of an enum hands memcmp a null pointer.
    std::vector<drill_run::ResultPage> pages;
    drill_run::ResultPageRequest lastPage;
    QStringList typedOnPage;   // the typed text the page was handed, "model=typed" per pair
    // The default code 1 maps to close result 1, per the PageCodeTest table.
    int pageCode = 1;

private:
    FakeSurface& surface_;
};

// Adds a real learner "Ann", saved in the test's root folder, and a capture of the runner's log,
// on top of the drill fixture.
class RunnerTest : public DrillTest {
protected:
    RunnerTest()
    {
        folders = typing_data::UserFolders::inFolder(isolation_.root.path());
        QString error;
        // This creates Ann's user file in the folder that `stored()` reads back. A failure leaves
        // `user()` null and is reported with its error text.
        isolation_.currentUser.user = typing_data::TUser::createNewUser(isolation_.ws.userContext(folders), QStringLiteral("Ann"), &error);
        EXPECT_TRUE(user()) << error.toStdString();
        // A starting TimeStudied of 100 lets tests see how much a run adds: 12 s of typing gives
        // 112.
        user()->SetSetting(QStringLiteral("TimeStudied"), 100);
        // Every line the runner logs lands in `logLines`, where tests look for "ResultItem Saved".
        context.runLog.write = [this](const QString& line) { logLines << line; };
    }

    typing_data::TUser* user() { return isolation_.currentUser.user.get(); }

    // SaveResults and course "demo" are set for every record, so saved results carry Course
    // "demo". Each test sets its own duration and any placement.
    TEventLoader record(const QString& line)
    {
        TEventLoader r(line);
        r.SaveResults = true;
        r.CourseID = QStringLiteral("demo");
        return r;
    }

    // Types for `ms`, then presses the console's Next button.
    void typeThenNext(int ms)
    {
        // Each call queues one step for the fake surface, and a step acts on whichever drill
        // `hooks.made` points at when it runs. Two calls therefore cover a drill and a review
        // drill that follows it.
        surface.steps << [this, ms] {
            typeFor(*hooks.made, ms);
            hooks.made->ButtonClick(QStringLiteral("NextEventBtn"));
        };
    }

    int run(TEventLoader& r)
    {
        // A new runner is built for each call over the same context and hooks. The value returned
        // is the close code of the whole run, including any review drill.
        drill_run::TEventLdr runner(context, hooks);
        return runner.Execute(r);
    }

    // The user's file as another program reads it.
    struct Stored {
        int results = 0;
        qint64 timeStudied = 0;
    };
    // A separate settings object re-reads Ann.usr from disk, so the counts reflect what was
    // written, not the in-memory user.
    Stored stored()
    {
        settings::TDynamicSettings file;
        EXPECT_EQ(file.SetFileSettings(folders.dataPath + QStringLiteral("Ann.usr"), -4), 1);
        EXPECT_EQ(file.LoadSetting(), 1);
        typing_data::TResults results;
        results.Load(&file);
        return {results.count(), file.GetSettingI64(QStringLiteral("TimeStudied"))};
    }

    typing_data::UserFolders folders;
    FakeHooks hooks{surface};
    QStringList logLines;
};

TEST_F(RunnerTest, TextOfTwelveSecondsAddsOneResultAndTimeStudiedGrows)
{
    // typeFor(12000) with its default 1000 ms gap gives 13 keystrokes over 12 s of the 120 s
    // drill. TimeStudied becomes 100 + 12 = 112.
    TEventLoader r = record(QStringLiteral("event=TEXT;2;NIL"));
    r.VDuration = 120;
    typeThenNext(12000);
    EXPECT_EQ(run(r), drill_run::kCloseNext);

    const Stored s = stored();
    EXPECT_EQ(s.results, 1);
    EXPECT_EQ(s.timeStudied, 112);
    EXPECT_EQ(r.TimeStudied, 12);
    EXPECT_TRUE(r.Completed);
    EXPECT_TRUE(r.waschecked);
    EXPECT_TRUE(logLines.contains("TEventLdr.Execute: ResultItem Saved"));
    EXPECT_TRUE(logLines.contains("TEventLdr.Execute: ResultShowMode 0 CloseResult 3"));
    EXPECT_TRUE(hooks.drillDestroyed);
    ASSERT_EQ(user()->Results->count(), 1);
    const typing_data::TResultItem& saved = user()->Results->at(0);
    EXPECT_EQ(saved.TypingTime, 12);
    EXPECT_EQ(saved.FullTime, 120);
    // "TIME" is the TTimedEvent's own format, because `hooks.dataFormat` is empty and Unload does
    // not overwrite it. ErrorFactor 5 comes from errorFactorFor for a TEXT kind, which returns the
    // word length (see the ErrorFactor test).
    EXPECT_EQ(saved.DataFormat, "TIME");
    EXPECT_EQ(saved.IDFormat, "BKM");
    EXPECT_EQ(saved.Course, "demo");
    EXPECT_EQ(saved.ErrorFactor, 5);
    EXPECT_TRUE(saved.Checked);
}

TEST_F(RunnerTest, ExamTwoOfEightSecondsIsNotSaved)
{
    // An EXAM2 of 8 s is too short to be stored, yet its 8 s still raise TimeStudied from 100 to
    // 108.
    TEventLoader r = record(QStringLiteral("event=EXAM2;2;NIL"));
    r.VDuration = 120;
    typeThenNext(8000);
    EXPECT_EQ(run(r), drill_run::kCloseNext);
    EXPECT_EQ(stored().results, 0);
    EXPECT_EQ(user()->Results->count(), 0);
    EXPECT_FALSE(logLines.contains("TEventLdr.Execute: ResultItem Saved"));
    EXPECT_EQ(user()->GetSettingI64(QStringLiteral("TimeStudied")), 108);   // the time still counts as studied
}

TEST_F(RunnerTest, ShortTestLeavesTheExerciseUncompleted)
{
    course_model::TChapter lesson;
    lesson.ChapterNumber = 2;
    course_model::TExercise exercise;
    exercise.VID = 3;
    exercise.Parent = &lesson;
    // An earlier drill of the exercise was checked.
    typing_data::TResultItem earlier;
    earlier.IDFormat = QStringLiteral("BKM");
    earlier.Course = QStringLiteral("demo");
    earlier.Lesson = 2;
    earlier.Exercise = 3;
    earlier.Event = 1;
    earlier.DataFormat = QStringLiteral("TIME");
    earlier.Checked = true;
    user()->Results->AddResult(earlier);
    ASSERT_TRUE(user()->Results->ExerciseChecked("demo", 2, 3));

    // The new TEST is 8 s long, so it is not stored (the count stays 1), yet it still clears the
    // checked mark of exercise 2.3 that the earlier result set.
    TEventLoader r = record(QStringLiteral("event=TEST;2;NIL"));
    r.Parent = &exercise;
    r.EventNumber = 2;
    r.VDuration = 120;
    r.ResultTestName = QStringLiteral("Speed");
    typeThenNext(8000);
    EXPECT_EQ(run(r), drill_run::kCloseNext);
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(user()->Results->count(), 1);
    EXPECT_FALSE(user()->Results->ExerciseChecked("demo", 2, 3));
}

TEST_F(RunnerTest, TestInALessonNamesWhereItWasTaken)
{
    course_model::TChapter lesson;
    lesson.ChapterNumber = 2;
    course_model::TExercise exercise;
    exercise.VID = 3;
    exercise.Parent = &lesson;
    // The stored TestName gets the lesson and exercise appended, "Speed (2.3)", from the parent
    // chapter's number and the exercise's VID.
    TEventLoader r = record(QStringLiteral("event=TEST;2;NIL"));
    r.Parent = &exercise;
    r.EventNumber = 4;
    r.VDuration = 120;
    r.ResultTestName = QStringLiteral("Speed");
    typeThenNext(12000);
    run(r);
    ASSERT_EQ(user()->Results->count(), 1);
    const typing_data::TResultItem& saved = user()->Results->at(0);
    EXPECT_EQ(saved.TestName, "Speed (2.3)");
    EXPECT_EQ(saved.Lesson, 2);
    EXPECT_EQ(saved.Exercise, 3);
    EXPECT_EQ(saved.Event, 4);
    EXPECT_FALSE(saved.Checked);   // a test that was not passed
    EXPECT_FALSE(r.waschecked);
}

TEST_F(RunnerTest, HandsTheDrillItsPlaceInTheExercise)
{
    course_model::TBookMark progress;
    progress.Event = 3;
    course_model::TExercise exercise;
    exercise.BookMark = &progress;
    course_model::KeyboardContext keyboard;
    keyboard.materialBase = QStringLiteral("x");
    exercise.addDrill(QStringLiteral("event=HTMLMESSAGE;0;a"), keyboard);
    exercise.addDrill(QStringLiteral("event=HTMLMESSAGE;0;b"), keyboard);
    exercise.addDrill(QStringLiteral("event=TEXT;2;NIL"), keyboard);
    exercise.addDrill(QStringLiteral("event=HTMLMESSAGE;0;c"), keyboard);
    // The third drill (the TEXT) is run with SaveResults off. Its 5 s of typing still add to
    // ThisExerciseTypingTime, so 30 becomes 35.
    TEventLoader& r = *exercise.EventLoaders[2];
    r.SaveResults = false;
    r.ThisExerciseTypingTime = 30;
    surface.steps << [this] {
        // These position values are checked from inside the step, while the drill the runner built
        // is alive.
        EXPECT_EQ(hooks.made->indexnumber, 3);
        EXPECT_EQ(hooks.made->totaleventcount, 2);
        typeFor(*hooks.made, 5000);
        hooks.made->ButtonClick(QStringLiteral("NextEventBtn"));
    };
    run(r);
    EXPECT_EQ(r.ThisExerciseTypingTime, 35);
}

TEST_F(RunnerTest, FailedWriteIsReportedAndNotLoggedAsSaved)
{
    TEventLoader r = record(QStringLiteral("event=TEXT;2;NIL"));
    r.VDuration = 120;
    const QString data = isolation_.root.path();
    // The step captures by reference, so the test body must stay on the stack until `run` returns.
    surface.steps << [&] {
        typeFor(*hooks.made, 12000);
        // The data folder goes away while the drill runs.
        ASSERT_TRUE(QDir().rename(data, data + QStringLiteral(".gone")));
        hooks.made->ButtonClick(QStringLiteral("NextEventBtn"));
    };
    run(r);
    // The folder is moved back so the user file and the workspace's own cleanup find it again.
    ASSERT_TRUE(QDir().rename(data + QStringLiteral(".gone"), data));
    EXPECT_FALSE(logLines.contains("TEventLdr.Execute: ResultItem Saved"));
    EXPECT_FALSE(r.waschecked);
    bool reported = false;
    // The failure must appear as an Error dialog whose text starts with "#-5 ".
    for (const auto& shown : dialogs.shown())
        reported = reported || (shown.icon == platform::MsgIcon::Error && shown.text.startsWith("#-5 "));
    EXPECT_TRUE(reported) << dialogs.messages().join(u'|').toStdString();
}

TEST_F(RunnerTest, TypedTextThatCannotBeMovedIsReportedAndTheResultStillWritten)
{
    // A stored test result numbered 0 for the same exercise, which the new
    // one (numbered 1) replaces; its typed text cannot take number 0.
    typing_data::TResultItem old;
    old.IDFormat = QStringLiteral("BKM");
    old.Course = QStringLiteral("demo");
    old.DataFormat = QStringLiteral("TEST");
    old.GrossSpeed = 50;
    ASSERT_EQ(user()->Results->AddResult(old), 0);
    // Ann.TT1 holds the new result's typed text, and Ann.TT0 is a non-empty folder, so that file
    // cannot be moved to number 0.
    isolation_.root.write(QStringLiteral("Ann.TT1"), "typed");
    QDir(isolation_.root.path()).mkpath(QStringLiteral("Ann.TT0/held"));

    hooks.dataFormat = QStringLiteral("TEST");
    hooks.grossSpeed = 120;
    TEventLoader r = record(QStringLiteral("event=TEST;2;NIL"));
    r.VDuration = 120;
    // ResultShowMode 1 shows no result page (see PageChoice), so only the error dialog appears.
    r.ResultShowMode = 1;
    typeThenNext(12000);
    run(r);

    EXPECT_FALSE(logLines.contains("TEventLdr.Execute: ResultItem Saved"));
    bool reported = false;
    for (const auto& shown : dialogs.shown())
        reported = reported || (shown.icon == platform::MsgIcon::Error && shown.text.startsWith("#-5 "));
    EXPECT_TRUE(reported) << dialogs.messages().join(u'|').toStdString();
    // The new result, with GrossSpeed 120, has replaced the old one (count stays 1) even though
    // the typed-text step failed.
    EXPECT_EQ(stored().results, 1);   // the line itself is written
    ASSERT_EQ(user()->Results->count(), 1);
    EXPECT_EQ(user()->Results->at(0).GrossSpeed, 120);
}

TEST_F(RunnerTest, TypedTextIsWrittenOnlyWithTheStoredResult)
{
    // One pair, "ab" typed for "ab": header 3,5,5,5,5,1, then count 2 and
    // "ab" in UTF-16, then count 1 and #11.
    const QByteArray expected = QByteArray::fromHex("030000000500000005000000050000000500000001000000"
                                                    "02000000"
                                                    "61006200"
                                                    "01000000"
                                                    "0b00");
    // Each case gives a kind, its typing time, whether results are saved, and whether a typed-text
    // file should appear.
    struct Case {
        const char* name;
        const char* kind;
        int typedMs;
        bool saveResults;
        bool fileWritten;
    } cases[] = {
        {"stored", "EXAM", 12000, true, true},
        {"results not saved", "EXAM", 12000, false, false},
        {"too short to be stored", "EXAM", 8000, true, false},
    };
    for (const Case& c : cases) {
        // Typed-text files left by the previous case are removed, so each case sees only its own.
        // Results, however, pile up across cases, hence `before`.
        for (const QString& old : QDir(folders.dataPath).entryList({QStringLiteral("Ann.TT*")}, QDir::Files))
            QFile::remove(folders.dataPath + old);
        hooks.dataFormat = QStringLiteral("TEST");
        hooks.grossSpeed = 100;
        hooks.typedWords = {{QStringLiteral("ab"), QStringLiteral("ab")}};
        TEventLoader r = record(QStringLiteral("event=%1;2;NIL").arg(QLatin1String(c.kind)));
        r.VDuration = 120;
        r.SaveResults = c.saveResults;
        surface.steps.clear();
        typeThenNext(c.typedMs);
        const int before = user()->Results->count();
        run(r);
        const QStringList files = QDir(folders.dataPath).entryList({QStringLiteral("Ann.TT*")}, QDir::Files);
        if (!c.fileWritten) {
            EXPECT_TRUE(files.isEmpty()) << c.name << ": " << files.join(u',').toStdString();
            continue;
        }
        ASSERT_EQ(user()->Results->count(), before + 1) << c.name;
        // The file is named after the new result's UniqueID, for example Ann.TT5 for id 5.
        const unsigned id = user()->Results->at(user()->Results->count() - 1).UniqueID;
        EXPECT_EQ(files, QStringList{QStringLiteral("Ann.TT%1").arg(id)}) << c.name;
        QFile file(folders.dataPath + QStringLiteral("Ann.TT%1").arg(id));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        EXPECT_EQ(file.readAll().toHex(), expected.toHex()) << c.name;
    }
}

TEST_F(RunnerTest, TheResultPageIsHandedTheTypedTextBeforeItIsStored)
{
    // Saved or not, the exam's page has its typed text (for the detailed
    // results report) while no file holds it yet.
    for (const bool save : {true, false}) {
        // Both runs use an EXAM of 12 s. With save false nothing is stored, yet the page must
        // still get the two pairs.
        SCOPED_TRACE(save);
        hooks.dataFormat = QStringLiteral("TEST");
        hooks.grossSpeed = 100;
        hooks.typedWords = {{QStringLiteral("ab"), QStringLiteral("ab")}, {QStringLiteral("cd"), QStringLiteral("dc")}};
        hooks.typedOnPage.clear();
        TEventLoader r = record(QStringLiteral("event=EXAM;2;NIL"));
        r.VDuration = 120;
        r.SaveResults = save;
        surface.steps.clear();
        typeThenNext(12000);
        run(r);
        // "ab" typed right is kept as the equal-word mark #11.
        EXPECT_EQ(hooks.typedOnPage,
                  (QStringList{QStringLiteral("ab=") + typing_data::TTypedText::kEqualWord, QStringLiteral("cd=dc")}));
    }
    // A drill without one hands none.
    hooks.typedWords.clear();
    // A TEXT run with no typed words still shows ExerciseResult, but with a null typed text, so
    // `typedOnPage` stays empty.
    TEventLoader text = record(QStringLiteral("event=TEXT;2;NIL"));
    text.VDuration = 120;
    surface.steps.clear();
    typeThenNext(12000);
    run(text);
    EXPECT_TRUE(hooks.typedOnPage.isEmpty());
    EXPECT_EQ(hooks.lastPage.page, drill_run::ResultPage::ExerciseResult);
}

TEST_F(RunnerTest, WithoutUserNothingIsSavedAndTheDrillIsFreed)
{
    // With the current user dropped, the run ends with kCloseNone. No page is shown, and the drill
    // is still freed.
    isolation_.currentUser.user.reset();
    TEventLoader r = record(QStringLiteral("event=TEXT;2;NIL"));
    r.VDuration = 120;
    typeThenNext(12000);
    EXPECT_EQ(run(r), drill_run::kCloseNone);
    EXPECT_TRUE(hooks.drillDestroyed);
    EXPECT_TRUE(hooks.pages.empty());
}

TEST_F(RunnerTest, KindNotBuiltIsPassedWithCodeOne)
{
    // A kind the hooks cannot build ends as kCloseFinished, with no result written and no dialog
    // shown.
    TEventLoader r = record(QStringLiteral("event=PIPEGAME;2;NIL"));
    EXPECT_EQ(run(r), drill_run::kCloseFinished);
    EXPECT_EQ(stored().results, 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(RunnerTest, EndedFromOutsideIsCheckedAsFarAsCompleted)
{
    TEventLoader r = record(QStringLiteral("event=TEXT;2;NIL"));
    // With a 10 s limit, 11 s of typing ends the drill by time before any Next click. The close
    // code is then kCloseNone, yet the result is completed and checked.
    r.VDuration = 10;
    surface.steps << [this] { typeFor(*hooks.made, 11000); };   // ends by time, then Exit
    EXPECT_EQ(run(r), drill_run::kCloseNone);
    EXPECT_TRUE(r.Completed);
    ASSERT_EQ(user()->Results->count(), 1);
    EXPECT_TRUE(user()->Results->at(0).Checked);
}

// Which results are saved, and which count as checked.
struct SaveCase {
    const char* name;
    const char* kind;
    int typingMs;
    bool started;
    bool passed;
    bool saved;
    bool checked;
};

class SaveRuleTest : public RunnerTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveRuleTest, Applies)
{
    const SaveCase& c = GetParam();
    // A real program-settings object is put in the context so the runner can set
    // ResultsSavedForLastTest on it.
    program_settings::TProgramSettings::Options options{isolation_.texts, *isolation_.kv, isolation_.dialogs};
    options.installationFolder = isolation_.root.path();
    options.layoutId = QStringLiteral("00000409");
    program_settings::TProgramSettings program({}, options);
    context.programSettings = &program;
    hooks.started = c.started;
    hooks.passed = c.passed;
    TEventLoader r = record(QStringLiteral("event=%1;2;NIL").arg(QLatin1String(c.kind)));
    r.VDuration = 120;
    typeThenNext(c.typingMs);
    run(r);
    EXPECT_EQ(stored().results, c.saved ? 1 : 0);
    EXPECT_EQ(logLines.contains("TEventLdr.Execute: ResultItem Saved"), c.saved);
    // Only a test too short to count leaves the flag alone.
    EXPECT_EQ(program.ResultsSavedForLastTest, QLatin1String(c.name) != QLatin1String("TenSecondTest"));
    if (c.saved) {
        ASSERT_EQ(user()->Results->count(), 1);
        EXPECT_EQ(user()->Results->at(0).Checked, c.checked);
        EXPECT_EQ(r.waschecked, c.checked);
    }
}

// From the rows: a TEXT is always saved but checked only if started or at least 10 s long. A TEST
// or EXAM needs more than 10 s to be saved; a saved TEST is checked only if passed, while an EXAM
// of 11 s is checked even unpassed. An EXAM2 of 8 s is not saved.
INSTANTIATE_TEST_SUITE_P(
    Runner, SaveRuleTest,
    ::testing::Values(SaveCase{"ShortUnstartedText", "TEXT", 5000, false, false, true, false},
                      SaveCase{"ShortStartedText", "TEXT", 5000, true, false, true, true},
                      SaveCase{"TenSecondText", "TEXT", 10000, false, false, true, true},
                      SaveCase{"PassedTest", "TEST", 12000, true, true, true, true},
                      SaveCase{"FailedTest", "TEST", 12000, true, false, true, false},
                      SaveCase{"TenSecondTest", "TEST", 10000, true, true, false, false},
                      SaveCase{"ExamOfEleven", "EXAM", 11000, true, false, true, true},
                      SaveCase{"ExamOfTen", "EXAM", 10000, true, false, false, false},
                      SaveCase{"ExamTwoOfEight", "EXAM2", 8000, true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The result page's code becomes the close result.
struct PageCase {
    // The code the fake page returns, and the close code `run` must then give.
    int pageCode;
    int closeResult;
};

class PageCodeTest : public RunnerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PageCodeTest, MapsThePageCode)
{
    hooks.dataFormat = QStringLiteral("TEXT");
    hooks.pageCode = GetParam().pageCode;
    TEventLoader r = record(QStringLiteral("event=TEXT;2;NIL"));
    r.VDuration = 120;
    typeThenNext(12000);
    EXPECT_EQ(run(r), GetParam().closeResult);
    EXPECT_EQ(hooks.pages, std::vector<drill_run::ResultPage>{drill_run::ResultPage::ExerciseResult});
    EXPECT_EQ(drill_run::closeResultOfPage(GetParam().pageCode), GetParam().closeResult);
}

// 0 and 1 map to themselves, 98 to 5, 97 to 7, and both 2 and -1 to 4.
INSTANTIATE_TEST_SUITE_P(Runner, PageCodeTest,
                         ::testing::Values(PageCase{0, 0}, PageCase{1, 1}, PageCase{98, 5}, PageCase{97, 7},
                                           PageCase{2, 4}, PageCase{-1, 4}));

// The Review button of a result page (97, with the keys in
// "CustomReviewKeysOnce") leads into a review drill of its own.
TEST_F(RunnerTest, AReviewFollowsTheReviewButton)
{
    // Each case gives the once-only review keys, the first drill's kind, the drills the hooks were
    // asked for, and the pages shown.
    struct Case {
        QString onceKeys;
        QString kind;
        QStringList asked;
        std::vector<drill_run::ResultPage> pages;
    };
    using drill_run::ResultPage;
    // With keys "fj", a TEXT's Review press asks for a BUILDER of 300 s, which the second queued
    // step types through. In the other cases the second step is never used and is cleared at the
    // end.
    const Case cases[] = {
        {"fj", "TEXT", {"TEXT;120", "BUILDER;300"}, {ResultPage::ExerciseResult, ResultPage::ReviewWizard}},
        // Without keys to review the button only ends the exercise.
        {"", "TEXT", {"TEXT;120"}, {ResultPage::ExerciseResult}},
        // A review's own page never starts another.
        {"fj", "BUILDER", {"BUILDER;120"}, {ResultPage::ReviewWizard}},
    };
    for (const Case& c : cases) {
        hooks.asked.clear();
        hooks.pages.clear();
        hooks.dataFormat = QStringLiteral("TEXT");
        hooks.pageCode = 97;
        user()->SetSetting(QStringLiteral("CustomReviewKeysOnce"), c.onceKeys);
        TEventLoader r = record(QStringLiteral("event=%1;2;NIL").arg(c.kind));
        r.VDuration = 120;
        typeThenNext(12000);
        typeThenNext(12000);
        // Every case closes with kCloseReviewKeys, including a BUILDER that starts no further
        // drill.
        EXPECT_EQ(run(r), drill_run::kCloseReviewKeys) << c.kind.toStdString();
        EXPECT_EQ(hooks.asked, c.asked) << c.onceKeys.toStdString();
        EXPECT_EQ(hooks.pages, c.pages) << c.onceKeys.toStdString();
        surface.steps.clear();
    }
}

TEST_F(RunnerTest, PageChoice)
{
    // Each case gives the kind, the drill's stored format, ResultShowMode, HideResults, and the
    // pages expected.
    struct Case {
        const char* kind;
        QString dataFormat;
        int showMode;
        bool hide;
        // A vector: comparing two empty QLists of an enum hands memcmp a null pointer.
    std::vector<drill_run::ResultPage> pages;
    };
    using drill_run::ResultPage;
    // From the rows: HideResults shows nothing, and TIME or STD formats show nothing for a TEXT.
    // Show modes 1 and 2 show nothing unless the format is GAME, where mode 2 gives TopTen. A
    // BUILDER otherwise always gets ReviewWizard.
    const Case cases[] = {
        {"TEXT", "TEXT", 0, false, {ResultPage::ExerciseResult}},
        {"TEXT", "TIME", 0, false, {}},
        {"TEXT", "STD", 0, false, {}},
        {"TEXT", "TEXT", 2, false, {}},
        {"TEXT", "TEXT", 1, false, {}},
        {"TEXT", "TEXT", 0, true, {}},
        {"BUILDER", "TEXT", 0, false, {ResultPage::ReviewWizard}},
        // A review played as a game: its review page, not a top-ten list.
        {"BUILDER", "GAME", 0, false, {ResultPage::ReviewWizard}},
        {"BUILDER", "STD", 0, false, {ResultPage::ReviewWizard}},
        {"BUILDER", "GAME", 2, false, {ResultPage::TopTen}},
        {"BUILDER", "TEXT", 0, true, {}},
        {"TEXT", "GAME", 2, false, {ResultPage::TopTen}},
    };
    for (const Case& c : cases) {
        hooks.pages.clear();
        hooks.dataFormat = c.dataFormat;
        surface.steps.clear();
        surface.loops = 0;
        TEventLoader r = record(QStringLiteral("event=%1;2;NIL").arg(QLatin1String(c.kind)));
        // With saving off, results do not pile up across the twelve runs. The 3 s of typing keep
        // each run short.
        r.SaveResults = false;
        r.ResultShowMode = c.showMode;
        r.HideResults = c.hide;
        r.VDuration = 60;
        typeThenNext(3000);
        run(r);
        EXPECT_EQ(hooks.pages, c.pages) << c.kind << " " << c.dataFormat.toStdString() << " " << c.showMode;
    }
    // The player name comes from the current user, here "Ann".
    EXPECT_EQ(hooks.lastPage.playerName, "Ann");
}

TEST_F(RunnerTest, TopTenHidesNamesWhenThePolicySaysSo)
{
    // With the policy set, the TopTen page gets the language's text 17, "Anonymous", instead of
    // the user's name.
    setPolicy("hide_topten_names=1\r\n");
    hooks.dataFormat = QStringLiteral("GAME");
    TEventLoader r = record(QStringLiteral("event=TEXT;2;NIL"));
    r.SaveResults = false;
    r.VDuration = 60;
    typeThenNext(3000);
    run(r);
    EXPECT_EQ(hooks.lastPage.playerName, "Anonymous");
}

TEST(ErrorFactor, WordLengthForTextAndGameKinds)
{
    testsupport::TestWorkspace isolation;
    // A word length of 6, unlike the workspace default, shows which kinds take it as their error
    // factor. Every other kind, including an empty one, gets 1.
    isolation.kv->WpmWordLength = 6;
    for (const char* kind : {"KEYBPARAGRAPH", "TEXT", "EXAM", "EXAMINTERNAL", "EXAM2", "EASYEXAM", "TEST", "SENTENCE",
                             "PARAGRAPH", "WORDTRIS", "CLOUDS", "CLOUDRACE", "PARAGRAPH2", "TEXT2"})
        EXPECT_EQ(drill_run::errorFactorFor(QString::fromLatin1(kind), *isolation.kv), 6) << kind;
    for (const char* kind : {"KEYBOARD", "MESSAGE", "BUBBLES", "BUILDER", ""})
        EXPECT_EQ(drill_run::errorFactorFor(QString::fromLatin1(kind), *isolation.kv), 1) << kind;
}

} // namespace
} // namespace drill_run_test
