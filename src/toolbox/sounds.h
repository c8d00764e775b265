#pragma once
// Drill sounds. Nothing is played unless sounds are switched on and a sound
// list is filled; a sink does the playing, so tests can record the requests.

#include <QString>
#include <QStringList>
#include <array>

namespace toolbox {

class SoundSink {
public:
    virtual ~SoundSink() = default;
    // Starts playing the file without waiting; false when it cannot be played.
    virtual bool play(const QString& fileName) = 0;
};

// Plays nothing and reports success: the default of both programs.
class SilentSoundSink : public SoundSink {
public:
    bool play(const QString&) override { return true; }
};

// A program's sound state (its workspace holds it): the numbered sound list
// (1 to 5) and the two switches.
struct SoundState {
    std::array<QString, 5> files;
    bool SoundsOn = false;
    bool SoundFailed = false;   // set by a failed play; silences the rest of the run
    SoundSink* sink = nullptr;  // null: the silent sink
};

// Plays sound n (1..5) of the sound list when sounds are on, no play has failed
// yet and the file exists. Callers name what they play: 1 button click,
// 2 drill end, 3 error, ...
void PlaySoundNo(SoundState& state, int n);

} // namespace toolbox
