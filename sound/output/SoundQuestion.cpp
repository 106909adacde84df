#include "sound/output/SoundOutput.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// Each question on a thread of its own, so that a window that closes, or a
// server slow to answer, holds no one up. The threads are joined, those that
// have ended at the next question and the rest as the program ends: a thread
// left running into the process's exit, in the middle of starting the sound
// library, can hang that exit (it did under Wine). The sound output's own
// limit on a server's answer bounds that wait.

namespace {

struct Question {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

class Questions {
public:
    ~Questions()
    {
        const std::lock_guard lock(m_mutex);
        for (Question& question : m_out) {
            question.thread.join();
        }
    }

    void Ask(std::function<void(const std::string& reason)> answered)
    {
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_out, [](Question& question) {
            if (!question.done->load()) {
                return false;
            }
            question.thread.join();
            return true;
        });
        Question question;
        auto ask = [done = question.done, answered = std::move(answered)] {
            answered(SoundUnavailableReason());
            done->store(true);
        };
        try {
            question.thread = std::thread(ask);
        } catch (const std::system_error&) {
            ask();  // no thread to be had: asked here, late but answered
            return;
        }
        m_out.push_back(std::move(question));
    }

private:
    std::mutex m_mutex;
    std::vector<Question> m_out;
};

Questions& Out()
{
    static Questions questions;
    return questions;
}

}  // namespace

void AskSoundUnavailableReason(std::function<void(const std::string& reason)> answered)
{
    Out().Ask(std::move(answered));
}
