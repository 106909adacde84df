#include "ui/framework/SoundDevice.h"

#include <pulse/error.h>
#include <pulse/simple.h>
#include <pulse/timeval.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// PulseAudio's simple API, which PipeWire serves as well. Connecting happens
// on the caller's thread, so a missing server is known at once; the writing,
// which blocks as the sound plays, happens on a worker thread, so the window
// never waits for the sound.

namespace {

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
// The server is asked to hold this much ahead of what it plays, and the worker
// keeps it to that.
constexpr int kBufferMilliseconds = 100;
// The worker hands over the sound in pieces this long, looking for a stop
// between them.
constexpr int kPieceMilliseconds = 10;

struct FreeConnection {
    void operator()(pa_simple* connection) const { pa_simple_free(connection); }
};
using Connection = std::unique_ptr<pa_simple, FreeConnection>;

Connection Connect(int rate)
{
    // 16-bit mono samples at `rate`, in this machine's byte order.
    pa_sample_spec samples{};
    samples.format = PA_SAMPLE_S16NE;
    samples.rate = static_cast<std::uint32_t>(rate);
    samples.channels = 1;
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<std::uint32_t>(-1);
    // Room for twice what the worker keeps ahead, so a write never waits
    // long, and playing starts with the first piece.
    buffer.tlength = static_cast<std::uint32_t>(rate / 1000 * kBufferMilliseconds * 2 * 2);
    buffer.prebuf = static_cast<std::uint32_t>(rate / 1000 * kPieceMilliseconds * 2);
    buffer.minreq = static_cast<std::uint32_t>(-1);
    buffer.fragsize = static_cast<std::uint32_t>(-1);
    int error = 0;
    // No application name: the server then names the stream after the program.
    return Connection(pa_simple_new(nullptr, nullptr, PA_STREAM_PLAYBACK, nullptr, "Chord", &samples, nullptr,
                                    &buffer, &error));
}

// Waits while the server holds more than `limit` microseconds not yet played,
// looking for a stop every few milliseconds. False once asked to stop.
bool WaitWhileAhead(pa_simple* connection, pa_usec_t limit, const std::atomic<bool>& stop)
{
    while (!stop) {
        int error = 0;
        const pa_usec_t ahead = pa_simple_get_latency(connection, &error);
        if (error != 0 || ahead <= limit) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(kPieceMilliseconds / 2));
    }
    return false;
}

// Servers may take far more ahead than the buffer asked for, and a drain cannot
// be interrupted, so the worker keeps the server no more than a buffer ahead
// and waits out the end itself: a stop is then never a buffer's length away.
void WriteAll(Connection connection, std::vector<std::int16_t> samples, int rate,
              const std::atomic<bool>& stop)
{
    constexpr pa_usec_t kAhead = kBufferMilliseconds * PA_USEC_PER_MSEC;
    const std::size_t piece = static_cast<std::size_t>(rate / 1000 * kPieceMilliseconds);
    bool playing = true;
    for (std::size_t start = 0; start < samples.size() && playing; start += piece) {
        playing = WaitWhileAhead(connection.get(), kAhead, stop);
        const std::size_t count = std::min(piece, samples.size() - start);
        if (playing && pa_simple_write(connection.get(), samples.data() + start, count * sizeof(std::int16_t),
                                       nullptr) < 0) {
            return;
        }
    }
    if (playing && WaitWhileAhead(connection.get(), 0, stop)) {
        return;
    }
    pa_simple_flush(connection.get(), nullptr);
}

// The one sound playing: its worker, and the flag that asks it to stop. It
// stops the sound before the program ends, so no thread outlives it.
class PulsePlayer {
public:
    ~PulsePlayer() { Stop(); }

    bool Play(std::span<const std::int16_t> samples, int rate)
    {
        const std::lock_guard lock(m_mutex);
        StopLocked();
        Connection connection = Connect(rate);
        if (!connection) {
            return false;
        }
        m_stop = false;
        m_worker =
            std::thread(WriteAll, std::move(connection),
                        std::vector<std::int16_t>(samples.begin(), samples.end()), rate, std::cref(m_stop));
        return true;
    }

    void Stop()
    {
        const std::lock_guard lock(m_mutex);
        StopLocked();
    }

private:
    void StopLocked()
    {
        m_stop = true;
        if (m_worker.joinable()) {
            m_worker.join();
        }
    }

    std::mutex m_mutex;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

PulsePlayer& Player()
{
    static PulsePlayer player;
    return player;
}

}  // namespace

namespace afx {

std::string AfxSoundUnavailableReason()
{
    return Connect(44100) ? std::string() : std::string("No sound device");
}

BOOL AfxPlayPcm(std::span<const std::int16_t> samples, int rate)
{
    if (samples.empty() || rate < kLowestRate || rate > kHighestRate) {
        return FALSE;
    }
    return Player().Play(samples, rate) ? TRUE : FALSE;
}

void AfxStopPcm()
{
    Player().Stop();
}

}  // namespace afx
