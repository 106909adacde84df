/*
 * Runs a private pulseaudio process and observes it from outside through the pactl tool, its exit
 * status and its output. The constructor prepares the folders, spawns the server with a small
 * environment and polls until it answers or time runs out. It reports no failure itself, so
 * callers check Answers() afterwards. The process id is the shared state: -1 means there is no
 * process, and the signalling methods then do nothing.
 */
#include "tests/sound/PulseServer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Output of `command` run by the shell, and whether it succeeded.
bool Run(const std::string& command, std::string& output)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return false;
    }
    char buffer[512];
    output.clear();
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        output += buffer;
    }
    // The status is 0 only when the shell exits normally with code 0, so a failing command counts
    // as failure even if it printed something.
    return ::pclose(pipe) == 0;
}

std::string Quoted(const std::string& text)
{
    // Keeps spaces in a path from splitting the argument; the text must hold no single quote
    // itself.
    return "'" + text + "'";
}

}  // namespace

std::string PulseServer::Program()
{
    std::string found;
    return Run("command -v pulseaudio", found) && !found.empty() ? found.substr(0, found.find('\n'))
                                                                 : std::string();
}

PulseServer::PulseServer(const std::filesystem::path& folder) : m_folder(folder)
{
    namespace fs = std::filesystem;
    for (const char* name : {"home", "run"}) {
        fs::create_directories(m_folder / name);
        // Replacing the permissions makes them owner-only whatever the umask was.
        fs::permissions(m_folder / name, fs::perms::owner_all, fs::perm_options::replace);
    }
    const std::string program = Program();
    const std::string socket = (m_folder / "native").string();
    // No configured modules (-n), only these two; no daemon, no exit when idle;
    // a debug log, which names each stream that runs dry.
    std::vector<std::string> arguments = {program,
                                          "--daemonize=no",
                                          "--system=no",
                                          "-n",
                                          "--exit-idle-time=-1",
                                          "--use-pid-file=no",
                                          "--realtime=no",
                                          "--high-priority=no",
                                          "--log-target=stderr",
                                          "--log-level=debug",
                                          "-L",
                                          "module-null-sink sink_name=fretlore_test",
                                          "-L",
                                          "module-native-protocol-unix auth-anonymous=1 socket=" + socket};
    // The server gets these three variables and nothing else from the test's own environment.
    std::vector<std::string> environment = {"HOME=" + (m_folder / "home").string(),
                                            "XDG_RUNTIME_DIR=" + (m_folder / "run").string(),
                                            "PATH=/usr/bin:/bin"};
    // These pointers refer into the strings above, so both vectors must stay unchanged until the
    // spawn. The null pointer marks the end of each list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& setting : environment) {
        envp.push_back(setting.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (m_folder / "server.log").string();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // File actions run in the order added: output must already go to the log when the error stream
    // is duplicated from it.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    if (program.empty() ||
        posix_spawn(&m_pid, program.c_str(), &files, nullptr, argv.data(), envp.data()) != 0) {
        // A failed spawn leaves the id unspecified, so it is reset here.
        m_pid = -1;
    }
    posix_spawn_file_actions_destroy(&files);

    // Long enough for a loaded two-core machine; a server that answers ends the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (m_pid > 0 && !Answers() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

PulseServer::~PulseServer()
{
    Kill();
}

bool PulseServer::Answers() const
{
    std::string ignored;
    return m_pid > 0 && Run("pactl -s " + Quoted(Address()) + " info >/dev/null 2>&1", ignored);
}

std::string PulseServer::Address() const
{
    return "unix:" + (m_folder / "native").string();
}

int PulseServer::Streams() const
{
    std::string listing;
    if (!Run("pactl -s " + Quoted(Address()) + " list short sink-inputs 2>/dev/null", listing)) {
        // Distinct from 0, so a caller waiting for the streams to end does not take a failed query
        // for silence.
        return -1;
    }
    int lines = 0;
    std::istringstream in(listing);
    for (std::string line; std::getline(in, line);) {
        lines += line.empty() ? 0 : 1;
    }
    return lines;
}

void PulseServer::Kill()
{
    // The guard matters because kill() with -1 would signal every process the user may signal.
    // SIGKILL also ends a paused server, and waiting reaps it before the id is forgotten, so the
    // destructor may follow an earlier call.
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

void PulseServer::Pause()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGSTOP);
    }
}

void PulseServer::Resume()
{
    // Continuing a server that was never paused has no effect, so teardown can call this
    // unconditionally.
    if (m_pid > 0) {
        ::kill(m_pid, SIGCONT);
    }
}

std::string PulseServer::Log() const
{
    // Opened afresh on each call, so the text holds what has been written so far, even while the
    // server runs.
    std::ifstream in(m_folder / "server.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
