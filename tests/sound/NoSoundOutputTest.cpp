#include "sound/output/SoundOutput.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Built without a sound interface, the program says so and plays nothing.
TEST(NoSoundDeviceTest, SaysItWasBuiltWithoutSound)
{
    EXPECT_EQ(SoundUnavailableReason(), "Built without sound");
    const std::vector<std::int16_t> samples(441, 1000);
    EXPECT_EQ(PlayPcm(samples, 44100), false);
    StopPcm();
}

}  // namespace
