// Playing and stopping against a real PulseAudio server of the test's own (a
// null sink; see PulseServer.h). The checks are orderings, not timings: a stop
// returns while most of the sound is still to play, and the server has let go
// of the stream before the sound would have ended.

#include "tests/sound/PulseServer.h"
#include "sound/output/SoundOutput.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRate = 44100;
constexpr auto kSoundLength = std::chrono::seconds(2);
// How long a wait for the server may take: long enough for a loaded two-core
// machine, and a passing case stops waiting as soon as the server has done it.
constexpr auto kDeadline = std::chrono::seconds(60);
// Two seconds of silence: as long to play as any chord, and nobody hears it.
const std::vector<std::int16_t> kSound(kRate * 2, 0);

class PulseServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (PulseServer::Program().empty()) {
            if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true") {
                FAIL() << "pulseaudio is not installed (Debian pulseaudio), and CI allows no skip";
            }
            GTEST_SKIP() << "pulseaudio is not installed (Debian pulseaudio)";
        }
        m_server = std::make_unique<PulseServer>(m_folder.Path());
        ASSERT_TRUE(m_server->Answers()) << m_server->Log();
        ASSERT_EQ(setenv("PULSE_SERVER", m_server->Address().c_str(), 1), 0);
    }

    void TearDown() override
    {
        if (m_server != nullptr) {
            m_server->Resume();
        }
        StopPcm();
        unsetenv("PULSE_SERVER");
    }

    // Plays the sound and waits until the server plays it: its start.
    Clock::time_point PlayUntilTheServerHasIt()
    {
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(PlayPcm(kSound, kRate), true);
        while (m_server->Streams() < 1 && Clock::now() - start < kSoundLength / 2) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(m_server->Streams(), 1) << "the sound never reached the server";
        return start;
    }

    // Stops, and expects the stop back before half of what was left of the
    // sound would have played: a stop that waits for the server's buffer
    // to play out, or for a server that is gone, does not.
    void ExpectStopBeforeTheSoundPlaysOut(Clock::time_point playStart)
    {
        const Clock::time_point asked = Clock::now();
        const auto left = playStart + kSoundLength - asked;
        ASSERT_GT(left, kSoundLength / 2) << "the machine is too slow for this check";
        auto stopped = std::async(std::launch::async, [] { StopPcm(); });
        // Waits no longer than the sound's end, so a stop that hangs fails
        // here instead of holding the test.
        const bool returned = stopped.wait_for(left) == std::future_status::ready;
        const auto took = Clock::now() - asked;
        if (!returned) {
            m_server->Resume();
            m_server->Kill();
        }
        ASSERT_TRUE(returned) << "the stop did not return before the sound would have ended";
        EXPECT_LT(took, left / 2);
    }

    // True once the server plays nothing, looked for until the sound's end.
    bool ServerLetsGoBeforeTheSoundEnds(Clock::time_point playStart)
    {
        while (m_server->Streams() != 0 && Clock::now() < playStart + kSoundLength) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return m_server->Streams() == 0;
    }

    TempFolder m_folder;
    std::unique_ptr<PulseServer> m_server;
};

TEST_F(PulseServerTest, StopEndsTheSoundAtOnce)
{
    ASSERT_EQ(SoundUnavailableReason(), "");
    const Clock::time_point start = PlayUntilTheServerHasIt();
    ExpectStopBeforeTheSoundPlaysOut(start);
    EXPECT_TRUE(ServerLetsGoBeforeTheSoundEnds(start)) << "the server still plays the stopped sound";
}

// A sound left alone plays out, and then its stream ends by itself. The null
// sink plays in blocks of up to two seconds, so the end may take that long.
TEST_F(PulseServerTest, SoundLeftAlonePlaysOutAndEnds)
{
    const std::vector<std::int16_t> tenth(kRate / 10, 0);
    const Clock::time_point start = Clock::now();
    ASSERT_EQ(PlayPcm(tenth, kRate), true);
    while (m_server->Streams() != 0 && Clock::now() - start < kDeadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(m_server->Streams(), 0) << "the stream of a sound played out is still there";
}

// Sounds played to their end are fed in time: the server, which logs each
// time a stream runs dry before its end ("underrun"), logs none, and logs the
// drain that ends each one.
TEST_F(PulseServerTest, SoundsPlayOutWithoutUnderruns)
{
    constexpr int kSounds = 3;
    // Half a second of a quiet tone each: sound, not silence, as a chord is.
    std::vector<std::int16_t> tone(kRate / 2);
    for (std::size_t n = 0; n < tone.size(); ++n) {
        tone[n] = static_cast<std::int16_t>(n % 100 < 50 ? 1000 : -1000);
    }
    for (int i = 0; i < kSounds; ++i) {
        const Clock::time_point start = Clock::now();
        ASSERT_EQ(PlayPcm(tone, kRate), true);
        while (m_server->Streams() != 0 && Clock::now() - start < kDeadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_EQ(m_server->Streams(), 0) << "sound " << i << " never played out";
    }
    const std::string log = m_server->Log();
    const auto count = [&log](const std::string& what) {
        int found = 0;
        for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) {
            ++found;
        }
        return found;
    };
    EXPECT_EQ(count("drain of 'Chord'"), kSounds) << log;
    EXPECT_EQ(count("underrun of 'Chord'"), 0) << log;
}

// A new sound replaces the one playing, and never plays beside it.
TEST_F(PulseServerTest, PlayReplacesTheSoundPlaying)
{
    PlayUntilTheServerHasIt();
    const Clock::time_point second = PlayUntilTheServerHasIt();
    EXPECT_EQ(m_server->Streams(), 1);
    ExpectStopBeforeTheSoundPlaysOut(second);
}

// The server crashes under a playing sound: the stop still returns at once,
// and the next sound is refused, since no device answers any more.
TEST_F(PulseServerTest, StopReturnsWhenTheServerIsGone)
{
    const Clock::time_point start = PlayUntilTheServerHasIt();
    m_server->Kill();
    ExpectStopBeforeTheSoundPlaysOut(start);
    EXPECT_EQ(SoundUnavailableReason(), "No sound device");
    EXPECT_EQ(PlayPcm(kSound, kRate), false);
}

// The server stops answering under a playing sound (still connected, its
// process stopped): the stop does not wait for it.
TEST_F(PulseServerTest, StopReturnsWhenTheServerStopsAnswering)
{
    const Clock::time_point start = PlayUntilTheServerHasIt();
    m_server->Pause();
    ExpectStopBeforeTheSoundPlaysOut(start);
    m_server->Resume();
    EXPECT_TRUE(ServerLetsGoBeforeTheSoundEnds(start)) << "the server still plays the stopped sound";
}

// A server that takes the connection but answers nothing: playing is refused
// after a while instead of holding the window for good.
TEST_F(PulseServerTest, PlayGivesUpOnAServerThatDoesNotAnswer)
{
    m_server->Pause();
    auto played = std::async(std::launch::async, [] { return PlayPcm(kSound, kRate); });
    const bool returned = played.wait_for(kDeadline) == std::future_status::ready;
    m_server->Resume();
    ASSERT_TRUE(returned) << "playing waited for the server without end";
    EXPECT_EQ(played.get(), false);
}

}  // namespace
