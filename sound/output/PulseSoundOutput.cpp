#include "sound/output/SoundOutput.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

// PulseAudio's asynchronous API, which PipeWire serves as well. libpulse's own
// thread talks to the server; the stream asks for samples as the server wants
// them, and is handed no more than that, so no call of ours ever waits for the
// server to make room. Connecting happens on the caller's thread, with a time
// limit, so a missing server is known at once and a server that does not
// answer costs at most that limit. Stopping drops the stream, which the server
// ends at once, and waits for nothing the server sends back: a stop returns at
// once even when the server has gone or hangs.
//
// libpulse is not linked: it and the libraries it needs (D-Bus, sound files,
// codecs) would be loaded and relocated at every start, for a sound that may
// never be asked for. It is opened when sound is first asked about, and
// stays; where it cannot be opened there is no sound device.

namespace {

// The functions of libpulse used here, by their own names.
#define FRETLORE_PULSE_FUNCTIONS(X)                                                                          \
    X(pa_threaded_mainloop_new)                                                                              \
    X(pa_threaded_mainloop_free)                                                                             \
    X(pa_threaded_mainloop_start)                                                                            \
    X(pa_threaded_mainloop_stop)                                                                             \
    X(pa_threaded_mainloop_lock)                                                                             \
    X(pa_threaded_mainloop_unlock)                                                                           \
    X(pa_threaded_mainloop_wait)                                                                             \
    X(pa_threaded_mainloop_signal)                                                                           \
    X(pa_threaded_mainloop_get_api)                                                                          \
    X(pa_context_new)                                                                                        \
    X(pa_context_unref)                                                                                      \
    X(pa_context_connect)                                                                                    \
    X(pa_context_disconnect)                                                                                 \
    X(pa_context_get_state)                                                                                  \
    X(pa_context_set_state_callback)                                                                         \
    X(pa_context_rttime_new)                                                                                 \
    X(pa_stream_new)                                                                                         \
    X(pa_stream_unref)                                                                                       \
    X(pa_stream_connect_playback)                                                                            \
    X(pa_stream_disconnect)                                                                                  \
    X(pa_stream_get_state)                                                                                   \
    X(pa_stream_set_state_callback)                                                                          \
    X(pa_stream_set_write_callback)                                                                          \
    X(pa_stream_write)                                                                                       \
    X(pa_stream_drain)                                                                                       \
    X(pa_operation_unref)                                                                                    \
    X(pa_rtclock_now)                                                                                        \
    X(pa_usec_to_bytes)                                                                                      \
    X(pa_frame_size)

struct PulseLibrary {
#define FRETLORE_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    FRETLORE_PULSE_FUNCTIONS(FRETLORE_PULSE_MEMBER)
#undef FRETLORE_PULSE_MEMBER
};

// libpulse's functions, opened on the first call; null when the library or
// any one of them is missing.
const PulseLibrary* Pulse()
{
    static const PulseLibrary* const library = []() -> const PulseLibrary* {
        void* handle = ::dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return nullptr;
        }
        static PulseLibrary found;
        bool complete = true;
#define FRETLORE_PULSE_RESOLVE(name)                                                                         \
    found.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));                                \
    complete = complete && found.name != nullptr;
        FRETLORE_PULSE_FUNCTIONS(FRETLORE_PULSE_RESOLVE)
#undef FRETLORE_PULSE_RESOLVE
        // Never closed: libpulse may leave threads and exit handlers behind.
        return complete ? &found : nullptr;
    }();
    return library;
}

constexpr int kLowestRate = 8000;
constexpr int kHighestRate = 192000;
// The server is asked to hold this much ahead of what it plays: enough that a
// busy machine does not let it run dry. It does not hold back the first
// sound, which the server mixes in at once, rewinding what it had mixed ahead.
constexpr int kBufferMilliseconds = 100;
// How long connecting may take before the server counts as not answering.
constexpr pa_usec_t kConnectLimit = 2 * PA_USEC_PER_SEC;

// One connection to the server on a thread of libpulse's, and at most one
// sound on it. Every call into libpulse from outside that thread holds the
// loop's lock; the callbacks run on that thread with the lock held.
class PulseConnection {
public:
    // Connected and ready, or null when no server answers within the limit.
    static std::unique_ptr<PulseConnection> Open()
    {
        const PulseLibrary* pa = Pulse();
        if (pa == nullptr) {
            return nullptr;
        }
        std::unique_ptr<PulseConnection> connection(new PulseConnection(*pa));
        return connection->Connect() ? std::move(connection) : nullptr;
    }

    // Drops the sound, if any, and the connection; returns without waiting
    // for the server.
    ~PulseConnection()
    {
        if (m_loop == nullptr) {
            return;
        }
        m_pa.pa_threaded_mainloop_lock(m_loop);
        DropStream();
        if (m_context != nullptr) {
            m_pa.pa_context_set_state_callback(m_context, nullptr, nullptr);
            m_pa.pa_context_disconnect(m_context);
            m_pa.pa_context_unref(m_context);
        }
        m_pa.pa_threaded_mainloop_unlock(m_loop);
        m_pa.pa_threaded_mainloop_stop(m_loop);
        m_pa.pa_threaded_mainloop_free(m_loop);
    }

    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // Starts 16-bit mono `samples` at `rate`: true once the server has taken
    // the stream, within the limit.
    bool Play(std::vector<std::int16_t> samples, int rate)
    {
        m_pa.pa_threaded_mainloop_lock(m_loop);
        m_samples = std::move(samples);
        m_written = 0;
        const bool started = OpenStream(rate) && WaitFor([this] { return StreamSettled(); }) && StreamPlays();
        m_pa.pa_threaded_mainloop_unlock(m_loop);
        return started;
    }

private:
    explicit PulseConnection(const PulseLibrary& pa) : m_pa(pa) {}

    bool Connect()
    {
        m_loop = m_pa.pa_threaded_mainloop_new();
        if (m_loop == nullptr) {
            return false;
        }
        // No application name: the server then names the stream after the program.
        m_context = m_pa.pa_context_new(m_pa.pa_threaded_mainloop_get_api(m_loop), nullptr);
        if (m_context == nullptr) {
            return false;
        }
        m_pa.pa_context_set_state_callback(m_context, &PulseConnection::Signal, this);
        // Never starts a server of its own: no server means no sound device.
        if (m_pa.pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
            m_pa.pa_threaded_mainloop_start(m_loop) < 0) {
            return false;
        }
        m_pa.pa_threaded_mainloop_lock(m_loop);
        const bool ready = WaitFor([this] { return ContextSettled(); }) &&
                           m_pa.pa_context_get_state(m_context) == PA_CONTEXT_READY;
        m_pa.pa_threaded_mainloop_unlock(m_loop);
        return ready;
    }

    bool OpenStream(int rate)
    {
        // 16-bit mono samples at `rate`, in this machine's byte order.
        pa_sample_spec format{};
        format.format = PA_SAMPLE_S16NE;
        format.rate = static_cast<std::uint32_t>(rate);
        format.channels = 1;
        m_stream = m_pa.pa_stream_new(m_context, "Chord", &format, nullptr);
        if (m_stream == nullptr) {
            return false;
        }
        m_pa.pa_stream_set_state_callback(m_stream, &PulseConnection::Signal, this);
        m_pa.pa_stream_set_write_callback(m_stream, &PulseConnection::Feed, this);
        pa_buffer_attr buffer{};
        buffer.maxlength = static_cast<std::uint32_t>(-1);
        buffer.tlength = static_cast<std::uint32_t>(
            m_pa.pa_usec_to_bytes(kBufferMilliseconds * PA_USEC_PER_MSEC, &format));
        // Playing starts as soon as there is anything to play.
        buffer.prebuf = static_cast<std::uint32_t>(m_pa.pa_frame_size(&format));
        buffer.minreq = static_cast<std::uint32_t>(-1);
        buffer.fragsize = static_cast<std::uint32_t>(-1);
        return m_pa.pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY, nullptr,
                                               nullptr) == 0;
    }

    // Ends the sound on the server at once: what it still holds is dropped.
    void DropStream()
    {
        if (m_stream == nullptr) {
            return;
        }
        m_pa.pa_stream_set_state_callback(m_stream, nullptr, nullptr);
        m_pa.pa_stream_set_write_callback(m_stream, nullptr, nullptr);
        m_pa.pa_stream_disconnect(m_stream);
        m_pa.pa_stream_unref(m_stream);
        m_stream = nullptr;
    }

    bool ContextSettled() const
    {
        const pa_context_state_t state = m_pa.pa_context_get_state(m_context);
        return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    }

    // A stream already dropped has played out: a sound shorter than one
    // round trip to the server can end before its start is seen here.
    bool StreamSettled() const
    {
        const pa_stream_state_t state =
            m_stream != nullptr ? m_pa.pa_stream_get_state(m_stream) : PA_STREAM_TERMINATED;
        return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    }
    bool StreamPlays() const
    {
        return m_stream == nullptr || m_pa.pa_stream_get_state(m_stream) == PA_STREAM_READY;
    }

    // With the loop locked: waits until `settled`, or the connect limit has
    // passed. False when the limit came first.
    template <typename Settled>
    bool WaitFor(Settled settled)
    {
        bool late = false;
        struct Deadline {
            const PulseLibrary& pa;
            pa_threaded_mainloop* loop;
            bool* late;
        } deadline{m_pa, m_loop, &late};
        pa_time_event* timer = m_pa.pa_context_rttime_new(
            m_context, m_pa.pa_rtclock_now() + kConnectLimit,
            [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* data) {
                auto* reached = static_cast<Deadline*>(data);
                *reached->late = true;
                reached->pa.pa_threaded_mainloop_signal(reached->loop, 0);
            },
            &deadline);
        while (!settled() && !late) {
            m_pa.pa_threaded_mainloop_wait(m_loop);
        }
        if (timer != nullptr) {
            m_pa.pa_threaded_mainloop_get_api(m_loop)->time_free(timer);
        }
        return settled();
    }

    // The server wants `bytes` more: it gets them, or what is left. Once all
    // is handed over, the stream is drained and then dropped, so the server
    // lets go of it when the sound has played out.
    void Give(std::size_t bytes)
    {
        const std::size_t left = (m_samples.size() - m_written) * sizeof(std::int16_t);
        const std::size_t count = std::min(bytes, left) / sizeof(std::int16_t);
        if (count > 0 &&
            m_pa.pa_stream_write(m_stream, m_samples.data() + m_written, count * sizeof(std::int16_t),
                                 nullptr, 0, PA_SEEK_RELATIVE) == 0) {
            m_written += count;
        }
        if (m_written == m_samples.size()) {
            m_pa.pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            if (pa_operation* drain = m_pa.pa_stream_drain(m_stream, &PulseConnection::Drained, this)) {
                m_pa.pa_operation_unref(drain);
            }
        }
    }

    void Wake() { m_pa.pa_threaded_mainloop_signal(m_loop, 0); }
    static void Signal(pa_context*, void* self) { static_cast<PulseConnection*>(self)->Wake(); }
    static void Signal(pa_stream*, void* self) { static_cast<PulseConnection*>(self)->Wake(); }
    static void Feed(pa_stream*, std::size_t bytes, void* self)
    {
        static_cast<PulseConnection*>(self)->Give(bytes);
    }
    static void Drained(pa_stream*, int, void* self) { static_cast<PulseConnection*>(self)->DropStream(); }

    const PulseLibrary& m_pa;
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    std::vector<std::int16_t> m_samples;
    std::size_t m_written = 0;
};

// The one sound playing, on a connection of its own. It is stopped before the
// program ends, so no thread of libpulse's outlives it.
class PulsePlayer {
public:
    ~PulsePlayer() { Stop(); }

    bool Play(std::span<const std::int16_t> samples, int rate)
    {
        const std::lock_guard lock(m_mutex);
        m_playing.reset();
        std::unique_ptr<PulseConnection> connection = PulseConnection::Open();
        if (connection == nullptr ||
            !connection->Play(std::vector<std::int16_t>(samples.begin(), samples.end()), rate)) {
            return false;
        }
        m_playing = std::move(connection);
        return true;
    }

    void Stop()
    {
        const std::lock_guard lock(m_mutex);
        m_playing.reset();
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<PulseConnection> m_playing;
};

PulsePlayer& Player()
{
    static PulsePlayer player;
    return player;
}

}  // namespace

std::string SoundUnavailableReason()
{
    return PulseConnection::Open() ? std::string() : std::string("No sound device");
}

bool PlayPcm(std::span<const std::int16_t> samples, int rate)
{
    if (samples.empty() || rate < kLowestRate || rate > kHighestRate) {
        return false;
    }
    return Player().Play(FromFirstSound(samples), rate);
}

void StopPcm()
{
    Player().Stop();
}
