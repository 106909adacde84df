#include "sound/output/SoundOutput.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

// Each question on a detached thread: a window that closes, or a server that
// never answers, must not hold anyone up. The program's end waits a while
// for the questions still out, so that none is left inside the sound library
// as it is unloaded; longer than the sound output's own limit on an answer,
// after which a question is given up and ends with the process.

namespace {

constexpr auto kLongestQuestion = std::chrono::seconds(3);

struct Asking {
    std::mutex mutex;
    std::condition_variable done;
    int count = 0;
};

class Questions {
public:
    ~Questions()
    {
        std::unique_lock lock(m_asking->mutex);
        m_asking->done.wait_for(lock, kLongestQuestion, [this] { return m_asking->count == 0; });
    }

    // Shared with the threads, which may outlive this object.
    const std::shared_ptr<Asking>& Shared() const { return m_asking; }

private:
    std::shared_ptr<Asking> m_asking = std::make_shared<Asking>();
};

Questions& Out()
{
    static Questions questions;
    return questions;
}

}  // namespace

void AskSoundUnavailableReason(std::function<void(const std::string& reason)> answered)
{
    std::shared_ptr<Asking> asking = Out().Shared();
    {
        const std::lock_guard lock(asking->mutex);
        ++asking->count;
    }
    auto ask = [asking, answered = std::move(answered)] {
        answered(SoundUnavailableReason());
        const std::lock_guard lock(asking->mutex);
        --asking->count;
        asking->done.notify_all();
    };
    try {
        std::thread(ask).detach();
    } catch (const std::system_error&) {
        ask();  // no thread to be had: asked here, late but answered
    }
}
