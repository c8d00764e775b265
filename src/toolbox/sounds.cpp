/*
 * Plays a numbered sound from a program's sound state through its sink, skipping quietly whenever
 * sound is off or unavailable.
 */
#include "toolbox/sounds.h"

#include "platform/paths.h"

#include <QFileInfo>

namespace toolbox {

void PlaySoundNo(SoundState& state, int n)
{
    // Out-of-range numbers and a failure earlier in the run play nothing.
    if (!state.SoundsOn || state.SoundFailed || n < 1 || n > int(state.files.size()))
        return;
    const QString& name = state.files[size_t(n - 1)];
    if (name.isEmpty())
        return;
    const QString path = platform::paths::resolve(platform::paths::fromWindows(name));
    if (!QFileInfo(path).isFile())
        return;
    static toolbox::SilentSoundSink silent;
    toolbox::SoundSink* sink = state.sink ? state.sink : &silent;
    // One failure switches sound off for the rest of the run.
    if (!sink->play(path))
        state.SoundFailed = true;
}

} // namespace toolbox
