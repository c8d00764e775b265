/*
 * Keeps the sound listener in a program-wide instance; each requested sound number goes first to
 * the listener, when one is set, and then to the toolbox's player.
 */
#include "drill_engine/engine_sounds.h"

#include "toolbox/sounds.h"

namespace drill_engine {

platform::ProgramWide<SoundRequests>& soundRequestsHolder()
{
    static platform::ProgramWide<SoundRequests> holder;
    return holder;
}

SoundRequests& soundRequests()
{
    return soundRequestsHolder().get();
}

void PlayEngineSound(int number)
{
    if (soundRequests().listener)
        soundRequests().listener(number);
    toolbox::PlaySoundNo(number);
}

} // namespace drill_engine
