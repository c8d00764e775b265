#pragma once
// A typing drill on a fake surface and a fake clock, inside the shared
// isolation, with the English texts the drill shows written into the test's
// own language file. The drill runs in the isolation's workspace.
#include "fake_surface.h"

#include "support/test_workspace.h"
#include "support/toolbox/recording_sound_sink.h"

#include "drill_run/timed_event.h"
#include "settings/kv_settings.h"
#include "typing_data/result_item.h"
#include "typing_data/typed_text.h"
#include "typing_data/user.h"
#include "typing_data/user_current.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace drill_run_test {

// What a typing drill adds to the timed drill here: it pauses after five
// idle seconds and says "Time is up!" at the end.
class TypingDrill : public drill_run::TTimedEvent {
public:
    using TTimedEvent::TTimedEvent;
    ~TypingDrill() override
    {
        if (destroyed)
            *destroyed = true;
    }
    void Load() override
    {
        TTimedEvent::Load();
        PauseWait = drill_run::kTypingPauseWait;
    }
    void Unload() override
    {
        TTimedEvent::Unload();
        if (!dataFormat.isEmpty())
            result().DataFormat = dataFormat;
        result().GrossSpeed = grossSpeed;
        result().Started = started;
        result().Passed = passed;
    }
    std::unique_ptr<typing_data::TTypedText> takeTypedText() override { return std::move(typedText); }
    bool* destroyed = nullptr;
    std::unique_ptr<typing_data::TTypedText> typedText;   // what a typing test would have recorded
    QString dataFormat;   // what the drill's own kind would store instead of "TIME"
    int grossSpeed = 0;
    bool started = false;
    bool passed = false;

protected:
    void SetEndMessage() override { ShowTypingEndMessage(); }
};

class DrillTest : public ::testing::Test {
protected:
    DrillTest()
    {
        isolation_.withFakeClock();
        clock.setTickCount(kStartTick);
        const QString lang = isolation_.root.write(QStringLiteral("language.eng"),
                                                   "0=language.eng\r\n"
                                                   "1=Korvala\r\n"
                                                   "17=Anonymous\r\n"
                                                   "127=Time is up!\r\n"
                                                   "128=Press Enter to continue.\r\n"
                                                   "129=Leave the locked drill?\r\n"
                                                   "130=Time\r\n"
                                                   "247=No time limit\r\n"
                                                   "1368=minutes\r\n"
                                                   "1601=basic\r\n"
                                                   "1602=standard\r\n"
                                                   "1603=high\r\n"
                                                   "1610=%s minutes (flexible)\r\n"
                                                   "1620=Learn new keys\r\n"
                                                   "1693=\\+(paused)\r\n"
                                                   "1789=Your goal\r\n"
                                                   "1869=Goal reached\r\n"
                                                   "1870=Both goals\r\n"
                                                   "1872=Speed short\r\n"
                                                   "1873=Accuracy short\r\n"
                                                   "1874=Type more accurately\r\n"
                                                   "1885=Results\r\n");
        isolation_.texts.setFolder(isolation_.root.path());
        EXPECT_EQ(isolation_.texts.Load(QStringLiteral("language.eng"), settings::TLocalize::Full), 0);
        isolation_.sounds->SoundsOn = true;
        for (int n = 1; n <= 5; ++n)
            isolation_.sounds->files[size_t(n - 1)] =
                isolation_.root.write(QStringLiteral("sound%1.wav").arg(n), "RIFF");
        isolation_.sounds->sink = &sounds;
    }
    // The numbers of the sounds played, from their file names.
    QList<int> soundsPlayed() const
    {
        QList<int> numbers;
        for (const QString& file : sounds.played)
            numbers << file.section(QLatin1String("sound"), -1).left(1).toInt();
        return numbers;
    }

    // A 2-minute typing drill (or another duration) from a drill line.
    std::unique_ptr<TypingDrill> makeDrill(int seconds, const QString& line = QStringLiteral("event=TEXT;2;NIL"))
    {
        auto drill = std::make_unique<TypingDrill>(surface, context);
        drill->CreateEvent(line);
        drill->setDuration(seconds);
        surface.drill = drill.get();
        return drill;
    }

    // Moves the clock on in 100 ms steps, firing the drill's timer after each.
    void wait(drill_run::TTimedEvent& drill, int ms)
    {
        for (int t = 0; t < ms; t += 100) {
            clock.advance(100);
            drill.FireTimer();
        }
    }
    // Keystrokes `gapMs` apart until `ms` have passed.
    void typeFor(drill_run::TTimedEvent& drill, int ms, int gapMs = 1000)
    {
        drill.KeyStroke();
        for (int t = 0; t < ms;) {
            const int step = std::min(gapMs, ms - t);
            wait(drill, step);
            t += step;
            drill.KeyStroke();
        }
    }

    // A learner "Ann" in the test's folder as the current user.
    typing_data::TUser& makeUser() { return isolation_.withUser(QStringLiteral("Ann")); }

    void setPolicy(const QByteArray& lines) { isolation_.withPolicy(lines); }

    static constexpr quint32 kStartTick = 1000000;

    testsupport::TestWorkspace isolation_;
    platform::FakeClock& clock = isolation_.clock;
    platform::ScriptedDialogs& dialogs = isolation_.dialogs;
    toolbox::RecordingSoundSink sounds;
    FakeSurface surface;
    drill_run::DrillRunContext context{isolation_.ws};
};

} // namespace drill_run_test
