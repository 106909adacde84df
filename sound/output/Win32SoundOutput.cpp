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

#include "platform/SystemLibrary.h"

#include <mutex>
#include <string>
#include <vector>

// PlaySound takes a whole WAVE file from memory and plays it on a thread of its
// own (SND_ASYNC); it reads that memory as it plays, so the image lives here
// until the sound is stopped or replaced.
//
// winmm.dll is no Known DLL: imported, it would be looked for beside the
// program first, where a planted copy could wait. So it is loaded from the
// system folder when sound is first asked about, and stays.

namespace {

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;

struct Winmm {
    decltype(&::PlaySoundW) playSound = nullptr;
    decltype(&::waveOutGetNumDevs) deviceCount = nullptr;
};

// Its functions, or none when it cannot be had: then there is no sound device.
const Winmm& WinmmFunctions()
{
    static const Winmm functions = [] {
        Winmm found;
        const HMODULE library = LoadSystemLibrary(L"winmm.dll");
        found.playSound = SystemFunction<decltype(&::PlaySoundW)>(library, "PlaySoundW");
        found.deviceCount = SystemFunction<decltype(&::waveOutGetNumDevs)>(library, "waveOutGetNumDevs");
        if (found.playSound == nullptr || found.deviceCount == nullptr) {
            found = {};
        }
        return found;
    }();
    return functions;
}

bool HasDevice()
{
    const Winmm& winmm = WinmmFunctions();
    return winmm.deviceCount != nullptr && winmm.deviceCount() != 0;
}

// Stops what plays; nothing can play where winmm never loaded.
void StopPlaying()
{
    if (const auto playSound = WinmmFunctions().playSound) {
        playSound(nullptr, nullptr, 0);
    }
}

class WavePlayer {
public:
    ~WavePlayer() { Stop(); }

    bool Play(std::span<const std::int16_t> samples, int rate)
    {
        const std::lock_guard lock(m_mutex);
        StopPlaying();
        m_image = WaveImage(samples, rate);
        return WinmmFunctions().playSound(reinterpret_cast<LPCWSTR>(m_image.data()), nullptr,
                                          SND_MEMORY | SND_ASYNC | SND_NODEFAULT) != 0;
    }

    void Stop()
    {
        const std::lock_guard lock(m_mutex);
        StopPlaying();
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
    return HasDevice() ? std::string() : std::string("No sound device");
}

bool PlayPcm(std::span<const std::int16_t> samples, int rate)
{
    if (samples.empty() || rate < kLowestRate || rate > kHighestRate || !HasDevice()) {
        return false;
    }
    return Player().Play(FromFirstSound(samples), rate);
}

void StopPcm()
{
    Player().Stop();
}
