#pragma once
// The sounds the pages ask for (1 button click, 2 drill end, ...). Every
// request is told to an optional listener (the drill harness prints them)
// and then played through the toolbox's sound list.
#include "platform/program_wide.h"

#include <functional>

namespace drill_engine {

struct SoundRequests {
    std::function<void(int number)> listener;
};

SoundRequests& soundRequests();
platform::ProgramWide<SoundRequests>& soundRequestsHolder();
using ScopedSoundRequests = platform::ScopedInstance<SoundRequests, soundRequestsHolder>;

void PlayEngineSound(int number);

} // namespace drill_engine
