// The exercise result page in a book window: figures, the difficult-keys
// chart, the three ways to a status, the goal tips and the buttons.
#include "book_fixture.h"
#include "support/drill_engine/recording_reports.h"

#include "drill_engine/drill_factory.h"
#include "drill_engine/exerc_info_form.h"
#include "drill_engine/exerc_info_view.h"
#include "drill_engine/graph.h"
#include "drill_engine/reports_hook.h"
#include "settings/kv_settings.h"
#include "toolbox/gui/shell_open.h"
#include "typing_data/result_item.h"
#include "typing_data/typed_text.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using drill_engine::TExercInfoView;

using drill_engine::RecordingReports;

// Records the local file path of each URL and reports success, so a test can check which file
// would open without launching anything; detached starts always fail.
class RecordingOpener : public toolbox::ShellOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened << url.toLocalFile();
        return true;
    }
    bool startDetached(const QString&, const QStringList&, const QString&) override { return false; }
    QStringList opened;
};

class ExercInfoViewTest : public ::testing::Test {
protected:
    ExercInfoViewTest()
    {
        // The page texts are the English ones from the source tree, so the expected strings below
        // are the English wording.
        fx.isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
        EXPECT_EQ(fx.isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        QString error;
        // The learner is a new user created inside the isolated root folder; a failed creation
        // leaves user null and the error text explains why.
        fx.isolation.ws.learner.user = typing_data::TUser::createNewUser(
            fx.isolation.ws.userContext(typing_data::UserFolders::inFolder(fx.isolation.root.path())), QStringLiteral("Ann"),
            &error);
        user = fx.isolation.ws.learner.user.get();
        EXPECT_TRUE(user) << error.toStdString();
        // With this setting, speeds are shown in CPM.
        user->SetSetting(QStringLiteral("cpm"), true);
        // Level 1 studies cdefgh and level 2 adds ab, which the chart later marks as the new keys.
        user->AddKeyLevel(QStringLiteral("cdefgh"));
        user->AddKeyLevel(QStringLiteral("ab"));
        // Difficulty index 4 x errors per hundred: c 96, d 92, e 88, f 84, a 80, b 76.
        typing_data::TDifficultKeys& keys = fx.isolation.difficultKeys.active();
        const QList<QPair<char, int>> errors{{'c', 24}, {'d', 23}, {'e', 22}, {'f', 21}, {'a', 20}, {'b', 19}};
        for (const auto& [ch, e] : errors) {
            // The key tables start at the space character, so each character is shifted down by 32
            // to get its index.
            const int i = ch - 32;
            // With 100 hits per key, each error count is directly errors per hundred.
            keys.TotalHits[i] = keys.SampleHits[i] = 100;
            keys.ErrorHits[i] = e;
            keys.LastSampleHits[i] = 5;
        }
        // The baseline is a completed TEXT drill of two minutes at 310 gross and 290 net speed
        // with 96% accuracy; each test changes only what its case needs.
        result.DataFormat = QStringLiteral("TEXT");
        result.Course = QStringLiteral("demo");
        result.Started = true;
        result.Completed = true;
        result.TypingTime = 120;
        result.FullTime = 120;
        result.GrossSpeed = 310;
        result.NetSpeed = 290;
        result.Accuracy = 96;
        page.ResultItem = &result;
        // Level 2 means both key levels count as studied.
        page.keylevel = 2;
    }

    void goals()
    {
        drill_run::ResultPageGoals g;
        g.show = g.GoalSystem = true;
        // Against these goals the baseline grades at the top: accuracy 96 is above the 95 maximum
        // and gross speed 310 is above the 300 maximum, which gives accuracy level 4 and speed
        // level 5.
        g.GoalAccu = 92;
        g.GoalAccuMax = 95;
        g.GoalSpeedMin = 100;
        g.GoalSpeedMed = 200;
        g.GoalSpeedMed2 = 240;
        g.GoalSpeedMax = 300;
        page.setGoals(g);
    }

    // Shows the page; `check` runs while it is up, then `click` is pressed.
    int show(const std::function<void(drill_engine::TTextResultViewStg&)>& check, const QString& click)
    {
        // The check is queued to run once the modal loop is up, because ShowModal blocks; the
        // button pressed at the end decides the value ShowModal returns.
        booktest::later([&] {
            ASSERT_TRUE(page.form());
            check(*page.form());
            auto* button = fx.book->findChild<QAbstractButton*>(click);
            ASSERT_TRUE(button) << click.toStdString();
            button->click();
        });
        return page.ShowModal();
    }

    void setPolicy(const QByteArray& lines)
    {
        // The policy file is a [General] section with CRLF lines; both loading calls return 1 on
        // success.
        const QString path = fx.isolation.root.write(QStringLiteral("policy.dyn"), "[General]\r\n" + lines);
        fx.isolation.kv->PolicySettings = std::make_unique<settings::TDynamicSettings>();
        ASSERT_EQ(fx.isolation.kv->PolicySettings->SetFileSettings(path, -4), 1);
        ASSERT_EQ(fx.isolation.kv->PolicySettings->LoadSetting(), 1);
    }

    // Members are built in declaration order, and page needs fx.book, so fx must stay declared
    // before page.
    booktest::BookFixture fx;
    typing_data::TUser* user = nullptr;
    typing_data::TResultItem result;
    TExercInfoView page{*fx.book, fx.isolation.ws};
};

// An unstarted result leaves every figure as a dash and shows no chart and no review button; Next
// returns 1.
TEST_F(ExercInfoViewTest, ResultNeverStartedShowsDashesAndNoComments)
{
    result.Started = false;
    const int close = show(
        [&](drill_engine::TTextResultViewStg& f) {
            EXPECT_EQ(fx.book->Title(), "Exercise Results");
            for (QLabel* l : {f.DurationLbl, f.SpeedLbl, f.ErrorsLbl, f.NetSpeedLbl})
                EXPECT_EQ(l->text(), "-");
            EXPECT_EQ(f.StatusTitle->text(), "Drill not started");
            EXPECT_EQ(f.StatusLbl->text(),
                      "This drill has no results yet. Complete the drill to see your results.");
            EXPECT_FALSE(f.CommentArea->isVisible());
            EXPECT_FALSE(page.DiffKeysGraph);
            EXPECT_FALSE(f.ReviewBtn->isVisible());
        },
        QStringLiteral("NextEventBtn"));
    EXPECT_EQ(close, 1);
}

TEST_F(ExercInfoViewTest, PlainDrillShowsFiguresChartAndStudyingTip)
{
    result.Completed = false;
    // 75 seconds is shown as 1:15, and because Completed is false the duration comment says the
    // drill was shorter than planned.
    result.TypingTime = 75;
    // The tip is shown as plain text, so its markup stays visible instead of being rendered.
    result.Tip = QStringLiteral("Type <b>slowly</b>.");
    const int close = show(
        [&](drill_engine::TTextResultViewStg& f) {
            EXPECT_EQ(f.DurationLbl->text(), "1:15 min");
            EXPECT_EQ(f.SpeedLbl->text(), "310 CPM");
            EXPECT_EQ(f.NetSpeedLbl->text(), "290 CPM");
            EXPECT_EQ(f.ErrorsLbl->text(), "96%");
            EXPECT_EQ(f.StatusTitle->text(), "Drill not completed");
            EXPECT_EQ(f.DurationCommentLbl->text(), "The drill was shorter than planned.");
            EXPECT_TRUE(f.CommentArea->isVisible());
            EXPECT_EQ(f.CommentLbl->text(), "Type <b>slowly</b>.");
            EXPECT_EQ(f.CommentLbl->textFormat(), Qt::PlainText);
            // Studied keys of level 2 are cdefgh and ab; the new ones ab are bold.
            EXPECT_EQ(page.DiffKeysList, "cdefab");
            ASSERT_TRUE(page.DiffKeysGraph);
            EXPECT_EQ(page.DiffKeysGraph->TextList.size(), 11);
            EXPECT_EQ(page.DiffKeysGraph->TextList.mid(0, 6), (QStringList{"c", "d", "e", "f", "a", "b"}));
            EXPECT_EQ(page.DiffKeysGraph->StyleList.value(4), "Bold");
            EXPECT_EQ(page.DiffKeysGraph->LineTextList, (QStringList{"Moderate", "Difficult", "Very difficult"}));
            EXPECT_EQ(f.CommentPages->currentIndex(), 2);
            EXPECT_TRUE(f.ReviewBtn->isVisible());
        },
        QStringLiteral("ReviewBtn"));
    // Review returns 97 and stores only cdef for a one-off review, leaving out a and b from the
    // newest level.
    EXPECT_EQ(close, 97);
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("CustomReviewKeysOnce")), "cdef");
}

TEST_F(ExercInfoViewTest, GoalDrillGradesAndItsKeysTipReviewsTheOldKeys)
{
    goals();
    // Accuracy is excellent at 96 against a maximum of 95, and speed is excellent at 310 against
    // 300, so the goal counts as reached.
    const int close = show(
        [&](drill_engine::TTextResultViewStg& f) {
            EXPECT_EQ(f.StatusTitle->text(), "Goal reached");
            EXPECT_EQ(f.StatusLbl->text(), "Excellent accuracy, excellent speed.");
            EXPECT_EQ(f.CommentPic->picture().toImage(), f.GoalReachedPic->picture().toImage());
            EXPECT_EQ(f.SpeedCommentLbl->text(), "Excellent speed");
            EXPECT_EQ(f.AccuracyCommentLbl->text(), "Accuracy goal: 92%");
            EXPECT_TRUE(f.CommentArea->isVisible());
            EXPECT_EQ(f.CommentArea->currentIndex(), 1);
            EXPECT_EQ(f.TipLabels[0]->text(), "Excellent work! You can try a more demanding goal.");
            EXPECT_FALSE(f.TipBtns[0]->isVisible());
            EXPECT_EQ(f.TipLabels[1]->text(), "Practise your difficult keys cdef.");
            EXPECT_TRUE(f.TipBtns[1]->isVisible());
            EXPECT_EQ(f.TipBtns[1]->text(), "Review");
            EXPECT_FALSE(f.TipLabels[2]->isVisible());
            // The second row sits 20 pixels below the first label (its button is hidden).
            EXPECT_EQ(f.TipLabels[1]->y(), f.TipLabels[0]->y() + f.TipLabels[0]->height() + 20);
        },
        QStringLiteral("Tip2Btn"));
    EXPECT_EQ(close, 97);
    EXPECT_EQ(user->GetSettingSS(QStringLiteral("CustomReviewKeysOnce")), "cdef");
    EXPECT_EQ(page.GoalReached, true);
    EXPECT_EQ(page.AccuracyLevel, 4);
    EXPECT_EQ(page.SpeedLevel, 5);
}

TEST_F(ExercInfoViewTest, LearnMoreTipButtonSkipsTheWelcome)
{
    goals();
    // The learn-more row keeps its button hidden, but a tag of 2 makes its press return 98 and set
    // skipwelcome on the user.
    const int close = show(
        [&](drill_engine::TTextResultViewStg& f) {
            // Learn-more rows keep their button hidden; the tag still decides what a press does.
            f.TipBtns[2]->setProperty("tag", 2);
        },
        QStringLiteral("Tip3Btn"));
    EXPECT_EQ(close, 98);
    EXPECT_TRUE(user->skipwelcome);
}

TEST_F(ExercInfoViewTest, GoalNotReachedShowsTheFailedMark)
{
    goals();
    // 80 is well under the accuracy goal of 92 and 50 is under the lowest speed goal of 100, which
    // gives the "far below" and "below" wording.
    result.Accuracy = 80;
    result.GrossSpeed = 50;
    show(
        [&](drill_engine::TTextResultViewStg& f) {
            EXPECT_EQ(f.StatusTitle->text(), "Goal not reached");
            EXPECT_EQ(f.StatusLbl->text(), "Accuracy far below the goal, speed below the goal.");
            EXPECT_EQ(f.CommentPic->picture().toImage(), f.GoalFailedPic->picture().toImage());
        },
        QStringLiteral("NextEventBtn"));
}

TEST_F(ExercInfoViewTest, TestResultHasReportButtonsUnderThePolicySwitches)
{
    RecordingReports reports;
    page.reports = &reports;
    // Under these switches both report buttons stay visible; the diploma press records nothing,
    // and the results press records one call.
    setPolicy("DisablePrintReport=1\r\nDisablexxxPDF=1\r\nDisableTestDiplomaButton=1\r\n");
    result.DataFormat = QStringLiteral("TEST");
    result.Passed = true;
    const int close = show(
        [&](drill_engine::TTextResultViewStg& f) {
            EXPECT_EQ(fx.book->Title(), "Typing Test Results");
            EXPECT_EQ(f.StatusTitle->text(), "Test passed");
            EXPECT_EQ(f.DiffKeysLbl->text(), "Difficult keys in this test");
            EXPECT_TRUE(f.PrintResultsBtn->isVisible());
            EXPECT_TRUE(f.PrintDiplomaBtn->isVisible());
            EXPECT_FALSE(f.ReviewBtn->isVisible());
            EXPECT_FALSE(f.CommentArea->isVisible());
            f.PrintDiplomaBtn->click();   // switched off by the policy: nothing happens
            f.PrintResultsBtn->click();
        },
        QStringLiteral("NextEventBtn"));
    EXPECT_EQ(close, 1);
    EXPECT_EQ(reports.calls, QStringList{"results 1 1"});
    // A typing test raises the studied level to 99.
    EXPECT_EQ(page.keylevel, 99u);
}

TEST_F(ExercInfoViewTest, DetailedResultsPrintTheTypedTextTheRunnerHandsThePage)
{
    // The drills' result page as the runner asks for it: the exam's typed
    // text, not stored until the page is closed, goes to the report.
    RecordingReports reports;
    // This goes through the same hooks the runner uses, so the typed text comes from the request
    // rather than from the page's own fields.
    drill_engine::BookDrillHooks hooks(*fx.book, fx.isolation.ws);
    hooks.reports = &reports;
    result.DataFormat = QStringLiteral("TEST");
    result.Passed = true;
    typing_data::TTypedText typed;
    typed.AddWord(QStringLiteral("word"), QStringLiteral("word"));
    drill_run::ResultPageRequest request;
    request.page = drill_run::ResultPage::ExerciseResult;
    request.result = &result;
    request.typedText = &typed;
    hooks.onResultPageShown = [&](const drill_run::ResultPageRequest&, drill_engine::TCustomResultView& shown) {
        auto* print = fx.book->findChild<QAbstractButton*>(QStringLiteral("PrintResultsBtn"));
        ASSERT_TRUE(print && print->isVisible());
        print->click();
        fx.book->findChild<QAbstractButton*>(QStringLiteral("NextEventBtn"))->click();
        (void)shown;
    };
    EXPECT_EQ(hooks.showResultPage(request), 1);
    EXPECT_EQ(reports.calls, QStringList{"results 0 0"});
    EXPECT_EQ(reports.typedText, &typed);

    // A page shown again for a drill without one prints none.
    request.typedText = nullptr;
    reports.calls.clear();
    EXPECT_EQ(hooks.showResultPage(request), 1);
    EXPECT_EQ(reports.calls, QStringList{"results 0 0"});
    EXPECT_EQ(reports.typedText, nullptr);
}

TEST_F(ExercInfoViewTest, DiplomaGoesToTheReportsWithItsOwnSwitches)
{
    RecordingReports reports;
    page.reports = &reports;
    // With only DisablePDF set, both presses reach the reports, each with its own flags.
    setPolicy("DisablePDF=1\r\n");
    result.DataFormat = QStringLiteral("EXAM");
    result.Passed = true;
    show(
        [&](drill_engine::TTextResultViewStg& f) {
            f.PrintDiplomaBtn->click();
            f.PrintResultsBtn->click();
        },
        QStringLiteral("NextEventBtn"));
    EXPECT_EQ(reports.calls, (QStringList{"diploma 0 1", "results 0 0"}));
    // An EXAM result leaves keylevel at 2.
    EXPECT_EQ(page.keylevel, 2u);   // only typing tests study every level
}

TEST_F(ExercInfoViewTest, FailedTestShowsTheReasons)
{
    result.DataFormat = QStringLiteral("EXAM");
    result.Passed = false;
    // For a failed test, the tip is shown as the reason in the comment area.
    result.Tip = QStringLiteral("Accuracy below 90%");
    show(
        [&](drill_engine::TTextResultViewStg& f) {
            EXPECT_EQ(f.StatusTitle->text(), "Test not passed");
            EXPECT_FALSE(f.PrintDiplomaBtn->isVisible());
            EXPECT_TRUE(f.CommentArea->isVisible());
            EXPECT_EQ(f.CommentLbl->text(), "Accuracy below 90%");
        },
        QStringLiteral("NextEventBtn"));
}

TEST_F(ExercInfoViewTest, CalculatorFollowsTheTimeList)
{
    setPolicy("ShowTouchTypingCalc=1\r\n");
    result.DataFormat = QStringLiteral("TEST");
    result.Passed = true;
    result.NetSpeed = 150;
    show(
        [&](drill_engine::TTextResultViewStg& f) {
            // The time list starts at index 2; choosing index 1 turns the figures into savings at
            // 275 CPM, and an index of -1 keeps the last figures.
            EXPECT_EQ(f.TypingTimeList->currentIndex(), 2);
            f.TypingTimeList->setCurrentIndex(1);
            EXPECT_EQ(f.CommentPages->currentIndex(), 1);
            EXPECT_EQ(f.TypingCalcLbl->text(), "At a speed of 275 CPM you would save:");
            EXPECT_EQ(f.SavedTimesLbl->text(), QStringLiteral("\u2022 19 minutes of typing per week\n"
                                                              "\u2022 2 hours saved per year\n"
                                                              "\u2022 9 working days saved per year"));
            f.TypingTimeList->setCurrentIndex(-1);   // no selection: the figures stay
            EXPECT_EQ(f.CommentPages->currentIndex(), 1);
        },
        QStringLiteral("NextEventBtn"));
}

TEST_F(ExercInfoViewTest, CalculatorCloseToTheTargetSaysSoInTheStatus)
{
    setPolicy("ShowTouchTypingCalc=1\r\n");
    result.DataFormat = QStringLiteral("TEST");
    result.Passed = true;
    result.NetSpeed = 290;   // 2 hours: B = round(116) = 116, C = round(2.8) = 3, 3 / 120 < 0.15
    // When the speed is close to the target, the status area shows the calculator's remark with no
    // picture instead of a pass or fail title.
    show(
        [&](drill_engine::TTextResultViewStg& f) {
            EXPECT_EQ(f.CommentPages->currentIndex(), 0);
            EXPECT_EQ(f.StatusTitle->text(), "Comments");
            EXPECT_EQ(f.StatusLbl->text(),
                      "Your typing speed is already close to the target. Keep practising to stay in shape.");
            EXPECT_TRUE(f.CommentPic->picture().isNull());
        },
        QStringLiteral("NextEventBtn"));
}

TEST_F(ExercInfoViewTest, LearnMoreOpensTheManualOrReportsWhyNot)
{
    RecordingOpener opener;
    toolbox::ScopedShellOpener useOpener(&opener);
    setPolicy("ShowTouchTypingCalc=1\r\n");
    result.DataFormat = QStringLiteral("TEST");
    result.Passed = true;
    result.NetSpeed = 100;
    // The manual is looked for under the working directory, so the test points it at the isolated
    // root.
    QDir::setCurrent(fx.isolation.root.path());
    show([&](drill_engine::TTextResultViewStg& f) { f.LearnMoreBtn->click(); }, QStringLiteral("NextEventBtn"));
    // With no manual, nothing is opened and the log records -8001.
    EXPECT_TRUE(opener.opened.isEmpty());   // no manual here
    QFile log(fx.isolation.log.filePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("-8001"));

    // Once manual/tutor.html exists, the same press opens that file by its full path.
    QDir(fx.isolation.root.path()).mkpath(QStringLiteral("manual"));
    fx.isolation.root.write(QStringLiteral("manual/tutor.html"), "<html></html>");
    show([&](drill_engine::TTextResultViewStg& f) { f.LearnMoreBtn->click(); }, QStringLiteral("NextEventBtn"));
    EXPECT_EQ(opener.opened, QStringList{QDir(fx.isolation.root.path()).filePath("manual/tutor.html")});
}

} // namespace
