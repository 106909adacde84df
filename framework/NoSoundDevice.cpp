#include "framework/SoundDevice.h"

// The build found no sound interface for this platform: the program still
// runs, and says why it cannot play.

namespace afx {

std::string AfxSoundUnavailableReason()
{
    return "Built without sound";
}

BOOL AfxPlayPcm(std::span<const std::int16_t>, int)
{
    return FALSE;
}

void AfxStopPcm() {}

}  // namespace afx
