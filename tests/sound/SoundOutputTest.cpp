#include "sound/output/SoundOutput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

// A tenth of a second of silence: something to play that nobody hears.
const std::vector<std::int16_t> kSilence(4410, 0);

// Playing starts exactly when a device answers, and stopping returns either way.
TEST(SoundDeviceTest, PlaysWhenADeviceAnswers)
{
    const std::string reason = SoundUnavailableReason();
    EXPECT_EQ(PlayPcm(kSilence, 44100), reason.empty()) << reason;
    StopPcm();
    StopPcm();
}

// Stopping a long sound returns while most of it is still to play (the sound
// is not waited out), wherever a device answers; where none does, the sound
// is refused and stopping returns all the same.
TEST(SoundDeviceTest, StopDoesNotWaitForTheSoundToEnd)
{
    using Clock = std::chrono::steady_clock;
    constexpr auto kLength = std::chrono::seconds(2);
    const std::vector<std::int16_t> sound(44100 * 2, 0);
    const bool device = SoundUnavailableReason().empty();
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(PlayPcm(sound, 44100), device);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const Clock::time_point asked = Clock::now();
    StopPcm();
    const auto took = Clock::now() - asked;
    if (device) {
        EXPECT_LT(took, (start + kLength - asked) / 2);
    }
}

// What no device could play is refused at once: no samples, rates no device takes.
TEST(SoundDeviceTest, RefusesWhatCannotBePlayed)
{
    EXPECT_EQ(PlayPcm({}, 44100), false);
    for (const int rate : {0, -44100, 100, 10'000'000}) {
        EXPECT_EQ(PlayPcm(kSilence, rate), false) << rate;
    }
}

// Silence before the first sound is dropped; a sound that starts at once, or
// is silent throughout, is kept whole.
TEST(SoundDeviceTest, PlaysFromTheFirstSound)
{
    struct Case {
        std::vector<std::int16_t> samples;
        std::size_t dropped;
    };
    const Case cases[] = {
        {{0, 0, 0, 5, 0, -3}, 3}, {{-1, 0, 2}, 0}, {{0, 0, 0}, 0}, {{}, 0}, {{0, 0, 0, 0, 1}, 4},
    };
    for (const Case& c : cases) {
        const std::span<const std::int16_t> kept = FromFirstSound(c.samples);
        EXPECT_EQ(kept.data(), c.samples.data() + c.dropped) << ::testing::PrintToString(c.samples);
        EXPECT_EQ(kept.size(), c.samples.size() - c.dropped) << ::testing::PrintToString(c.samples);
    }
}

#ifdef FRETLORE_SOUND_PULSE
// With no sound server to answer (a server address where none listens), the
// reason says so, playing is refused, and asking again still answers.
TEST(SoundDeviceTest, NoServerMeansNoSoundDevice)
{
    ASSERT_EQ(setenv("PULSE_SERVER", "unix:/nonexistent/fretlore-no-server", 1), 0);
    EXPECT_EQ(SoundUnavailableReason(), "No sound device");
    EXPECT_EQ(PlayPcm(kSilence, 44100), false);
    EXPECT_EQ(PlayPcm(kSilence, 44100), false);
    StopPcm();
    EXPECT_EQ(SoundUnavailableReason(), "No sound device");
    unsetenv("PULSE_SERVER");
}
#endif

}  // namespace
