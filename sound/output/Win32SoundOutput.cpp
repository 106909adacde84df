#include "sound/WaveImage.h"
#include "sound/output/SoundOutput.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <mmsystem.h>

#include <mutex>
#include <vector>

// PlaySound takes a whole WAVE file from memory and plays it on a thread of its
// own (SND_ASYNC); it reads that memory as it plays, so the image lives here
// until the sound is stopped or replaced.

namespace {

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;

class WavePlayer {
public:
    ~WavePlayer() { Stop(); }

    bool Play(std::span<const std::int16_t> samples, int rate)
    {
        const std::lock_guard lock(m_mutex);
        ::PlaySoundW(nullptr, nullptr, 0);
        m_image = WaveImage(samples, rate);
        return ::PlaySoundW(reinterpret_cast<LPCWSTR>(m_image.data()), nullptr,
                            SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != 0;
    }

    void Stop()
    {
        const std::lock_guard lock(m_mutex);
        ::PlaySoundW(nullptr, nullptr, 0);
        m_image.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::uint8_t> m_image;
};

WavePlayer& Player()
{
    static WavePlayer player;
    return player;
}

}  // namespace

std::string SoundUnavailableReason()
{
    return ::waveOutGetNumDevs() == 0 ? std::string("No sound device") : std::string();
}

bool PlayPcm(std::span<const std::int16_t> samples, int rate)
{
    if (samples.empty() || rate < kLowestRate || rate > kHighestRate || ::waveOutGetNumDevs() == 0) {
        return false;
    }
    return Player().Play(samples, rate);
}

void StopPcm()
{
    Player().Stop();
}
