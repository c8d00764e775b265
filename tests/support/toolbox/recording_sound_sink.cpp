/*
 * Records each requested file name and answers succeed without playing anything.
 */
#include "support/toolbox/recording_sound_sink.h"

namespace toolbox {

bool RecordingSoundSink::play(const QString& fileName)
{
    played.append(fileName);
    return succeed;
}

} // namespace toolbox
