// A drill and its runner work in the workspace of their run: a second
// workspace, not the one in force, gives them the texts, the clock, the
// sounds, the analyzer, the settings and the learner, and the workspace in
// force is left as it was.
#include "drill_fixture.h"

#include "drill_run/event_runner.h"

#include "course_model/event_loader.h"
#include "typing_data/keydata_ext.h"
#include "typing_data/results.h"
#include "typing_data/user.h"
#include "workspace/workspace.h"

#include <QDir>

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

    testsupport::TestWorkspace isolation;   // in force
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
    own.learner.user = typing_data::TUser::createNewUser(own.userContext(folders), QStringLiteral("Bea"), &error);
    ASSERT_TRUE(own.learner.user) << error.toStdString();
    isolation.currentUser.user = typing_data::TUser::createNewUser(isolation.ws.userContext(folders), QStringLiteral("Ann"), &error);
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

// Two programs' worth of state in one process: each workspace has its own
// user, layout, language and word length, and a drill run in one of them
// changes nothing in the other.
class TwoWorkspacesTest : public ::testing::Test {
protected:
    struct Side {
        platform::FakeClock clock;
        platform::ScriptedDialogs dialogs;
        workspace::Workspace ws;
        toolbox::RecordingSoundSink sounds;
        FakeSurface surface;
        drill_run::DrillRunContext context{ws};
    };

    void setUp(Side& side, const QString& userName, const char* layoutFile, const QByteArray& language, int wordLength)
    {
        side.clock.setTickCount(500000);
        side.clock.setNow(45000.5);
        side.ws.services.clock = &side.clock;
        side.ws.services.dialogs = &side.dialogs;
        const QString folder = isolation.root.file(userName);
        QDir().mkpath(folder);
        isolation.root.write(userName + QStringLiteral("/language.eng"), language);
        side.ws.texts.setFolder(folder);
        ASSERT_EQ(side.ws.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        side.ws.settings.WpmWordLength = wordLength;
        side.ws.sounds.SoundsOn = true;
        for (int n = 1; n <= 5; ++n)
            side.ws.sounds.files[size_t(n - 1)] = isolation.root.write(QStringLiteral("sound%1.wav").arg(n), "RIFF");
        side.ws.sounds.sink = &side.sounds;
        side.ws.learner.keyData = std::make_unique<typing_data::TKeyDataExt>();
        ASSERT_EQ(side.ws.learner.keyData->LoadFromFile(QStringLiteral(KORVALA_SOURCE_DIR "/data/install/keyboards/")
                                                            + QLatin1String(layoutFile),
                                                        &side.ws.texts),
                  1);
        QString error;
        side.ws.learner.user =
            typing_data::TUser::createNewUser(side.ws.userContext(typing_data::UserFolders::inFolder(folder)), userName, &error);
        ASSERT_TRUE(side.ws.learner.user) << error.toStdString();
        side.ws.learner.user->KeyData = side.ws.learner.keyData.get();
    }

    // Runs a saved TEXT drill of `ms` typed to its end in the side's workspace;
    // the text the drill showed when its time was up.
    QString runDrill(Side& side, int ms)
    {
        course_model::TEventLoader record(QStringLiteral("event=TEXT;2;NIL"));
        record.SaveResults = true;
        record.CourseID = QStringLiteral("demo");
        record.VDuration = ms / 1000;
        TypingDrillHooks hooks(side.surface);
        QString shown;
        side.surface.steps << [&] {
            TypingDrill& drill = *hooks.made;
            drill.KeyStroke();
            for (int t = 100; t <= ms; t += 100) {
                side.clock.advance(100);
                drill.FireTimer();
                if (t % 1000 == 0)
                    drill.KeyStroke();
            }
            shown = side.surface.text("MsgLabel1");
            drill.ButtonClick(QStringLiteral("NextEventBtn"));
        };
        drill_run::TEventLdr runner(side.context, hooks);
        EXPECT_EQ(runner.Execute(record), drill_run::kCloseNext);
        return shown;
    }

    testsupport::TestWorkspace isolation;   // in force, and left alone by both
    Side english;
    Side german;
};

TEST_F(TwoWorkspacesTest, ADrillInEachSeesOnlyItsOwn)
{
    setUp(english, QStringLiteral("Ann"), "qwerty.kbd", "0=language.eng\r\n127=Time is up!\r\n", 5);
    setUp(german, QStringLiteral("Bea"), "german.kbd", "0=language.eng\r\n127=Die Zeit ist um!\r\n", 7);
    const QString englishLayout = english.ws.learner.keyData->Filename();
    const QString germanLayout = german.ws.learner.keyData->Filename();
    ASSERT_NE(englishLayout, germanLayout);

    EXPECT_EQ(runDrill(english, 10000), "Time is up!");
    EXPECT_EQ(runDrill(german, 12000), "Die Zeit ist um!");

    // Each user got one result, from its own drill and with its own word length.
    const typing_data::TUser& ann = *english.ws.learner.user;
    const typing_data::TUser& bea = *german.ws.learner.user;
    ASSERT_EQ(ann.Results->count(), 1);
    ASSERT_EQ(bea.Results->count(), 1);
    EXPECT_EQ(ann.Results->at(0).TypingTime, 10);
    EXPECT_EQ(bea.Results->at(0).TypingTime, 12);
    EXPECT_EQ(ann.Results->at(0).ErrorFactor, 5);
    EXPECT_EQ(bea.Results->at(0).ErrorFactor, 7);
    // Each analyzer timed its own drill; each sink heard its own drill's end.
    EXPECT_EQ(english.ws.analyzer.TypingTimer.Seconds(), 10);
    EXPECT_EQ(german.ws.analyzer.TypingTimer.Seconds(), 12);
    EXPECT_EQ(english.sounds.played.size(), 1);
    EXPECT_EQ(german.sounds.played.size(), 1);
    // The layouts and texts are still each side's own.
    EXPECT_EQ(english.ws.learner.keyData->Filename(), englishLayout);
    EXPECT_EQ(german.ws.learner.keyData->Filename(), germanLayout);
    EXPECT_EQ(english.ws.texts.T(127), "Time is up!");
    EXPECT_EQ(german.ws.texts.T(127), "Die Zeit ist um!");
    // The workspace in force saw none of it.
    EXPECT_EQ(isolation.analyzer.TypingTimer.Seconds(), 0);
    EXPECT_EQ(isolation.currentUser.user, nullptr);
}

} // namespace
} // namespace drill_run_test
