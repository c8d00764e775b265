// The drill page's kind-independent fields on the sample drills. Expected
// lines are written out from data/install/lessons/english.cnt by hand.
#include "editor_session/drill_page.h"
#include "editor_session/editor_fixture.h"
#include "editor_session/editor_session.h"
#include "editor_session/node_path.h"

#include "course_model/contents.h"

#include <gtest/gtest.h>

namespace {

using editor_session::DrillPage;
using editor_session::EditorSession;

// Fixture that starts a session on the sample installation and selects a drill by its node path.
// The node is kept so that tests can read its state image from the tree model.
class DrillPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(install.ok);
        session = std::make_unique<EditorSession>(env.ws, install.options());
        ASSERT_TRUE(session->start()) << env.dialogs.messages().join('\n').toStdString();
    }
    // EXPECT is used rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    course_model::TEventLoader& select(const char* path)
    {
        node = editor_session::nodeForPath(session->tree(), QString::fromLatin1(path));
        EXPECT_TRUE(node.isValid()) << path;
        session->select(node);
        return *session->currentDrill;
    }

    editortest::Installation install;
    editortest::Environment env;
    std::unique_ptr<EditorSession> session;
    QModelIndex node;
};

// The record has no goal or objective positions, so all five goals show "0" and the objective
// shows entry 0, "n/a". The duration label adds the record's range after the 2 minutes. Reading
// the page must not mark the course changed.
TEST_F(DrillPageTest, ShowsLayoutKindDurationAndEmptyGoals)
{
    // "EVENT=KEY2;2;FILE:english01022key2.txt;SPACE;2;3"
    select("english.cnt:1.2.2");
    const editor_session::DrillPageValues v = DrillPage(*session).values();
    ASSERT_GE(v.layoutIndex, 0);
    EXPECT_EQ(v.layouts[v.layoutIndex], QStringLiteral("<Always>"));
    ASSERT_GE(v.kindIndex, 0);
    EXPECT_EQ(v.durationMinutes, 2);
    EXPECT_EQ(v.durationLabel, QStringLiteral("minutes (+0..2 min.)"));
    EXPECT_EQ(v.goals, (QStringList{"0", "0", "0", "0", "0"}));
    EXPECT_EQ(v.objectiveIndex, 0);
    EXPECT_EQ(v.objectives.value(0), QStringLiteral("n/a"));
    EXPECT_FALSE(session->currentCourse->EditorChanges);
}

// Choosing "<Never>" sets nonactive, gives the node the inactive state image, renames the record's
// key to EVENT_NONE and counts the drill in the exercise's nonactiveevents. The other fields stay
// as they were.
TEST_F(DrillPageTest, NeverGreysTheNodeAndKeepsTheMinutes)
{
    course_model::TEventLoader& drill = select("english.cnt:1.2.2");
    DrillPage page(*session);
    page.DrillLayoutChange(int(page.values().layouts.indexOf(QStringLiteral("<Never>"))));
    EXPECT_TRUE(drill.nonactive);
    EXPECT_EQ(node.data(editor_session::CourseTreeModel::StateImageRole).toInt(), int(editor_session::tiInactive));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
    EXPECT_EQ(drill.UpdateString(), QStringLiteral("EVENT_NONE=KEY2;2;FILE:english01022key2.txt;SPACE;2;3"));
    EXPECT_EQ(session->currentExercise->nonactiveevents, 1);

    // A new duration of the inactive drill reaches its line.
    EXPECT_TRUE(page.DrillDurationChange(QStringLiteral("4")));
    // The duration is position 2, and it changes even though the drill is inactive.
    EXPECT_EQ(drill.UpdateString(), QStringLiteral("EVENT_NONE=KEY2;4;FILE:english01022key2.txt;SPACE;2;3"));
    // Only integers are accepted as minutes.
    EXPECT_FALSE(page.DrillDurationChange(QStringLiteral("4.5")));

    // Layout entry 0 makes the drill active again and clears its state image.
    page.DrillLayoutChange(0);
    EXPECT_FALSE(drill.nonactive);
    EXPECT_EQ(node.data(editor_session::CourseTreeModel::StateImageRole).toInt(), int(editor_session::tiNone));
}

// Goals occupy positions 10 to 14 and the objective position 15. Writing position 12 on the short
// record pads every missing position with "0" first. Position 12 is goal index 2, as the values
// check shows.
TEST_F(DrillPageTest, GoalsFillSixteenFieldsInPlace)
{
    course_model::TEventLoader& drill = select("english.cnt:1.2.2");
    DrillPage page(*session);
    page.GoalsUpdated(12, QStringLiteral("120"));
    EXPECT_EQ(drill.UpdateString(),
              QStringLiteral("EVENT=KEY2;2;FILE:english01022key2.txt;SPACE;2;3;0;0;0;0;0;120;0;0;0"));
    // objectComboClick stores the chosen objective index at position 15.
    page.objectComboClick(2);
    EXPECT_EQ(drill.UpdateString(),
              QStringLiteral("EVENT=KEY2;2;FILE:english01022key2.txt;SPACE;2;3;0;0;0;0;0;120;0;0;2"));
    const editor_session::DrillPageValues v = page.values();
    EXPECT_EQ(v.goals, (QStringList{"0", "0", "120", "0", "0"}));
    // Positions outside the goals are refused.
    page.GoalsUpdated(9, QStringLiteral("x"));
    page.GoalsUpdated(15, QStringLiteral("x"));
    // Positions 9 and 15 lie outside the goals 10 to 14, so they keep "0" and the objective's "2".
    EXPECT_EQ(drill.field(9), QStringLiteral("0"));
    EXPECT_EQ(drill.field(15), QStringLiteral("2"));
}

// The objective index is read from position 15 as a trimmed integer. A non-number, a negative
// value, a value equal to or past the objective count, and an empty text all fall back to entry 0.
TEST_F(DrillPageTest, AnObjectiveThatIsNoListedIndexShowsNotApplicable)
{
    course_model::TEventLoader& drill = select("english.cnt:1.2.2");
    const int objectives = int(session->drillObjectives.size());
    ASSERT_GE(objectives, 3);
    struct Case {
        QString stored;
        int shown;
    };
    const Case cases[] = {{"2", 2}, {"abc", 0}, {"-1", 0}, {QString::number(objectives), 0}, {"", 0}, {" 1 ", 1}};
    for (const Case& c : cases) {
        drill.setField(15, c.stored);
        EXPECT_EQ(DrillPage(*session).values().objectiveIndex, c.shown) << c.stored.toStdString();
    }
}

// The cursor flag is stored in position 4 as the text "true" or "false", and values() reads it
// back.
TEST_F(DrillPageTest, CursorFlagIsPositionFour)
{
    course_model::TEventLoader& drill = select("english.cnt:1.2.2");
    DrillPage page(*session);
    page.DrillCursorClick(true);
    EXPECT_EQ(drill.field(4), QStringLiteral("true"));
    EXPECT_TRUE(page.values().cursor);
    page.DrillCursorClick(false);
    EXPECT_EQ(drill.field(4), QStringLiteral("false"));
    EXPECT_TRUE(session->currentCourse->EditorChanges);
}

} // namespace
