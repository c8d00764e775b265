// The shared pieces: remote-session detection, the debug log, the drill
// holder's captions and the drill surface over the book.
#include "book_fixture.h"

#include "drill_engine/debug_log.h"
#include "drill_engine/drill_factory.h"
#include "drill_engine/event_view.h"
#include "drill_engine/events_stg.h"
#include "drill_engine/look.h"
#include "drill_engine/remote_session.h"
#include "support/scoped_env.h"

#include <gtest/gtest.h>

namespace {

using booktest::BookFixture;

// Each case puts one variable into an otherwise empty environment, so the result turns on that
// name and value alone: an empty SSH_CONNECTION counts as not remote, and DISPLAY alone counts as
// a local desktop.
TEST(RemoteSession, FromTheEnvironment)
{
    struct Case {
        const char* name;
        const char* value;
        bool remote;
    } cases[] = {{"SSH_CONNECTION", "10.0.0.1 5000 10.0.0.2 22", true},
                 {"SSH_CLIENT", "10.0.0.1 5000 22", true},
                 {"SSH_TTY", "/dev/pts/3", true},
                 {"XRDP_SESSION", "1", true},
                 {"VNCDESKTOP", "host:1", true},
                 {"SSH_CONNECTION", "", false},
                 {"DISPLAY", ":0", false}};
    for (const Case& c : cases) {
        QProcessEnvironment environment;
        environment.insert(QLatin1String(c.name), QLatin1String(c.value));
        EXPECT_EQ(drill_engine::remoteSessionIn(environment), c.remote) << c.name;
    }
    // With no variables at all the session is taken as local.
    EXPECT_FALSE(drill_engine::remoteSessionIn(QProcessEnvironment()));
}

TEST(DebugLog, OffUnlessTheEnvironmentAsks)
{
    {
        // With the variable given no value, a sink built inside this scope reports itself
        // disabled; the scope then puts the environment back.
        testsupport::ScopedEnv off("KORVALA_DEBUG_LOG", QByteArray());
        EXPECT_FALSE(drill_engine::DebugLogSink().enabled());
    }
    testsupport::TempDir dir;
    const QString file = dir.file(QStringLiteral("debug.log"));
    testsupport::ScopedEnv on("KORVALA_DEBUG_LOG", file.toUtf8());
    // The sink is created only after the variable names a file, so it picks that path up; a sink
    // created before the ScopedEnv would stay off.
    drill_engine::ScopedDebugLog sink;
    ASSERT_TRUE(sink->enabled());
    drill_engine::DebugLog(QStringLiteral("TBookFormEx.SetMenuVisible;"));
    drill_engine::DebugLog(QStringLiteral("second"));
    // Each DebugLog call adds exactly one line to the file. Only the part after a space is
    // compared, because the file sink writes something before the message.
    const QList<QByteArray> lines = testsupport::readFile(file).trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" TBookFormEx.SetMenuVisible;"));
    EXPECT_TRUE(lines[1].endsWith(" second"));
}

TEST(DebugLog, TheBookWritesItsMenuSwitch)
{
    BookFixture f;
    QStringList lines;
    // A callback sink collects the lines in memory instead of a file, so no environment variable
    // is needed, and the messages arrive without the prefix the file sink adds.
    drill_engine::ScopedDebugLog sink([&lines](const QString& line) { lines << line; });
    f.book->SetMenuVisible(true);
    f.book->SetMenuVisible(false);
    // Showing the menu logs the bare name, while hiding it appends " off".
    EXPECT_EQ(lines, (QStringList{QStringLiteral("TBookFormEx.SetMenuVisible;"),
                                  QStringLiteral("TBookFormEx.SetMenuVisible off;")}));
}

TEST(EventsStg, CaptionsComeFromTheLanguageTexts)
{
    // The captions are read from the English language texts in the source tree; Load returns 0
    // when the file loads.
    testsupport::TestWorkspace isolation;
    isolation.texts.setFolder(QStringLiteral(KORVALA_SOURCE_DIR "/data/install"));
    ASSERT_EQ(isolation.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
    drill_engine::TEventsStg stg(isolation.texts);
    struct Case {
        QString actual;
        const char* expected;
    } cases[] = {{stg.TimeLbl->text(), "Time"},
                 {stg.RhythmTitle->text(), "Rhythm"},
                 {stg.PointsTitle->text(), "Points"},
                 {stg.MissedTitle->text(), "Missed"},
                 {stg.CorrectTitle->text(), "Correct"},
                 {stg.NextEventBtn->text(), "Next"},
                 {stg.MessageNextBtn->text(), "Next"},
                 {stg.CancelEventBtn->text(), "Cancel"},
                 {stg.MessageCancelBtn->text(), "Cancel"},
                 {stg.PauseBtn->text(), "Pause"},
                 {stg.TypeLbl->text(), "Type here"},
                 {stg.excgoals->text(), "Exercise goals"},
                 {stg.GoalBeginBtn->text(), "Begin drill (Space)"},
                 {stg.GoalCardTitle1->text(), "Objective"},
                 {stg.GoalCardTitle2->text(), "Duration"},
                 {stg.GoalCardTitle3->text(), "Accuracy goal"},
                 {stg.GoalStatus_Title->text(), "Goal reached!"},
                 {stg.GoalStatus_ResultsBtn->text(), "Skip to results (Enter)"},
                 {stg.GoalStatus_ContinueBtn->text(), "Continue drill (Space)"}};
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, QLatin1String(c.expected));
    // Only checked for being non-empty.
    EXPECT_FALSE(stg.GoalStatus_Text->text().isEmpty());
    EXPECT_EQ(stg.InstructionCard->palette().color(QPalette::Window), drill_engine::look::cardColor());
    // Every control listed, not just the buttons, must refuse keyboard focus.
    for (QWidget* button : std::initializer_list<QWidget*>{stg.NextEventBtn, stg.PauseBtn, stg.GoalBeginBtn,
                                                           stg.GoalStatus_Disable, stg.AccuracyGoalList})
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << button->objectName().toStdString();
}

TEST(EventsStg, ProgressBarIsFifteenPixelsPerTenPercent)
{
    // Default texts are enough here, since only the bar width is checked.
    const settings::TLocalize texts;
    drill_engine::TEventsStg stg(texts);
    struct Case {
        int progress, width;
    } cases[] = {{0, 0}, {9, 0}, {10, 15}, {55, 75}, {100, 150}, {130, 150}, {-5, 0}};
    for (const Case& c : cases) {
        stg.setProgressBar(c.progress);
        EXPECT_EQ(stg.ProgressBarFullPic->width(), c.width) << c.progress;
    }
}

TEST(EventView, ControlsAreFoundByNameWhereverTheyAre)
{
    BookFixture f;
    drill_engine::TEventView view(*f.book, f.isolation.ws);
    // Placing into the book adds 6 pixels on each axis, so 50,69 ends up at 56,75.
    view.placeInBook(QStringLiteral("EventMsg"), 50, 69);
    QWidget* message = view.control(QStringLiteral("EventMsg"));
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->parentWidget(), f.book->Book);
    EXPECT_EQ(message->pos(), QPoint(56, 75));
    view.setText(QStringLiteral("MsgLabel1"), QStringLiteral("Time is up!"));
    EXPECT_EQ(view.EventsStg().MsgLabel1->text(), QStringLiteral("Time is up!"));
    view.setVisible(QStringLiteral("EventMsg"), true);
    EXPECT_TRUE(view.isVisible(QStringLiteral("EventMsg")));
    view.setItems(QStringLiteral("AccuracyGoalList"), {QStringLiteral("97%"), QStringLiteral("94%")});
    view.setItemIndex(QStringLiteral("AccuracyGoalList"), 1);
    EXPECT_EQ(view.EventsStg().AccuracyGoalList->currentRow(), 1);
    // The arguments are the maximum and then the value, so the gauge reads 61.
    view.setGauge(QStringLiteral("TimeGraph"), 120, 61);
    EXPECT_EQ(view.EventsStg().TimeGraph->value(), 61);
    view.setChecked(QStringLiteral("GoalStatus_Disable"), true);
    EXPECT_TRUE(view.isChecked(QStringLiteral("GoalStatus_Disable")));
    // Unknown names are ignored.
    view.setText(QStringLiteral("NoSuchControl"), QStringLiteral("x"));
    EXPECT_FALSE(view.isVisible(QStringLiteral("NoSuchControl")));
    // Giving back the borrowed controls returns them from the book to the drill surface that owns
    // them.
    f.book->borrowedControls().giveBack();
    EXPECT_EQ(message->parentWidget(), &view.EventsStg());
}

TEST(DrillFactory, OnlyBuiltKindsGetADrill)
{
    struct Case {
        const char* kind;
        bool built;
    } cases[] = {{"TEXT", true},  {"text", true},     {"EXAM2", true},    {"SENTENCE", true},
                 {"MESSAGE", true}, {"HTMLMESSAGE", true}, {"KEY2", true}, {"key2", true},
                 {"KEYINTRO", true}, {"WORD2", true}, {"SENTENCE2", true}, {"WORDTRIS", true},
                 {"wordtris", true}, {"BUBBLES", true}, {"bubbles", true}, {"ABC", true}, {"PIPEGAME", true},
                 {"CLOUDS", true}, {"clouds", true}, {"CLOUDRACE", true},
                 {"BUILDER", true}, {"builder", true},
                 {"TEST", true}, {"test", true}, {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(drill_engine::BookDrillHooks::kindBuilt(QLatin1String(c.kind)), c.built) << c.kind;
}

} // namespace
