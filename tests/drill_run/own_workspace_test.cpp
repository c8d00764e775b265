// A drill and its runner work in the workspace of their run: a second
// workspace, not the one in force, gives them the texts, the clock, the
// sounds, the analyzer, the settings and the learner, and the workspace in
// force is left as it was.
#include "drill_fixture.h"

#include "drill_run/event_runner.h"

#include "course_model/event_loader.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

namespace drill_run_test {
namespace {

class OwnWorkspaceTest : public ::testing::Test {
protected:
    OwnWorkspaceTest()
    {
        clock.setTickCount(500000);
        clock.setNow(45000.5);
        own.services.clock = &clock;
        own.services.dialogs = &dialogs;
        isolation.root.write(QStringLiteral("language.eng"), "0=language.eng\r\n127=Time is up!\r\n");
        own.texts.setFolder(isolation.root.path());
        EXPECT_EQ(own.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        own.settings.WpmWordLength = 7;
        for (toolbox::SoundState* state : {&own.sounds, isolation.sounds}) {
            state->SoundsOn = true;
            for (int n = 1; n <= 5; ++n)
                state->files[size_t(n - 1)] = isolation.root.write(QStringLiteral("sound%1.wav").arg(n), "RIFF");
        }
        own.sounds.sink = &ownSounds;
        isolation.sounds->sink = &soundsInForce;
    }

    // Keystrokes a second apart for `ms`, the drill's timer firing every 100 ms.
    void typeFor(drill_run::TTimedEvent& drill, int ms)
    {
        drill.KeyStroke();
        for (int t = 100; t <= ms; t += 100) {
            clock.advance(100);
            drill.FireTimer();
            if (t % 1000 == 0)
                drill.KeyStroke();
        }
    }

    testsupport::Isolation isolation;   // in force
    platform::FakeClock clock;
    platform::ScriptedDialogs dialogs;
    workspace::Workspace own;
    toolbox::RecordingSoundSink ownSounds;
    toolbox::RecordingSoundSink soundsInForce;
    FakeSurface surface;
    drill_run::DrillRunContext context{own};
};

TEST_F(OwnWorkspaceTest, TheDrillTypesAndEndsInItsOwnWorkspace)
{
    TypingDrill drill(surface, context);
    drill.CreateEvent(QStringLiteral("event=TEXT;2;NIL"));
    drill.setDuration(10);
    surface.drill = &drill;
    surface.steps << [&] {
        typeFor(drill, 10000);
        EXPECT_EQ(drill.EventMode(), drill_run::emEnd);
        EXPECT_EQ(surface.text("MsgLabel1"), "Time is up!");
        surface.key(QLatin1Char('\r'));
    };
    EXPECT_EQ(drill.Execute(), drill_run::kCloseFinished);
    EXPECT_EQ(ownSounds.played.size(), 1);   // the drill's end
    EXPECT_TRUE(soundsInForce.played.isEmpty());
    EXPECT_TRUE(drill.result().Completed);
    EXPECT_EQ(drill.result().TypingTime, 10);
    EXPECT_DOUBLE_EQ(drill.result().DateTime, 45000.5);
    EXPECT_EQ(own.analyzer.TypingTimer.Seconds(), 10);
    EXPECT_EQ(isolation.analyzer.TypingTimer.Seconds(), 0);
}

// Makes typing drills on the test's surface.
class TypingDrillHooks : public drill_run::DrillRunHooks {
public:
    explicit TypingDrillHooks(FakeSurface& surface) : surface_(surface) {}

    std::unique_ptr<drill_run::TEvent> createDrill(const course_model::TEventLoader& record,
                                                   const drill_run::DrillRunContext& context) override
    {
        auto drill = std::make_unique<TypingDrill>(surface_, context);
        drill->CreateEvent(record.EventString);
        surface_.drill = drill.get();
        made = drill.get();
        return drill;
    }
    int showResultPage(const drill_run::ResultPageRequest&) override { return 1; }

    TypingDrill* made = nullptr;

private:
    FakeSurface& surface_;
};

TEST_F(OwnWorkspaceTest, TheRunnerSavesForTheLearnerOfItsWorkspace)
{
    const typing_data::UserFolders folders = typing_data::UserFolders::inFolder(isolation.root.path());
    QString error;
    own.learner.user = typing_data::TUser::createNewUser(folders, QStringLiteral("Bea"), &error);
    ASSERT_TRUE(own.learner.user) << error.toStdString();
    isolation.currentUser.user = typing_data::TUser::createNewUser(folders, QStringLiteral("Ann"), &error);
    ASSERT_TRUE(isolation.currentUser.user) << error.toStdString();

    course_model::TEventLoader record(QStringLiteral("event=TEXT;2;NIL"));
    record.SaveResults = true;
    record.CourseID = QStringLiteral("demo");
    record.VDuration = 120;
    TypingDrillHooks hooks(surface);
    surface.steps << [&] {
        typeFor(*hooks.made, 12000);
        hooks.made->ButtonClick(QStringLiteral("NextEventBtn"));
    };
    drill_run::TEventLdr runner(context, hooks);
    EXPECT_EQ(runner.Execute(record), drill_run::kCloseNext);

    ASSERT_EQ(own.learner.user->Results->count(), 1);
    const typing_data::TResultItem& saved = own.learner.user->Results->at(0);
    EXPECT_EQ(saved.TypingTime, 12);
    EXPECT_EQ(saved.ErrorFactor, 7);   // the word length of the run's settings
    EXPECT_DOUBLE_EQ(saved.DateTime, 45000.5);
    EXPECT_EQ(own.learner.user->GetSettingI64(QStringLiteral("TimeStudied")), 12);
    EXPECT_EQ(isolation.currentUser.user->Results->count(), 0);
    EXPECT_EQ(isolation.currentUser.user->GetSettingI64(QStringLiteral("TimeStudied")), 0);
}

} // namespace
} // namespace drill_run_test
