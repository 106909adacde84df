#include "framework/SoundDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Built without a sound interface, the program says so and plays nothing.
TEST(NoSoundDeviceTest, SaysItWasBuiltWithoutSound)
{
    EXPECT_EQ(AfxSoundUnavailableReason(), "Built without sound");
    const std::vector<std::int16_t> samples(441, 1000);
    EXPECT_EQ(AfxPlayPcm(samples, 44100), FALSE);
    AfxStopPcm();
}

}  // namespace
