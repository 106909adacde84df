#include "sound/output/SoundOutput.h"

// The build found no sound interface for this platform: the program still
// runs, and says why it cannot play.

std::string SoundUnavailableReason()
{
    return "Built without sound";
}

bool PlayPcm(std::span<const std::int16_t>, int)
{
    return false;
}

void StopPcm() {}
